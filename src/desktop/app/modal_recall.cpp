#include "app/modal_recall.h"

#include "app/window_manager_hints.h"

#include <QApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace boxproj::app {

namespace {

template <typename Field> Field fieldAt(const void* event, std::size_t offset) {
    Field field;
    std::memcpy(&field, static_cast<const char*>(event) + offset, sizeof field);
    return field;
}

} // namespace

ModalRecall::ModalRecall(QWidget* box) : m_box(box) {
    if (xcb_connection_t* connection = x11Connection()) {
        static constexpr char name[] = "XInputExtension";
        const auto cookie = xcb_query_extension(connection, sizeof name - 1, name);
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
        if (reply && reply->present)
            m_inputExtension = reply->major_opcode;
    }
    // The toolkit drops the input of a blocked window before any filter of its own sees it; the
    // window system's events come first.
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A window manager that focuses the window the user clicked reports that as an activation,
    // on X11 and Wayland alike.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (m_box && window && window != m_box->windowHandle() && isBlockedWindow(window->winId()))
            recallSoon(0);
    });
}

ModalRecall::~ModalRecall() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ModalRecall::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t kind = event->response_type & 0x7f;
    xcb_window_t target = XCB_WINDOW_NONE;
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    if (kind == XCB_KEY_PRESS || kind == XCB_BUTTON_PRESS) {
        // The two share one layout.
        const auto* press = static_cast<const xcb_button_press_event_t*>(message);
        target = press->event;
        time = press->time;
    } else if (kind == XCB_GE_GENERIC && m_inputExtension != 0) {
        // The toolkit takes the pointer's buttons and touches through the X input extension.
        // Its device events share one layout: the type (2 bytes) at byte 8, the server time at
        // byte 12, the window they were sent to at byte 24.
        const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
        constexpr std::uint16_t buttonPress = 4, touchBegin = 18;
        if (generic->extension == m_inputExtension &&
            (generic->event_type == buttonPress || generic->event_type == touchBegin)) {
            time = fieldAt<std::uint32_t>(message, 12);
            target = fieldAt<std::uint32_t>(message, 24);
        }
    }
    if (target != XCB_WINDOW_NONE && isBlockedWindow(target))
        recallSoon(time);
    return false; // the toolkit goes on to drop the event as it always does
}

bool ModalRecall::isBlockedWindow(WId window) const {
    // A native window of the program, the top-level itself or one inside it such as the drawing
    // window's picture.
    const QWidget* widget = QWidget::find(window);
    return m_box && widget && widget->window() != m_box;
}

// The event is handled to its end first; the box is brought back from the event loop, once for
// all the input that arrived meanwhile.
void ModalRecall::recallSoon(std::uint32_t userTime) {
    m_userTime = userTime;
    if (m_recallPending)
        return;
    m_recallPending = true;
    QMetaObject::invokeMethod(this, &ModalRecall::recall, Qt::QueuedConnection);
}

void ModalRecall::recall() {
    m_recallPending = false;
    if (!m_box || !m_box->isVisible())
        return;
    if (m_box->isMinimized())
        m_box->setWindowState(m_box->windowState() & ~Qt::WindowMinimized);
    m_box->raise();
    m_box->activateWindow();
    // The toolkit may not know yet that the window manager has minimised the box again.
    bringBack(m_box, m_userTime);
}

} // namespace boxproj::app
