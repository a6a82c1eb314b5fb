/*
 * Edits window properties and sends requests over the toolkit's own X connection, so that a window
 * manager learns things the toolkit does not tell it. The three window functions first ask
 * x11Connection for the connection and return without effect when it is null. The two that prepare
 * a window for mapping read the property as it stands and keep what is already there, so they must
 * run before the window is mapped. The third acts at once, through a map request and a message to
 * the root window. Each flushes at its end, since xcb otherwise holds requests in its buffer.
 */
#include "app/window_manager_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace boxproj::app {

namespace {

// xcb allocates replies with malloc and leaves them to the caller, hence std::free as the deleter.
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Waits for a round trip to the server. The 0 has the server create a name it does not know yet,
// so XCB_ATOM_NONE comes back only when the request itself fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyPointer<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t name, xcb_atom_t type) {
    // The length counts 32-bit units: at most 64 atoms or hint fields, 256 bytes, are read. The
    // first 0 leaves the property in place.
    const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 64);
    return {xcb_get_property_reply(connection, cookie, nullptr), &std::free};
}

} // namespace

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void keepOffTaskbar(QWidget* window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // winId creates the native window if there is none yet, so the property can be set before the
    // first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;

    // The toolkit adds its own states to what it finds in the property when it maps the window.
    const auto current = property(connection, id, state, XCB_ATOM_ATOM);
    // A property that does not exist yet is answered with format 0 and skips the search.
    if (current && current->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        // The length is in bytes: 8 bytes are two atoms.
        const int count = xcb_get_property_value_length(current.get()) / 4;
        for (int i = 0; i < count; ++i) {
            if (atoms[i] == skipTaskbar)
                return;
        }
    }
    // Appending keeps the states already listed; the search above prevents a second entry on
    // repeated calls.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    xcb_flush(connection);
}

void setMapsMinimised(QWidget* window, bool minimised) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());

    // WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon x and y, icon mask,
    // window group. The toolkit has set the input and group fields; only the state changes.
    constexpr std::uint32_t stateHint = 1u << 1;
    constexpr std::uint32_t normalState = 1, iconicState = 3;
    // Fields that a missing or shorter property does not supply stay zero.
    std::array<std::uint32_t, 9> hints{};
    const auto current = property(connection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    if (current && current->format == 32) {
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(current.get()));
        std::memcpy(hints.data(), xcb_get_property_value(current.get()),
                    std::min(length, sizeof hints));
    }
    // The window manager heeds the state field only with this flag set; flags of 1 become 3, so
    // the input hint stays valid.
    hints[0] |= stateHint;
    hints[2] = minimised ? iconicState : normalState;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, hints.size(), hints.data());
    xcb_flush(connection);
}

void bringBack(QWidget* window, std::uint32_t userTime) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // Unlike winId, internalWinId creates nothing: a widget without a native window yields 0 and
    // is left alone.
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (id == XCB_WINDOW_NONE)
        return;
    xcb_map_window(connection, id);

    const xcb_atom_t activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (activeWindow != XCB_ATOM_NONE && screen) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = id;
        request.type = activeWindow;
        constexpr std::uint32_t fromTaskbar = 2; // the source: the user, through a taskbar
        request.data.data32[0] = fromTaskbar;
        request.data.data32[1] = userTime;
        request.data.data32[2] = XCB_WINDOW_NONE;
        // The message goes to the root window with the two masks a window manager listens on, not
        // to the window itself.
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
    }
    xcb_flush(connection);
}

} // namespace boxproj::app
