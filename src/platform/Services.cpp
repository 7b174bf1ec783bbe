#include "platform/Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {
std::function<void(int)> holdFn;
std::function<void(const QString&)> messageFn;
std::function<bool(const QString&)> tryAgainFn;
std::function<bool()> mayAskFn;
std::function<bool()> shiftFn;
int yieldDepth = 0; // yieldOnce() calls under way
} // namespace

void yieldOnce()
{
    ++yieldDepth;
    QCoreApplication::processEvents();
    --yieldDepth;
}

bool insideYield() { return yieldDepth > 0; }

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

namespace {

// A message box that moves itself clear of a control once it knows its own size.
class ClearOfBox : public QMessageBox {
public:
    ClearOfBox(QWidget* parent, const QWidget* keep)
        : QMessageBox(parent)
        , keep_(keep)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // sets the box's final size
        if (!keep_ || !keep_->isVisible())
            return;
        const QWidget* window = keep_->window();
        // The box's frame is not known before it is shown: the window's own stands in for it.
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        const QRect keep(keep_->mapToGlobal(QPoint(0, 0)), keep_->size());
        const QScreen* screen = window->screen();
        move(placeClearOf(keep, window->frameGeometry(), size() + frame,
                          screen ? screen->availableGeometry() : QRect()));
    }

private:
    QPointer<const QWidget> keep_;
};

void showMessageBox(const QString& text, const QWidget* keepVisible)
{
    QWidget* parent = QApplication::activeWindow();
    ClearOfBox box(parent, keepVisible);
    // Without a window to belong to, the box must not vanish behind the main window when that
    // window is shown or enlarged while the box waits.
    if (!parent)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace

void messageBox(const QString& text) { messageBox(text, nullptr); }

void messageBox(const QString& text, const QWidget* keepVisible)
{
    if (messageFn) {
        messageFn(text);
        return;
    }
    showMessageBox(text, keepVisible);
}

QPoint placeClearOf(const QRect& keep, const QRect& window, const QSize& size, const QRect& screen)
{
    constexpr int Gap = 8;
    const int left = window.center().x() - size.width() / 2;
    const int candidates[] = {window.bottom() + 1 + Gap, window.top() - Gap - size.height(), keep.bottom() + 1 + Gap};
    const auto across = [&](int x) {
        if (screen.isEmpty())
            return x;
        return std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
    };
    for (const int top : candidates) {
        const QRect at(QPoint(across(left), top), size);
        if ((screen.isEmpty() || screen.contains(at)) && !at.intersects(keep))
            return at.topLeft();
    }
    // A screen too small for any of them: just below the label, as far down as it goes.
    return {across(left), keep.bottom() + 1 + Gap};
}

void setMessageBox(std::function<void(const QString&)> fn) { messageFn = std::move(fn); }

namespace {
Q_LOGGING_CATEGORY(lcSession, "zentrivo.session", QtInfoMsg)
} // namespace

bool askTryAgain(const QString& text)
{
    if (mayAskFn && !mayAskFn()) {
        // Nothing may hold up the session's end, and no one would answer. What was not saved is
        // named where the session's output goes: the text less its last paragraph, the advice.
        const QString lost = text.section(QStringLiteral("\n\n"), 0, -2);
        qCWarning(lcSession).noquote() << "the session ends, and its manager allows no question; not saved:\n"
                + (lost.isEmpty() ? text : lost);
        return false;
    }
    if (tryAgainFn)
        return tryAgainFn(text);
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    QPushButton* again = box.addButton(QStringLiteral("Try Again"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Quit Without Saving"), QMessageBox::DestructiveRole);
    // Return and Escape keep what is unsaved: quitting without it takes a deliberate choice.
    box.setDefaultButton(again);
    box.setEscapeButton(again);
    box.exec();
    return box.clickedButton() == again;
}

void setAskTryAgain(std::function<bool(const QString&)> fn) { tryAgainFn = std::move(fn); }

void setMayAskHost(std::function<bool()> fn) { mayAskFn = std::move(fn); }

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

QString preferencesFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

} // namespace platform
