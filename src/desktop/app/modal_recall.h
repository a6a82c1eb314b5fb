#pragma once
// Keeps a modal box within the user's reach. While a ModalRecall lives, a click or a key on any
// other window of the program, or the activation of one, brings the box back: shown again if it
// was minimised, raised and active. The windows behind a modal box take no input, so a box the
// user has lost sight of would otherwise leave a program that answers nothing.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace boxproj::app {

class ModalRecall : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit ModalRecall(QWidget* box);
    ~ModalRecall() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Whether the native window belongs to one of the program's windows other than the box.
    bool isBlockedWindow(WId window) const;
    void recallSoon(std::uint32_t userTime);
    void recall();

    QPointer<QWidget> m_box;
    bool m_recallPending = false;
    // The X server time of the latest click or key that asked for the box, 0 when unknown.
    std::uint32_t m_userTime = 0;
    // The major opcode of the X input extension, 0 without it or away from X11.
    std::uint8_t m_inputExtension = 0;
};

} // namespace boxproj::app
