/*
 * Implements the window base: a content widget placed under an optional menu bar, a zero-delay
 * single-shot timer that turns a burst of resize events into one Event_Resized, and fitting of
 * fixed-size windows into their screen. resizeEvent places the bar and content and, once visible,
 * raises Event_Resizing and restarts the timer, whose timeout records laidOutSize_ and raises
 * Event_Resized. showEvent and moveEvent both call fitIntoScreen, which scales from the first
 * content size it saw. Return and Enter press a visible, enabled default push button.
 */
#include "platform/Window.h"

#include "platform/DesignLook.h"
#include "platform/MenuBar.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

Window::Window(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , content_(new QWidget(this))
    , resizedTimer_(new QTimer(this))
{
    content_->setObjectName(QStringLiteral("content"));
    platform::applyDesignLook(this);
    // The end of a resize: no size change for a moment.
    resizedTimer_->setSingleShot(true);
    // With a zero interval the timeout runs when the event loop is next idle, so resize events
    // delivered in one pass each restart it and end in a single Event_Resized.
    resizedTimer_->setInterval(0);
    connect(resizedTimer_, &QTimer::timeout, this, [this] {
        // Recorded before Event_Resized so that showEvent can tell whether the current content
        // size has already been laid out.
        laidOutSize_ = content_->size();
        Event_Resized();
    });
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, &Window::pressDefaultButton);
    }
}

void Window::setMenuBar(MenuBar* bar)
{
    menuBarModel_ = bar;
    if (!menuBarView_) {
        menuBarView_ = new QMenuBar(this);
        menuBarView_->setNativeMenuBar(true);
    }
    menuBarView_->clear();
    if (bar)
        bar->attachTo(menuBarView_);
    // Called directly with null, which resizeEvent ignores, so the bar and content are placed at
    // once for the new bar's height.
    resizeEvent(nullptr);
}

int Window::menuBarHeight() const
{
    // A native menu bar is drawn outside the window and takes none of its height.
    if (!menuBarView_ || menuBarView_->isNativeMenuBar())
        return 0;
    return menuBarView_->sizeHint().height();
}

// setGeometry() places the client area whether or not the window has its frame yet; move()
// would place the frame, which a window not yet shown does not have.
void Window::setTop(int top) { setGeometry(geometry().left(), top, width(), height()); }

void Window::setLeft(int left) { setGeometry(left, geometry().top(), width(), height()); }

void Window::setContentSize(int w, int h)
{
    designSize_ = QSize(w, h);
    // Matching laidOutSize_ to the design means a window shown at that size raises no resize
    // events from showEvent.
    laidOutSize_ = designSize_;
    // The bar's height is added: 400x300 content under a 22-pixel bar gives a 400x322 window.
    resize(w, h + menuBarHeight());
}

void Window::setContentMinimumSize(int w, int h) { setMinimumSize(w, h + menuBarHeight()); }

void Window::setContentMaximumSize(int w, int h) { setMaximumSize(w, h + menuBarHeight()); }

void Window::setUpFixedWindow(const QString& title, int w, int h)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setContentSize(w, h);
    // Equal minimum and maximum make the size fixed, which is what fitIntoScreen takes as its cue
    // to scale.
    setContentMinimumSize(w, h);
    setContentMaximumSize(w, h);
}

void Window::bindMenuHandler(const QString& name, std::function<bool()> handler)
{
    // Keys are stored lower-cased, so "Save" and "save" share one slot and a later bind replaces
    // the earlier.
    menuHandlers_.insert(name.toLower(), std::move(handler));
}

// An unknown name yields an empty std::function, which the caller must test before calling.
std::function<bool()> Window::menuHandler(const QString& name) const { return menuHandlers_.value(name.toLower()); }

void Window::closeEvent(QCloseEvent* event)
{
    Event_Close();
    // The close is accepted after Event_Close whatever it does: the handler cannot refuse it here.
    event->accept();
}

void Window::resizeEvent(QResizeEvent*)
{
    const int bar = menuBarHeight();
    if (menuBarView_)
        menuBarView_->setGeometry(0, 0, width(), bar);
    content_->setGeometry(0, bar, width(), height() - bar);
    // Before the window is shown, resize events only lay out; the window's own events begin once
    // it is visible.
    if (isVisible()) {
        Event_Resizing();
        resizedTimer_->start();
    }
}

// A window first shown at another size than its design (held at its minimum size, say) gets the
// resize events too, so that one size always gives one layout.
void Window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitIntoScreen();
    QTimer::singleShot(0, this, &Window::fitIntoScreen);
    // An empty laidOutSize_ means no content size was ever set, so there is nothing to compare
    // against.
    if (!laidOutSize_.isEmpty() && content_->size() != laidOutSize_) {
        Event_Resizing();
        resizedTimer_->start();
    }
}

void Window::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitIntoScreen();
}

bool Window::focusNextPrevChild(bool next)
{
    QWidget* from = focusWidget();
    if (!from)
        return QWidget::focusNextPrevChild(next);
    // Walks the focus chain from the focused widget in the chosen direction and stops on coming
    // back round to it.
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // The toolkit takes Tab away from the radio buttons of a group but the chosen one.
        const bool byTab = (w->focusPolicy() & Qt::TabFocus)
            || (qobject_cast<QRadioButton*>(w) && (w->focusPolicy() & Qt::ClickFocus));
        if (byTab && w->isVisibleTo(this) && w->isEnabled() && !w->focusProxy() && isAncestorOf(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // True even when nothing else was found, so Tab never moves the focus out of this window.
    return true; // the only control that takes the focus keeps it
}

void Window::fitIntoScreen()
{
    const QScreen* screen = this->screen();
    // A resizable window (the main window) is placed and fitted by its own code.
    if (!screen || !isVisible() || minimumSize() != maximumSize())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry(), inner = geometry();
    const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                          frame.bottom() - inner.bottom());
    const int bar = menuBarHeight();

    // The first size seen is kept as the design, so each later fit scales the unscaled controls
    // rather than a previous fit.
    if (fixedContent_.isEmpty()) {
        fixedContent_ = content_->size();
        fixedDesign_.record(content_);
    }
    const qreal sx = qreal(area.width() - border.left() - border.right()) / fixedContent_.width();
    const qreal sy = qreal(area.height() - border.top() - border.bottom() - bar) / fixedContent_.height();
    // Never above 1: content 800x600 in an area leaving 760x700 gives sx 0.95, sy about 1.17,
    // scale 0.95 and 760x570.
    const qreal scale = std::min({1.0, sx, sy});
    const QSize fitted(qRound(fixedContent_.width() * scale), qRound(fixedContent_.height() * scale));
    // A fit equal to the current size is skipped, so the calls from moveEvent do not resize again.
    if (fitted.width() > 0 && fitted.height() > 0 && fitted != content_->size()) {
        setFixedSize(fitted.width(), fitted.height() + bar);
        fixedDesign_.apply(scale, scale, scale);
    }

    // Inside the area, frame included.
    const int left = std::max(area.left() + border.left(),
                              std::min(geometry().left(), area.right() - border.right() - width() + 1));
    // Each coordinate is clamped between the area's near edge plus the frame and the place where
    // the frame meets the far edge; a window larger than the area is pinned to the top or left.
    const int top = std::max(area.top() + border.top(),
                             std::min(geometry().top(), area.bottom() - border.bottom() - height() + 1));
    if (left != geometry().left() || top != geometry().top())
        setGeometry(left, top, width(), height());
}

void Window::pressDefaultButton()
{
    // Searches every descendant, content included; when several buttons qualify, the first found
    // is pressed.
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b->isDefault() && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
    }
}
