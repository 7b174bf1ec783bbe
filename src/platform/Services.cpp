#include "platform/Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace platform {

namespace {
std::function<void(int)> holdFn;
std::function<void(const QString&)> messageFn;
std::function<bool()> shiftFn;
} // namespace

void yieldOnce() { QCoreApplication::processEvents(); }

void holdEventLoop(int seconds)
{
    if (holdFn) {
        holdFn(seconds);
        return;
    }
    if (seconds > 0)
        QThread::sleep(static_cast<unsigned long>(seconds));
}

void setHoldEventLoop(std::function<void(int)> fn) { holdFn = std::move(fn); }

void messageBox(const QString& text)
{
    if (messageFn) {
        messageFn(text);
        return;
    }
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(parent);
    // Without a window to belong to, the box must not vanish behind the main window when that
    // window is shown or enlarged while the box waits.
    if (!parent)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void setMessageBox(std::function<void(const QString&)> fn) { messageFn = std::move(fn); }

bool shiftHeld()
{
    if (shiftFn)
        return shiftFn();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void setShiftHeld(std::function<bool()> fn) { shiftFn = std::move(fn); }

void beep() { QApplication::beep(); }

void openUrl(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

void quitApplication()
{
    // exit() rather than quit(): quit() first asks every window to close, and the closing main
    // window is already on its way out.
    QCoreApplication::exit(0);
}

QString preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace platform
