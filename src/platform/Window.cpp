#include "platform/Window.h"

#include "platform/MenuBar.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

Window::Window(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , content_(new QWidget(this))
    , resizedTimer_(new QTimer(this))
{
    content_->setObjectName(QStringLiteral("content"));
    // The end of a resize: no size change for a moment.
    resizedTimer_->setSingleShot(true);
    resizedTimer_->setInterval(0);
    connect(resizedTimer_, &QTimer::timeout, this, [this] {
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
    resizeEvent(nullptr);
}

int Window::menuBarHeight() const
{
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
    laidOutSize_ = designSize_;
    resize(w, h + menuBarHeight());
}

void Window::setContentMinimumSize(int w, int h) { setMinimumSize(w, h + menuBarHeight()); }

void Window::setContentMaximumSize(int w, int h) { setMaximumSize(w, h + menuBarHeight()); }

void Window::setUpFixedWindow(const QString& title, int w, int h)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setContentSize(w, h);
    setContentMinimumSize(w, h);
    setContentMaximumSize(w, h);
}

void Window::bindMenuHandler(const QString& name, std::function<bool()> handler)
{
    menuHandlers_.insert(name.toLower(), std::move(handler));
}

std::function<bool()> Window::menuHandler(const QString& name) const { return menuHandlers_.value(name.toLower()); }

void Window::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

void Window::resizeEvent(QResizeEvent*)
{
    const int bar = menuBarHeight();
    if (menuBarView_)
        menuBarView_->setGeometry(0, 0, width(), bar);
    content_->setGeometry(0, bar, width(), height() - bar);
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
    if (!laidOutSize_.isEmpty() && content_->size() != laidOutSize_) {
        Event_Resizing();
        resizedTimer_->start();
    }
}

void Window::pressDefaultButton()
{
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b->isDefault() && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
    }
}
