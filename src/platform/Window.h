// The base of the program's windows: a control area laid out in design coordinates under an
// optional menu bar, the window's own events, per-window menu handlers and the default button.
#pragma once

#include "platform/ControlDesign.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class MenuBar;
class QMenuBar;
class QTimer;

class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);

    // The widget that holds the controls; (0, 0) is the top-left of the design.
    QWidget* content() const { return content_; }

    void setMenuBar(MenuBar* bar);
    MenuBar* menuBarModel() const { return menuBarModel_; }

    // Position and size of the window's client area (frame excluded), in screen points.
    int Top() const { return geometry().top(); }
    int Left() const { return geometry().left(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setTop(int top);
    void setLeft(int left);
    void setWidth(int width) { resize(width, height()); }
    void setHeight(int height) { resize(width(), height); }
    // The window's frame on screen, title bar included.
    QRect Bounds() const { return frameGeometry(); }
    // Sizes the window so that its control area is `width` x `height` (the design size).
    void setContentSize(int width, int height);
    QSize designSize() const { return designSize_; }
    void setContentMinimumSize(int width, int height);
    void setContentMaximumSize(int width, int height);
    // A secondary window's frame: the title, a close button only (no minimise or zoom) and a
    // control area of exactly `width` x `height`. A menu bar, if any, is set before.
    void setUpFixedWindow(const QString& title, int width, int height);

    // The window's own handler for a menu command; names are matched ignoring case.
    void bindMenuHandler(const QString& name, std::function<bool()> handler);
    std::function<bool()> menuHandler(const QString& name) const;

    // The window's own events.
    virtual void Event_Open() { }
    virtual void Event_Close() { }
    virtual void Event_Resizing() { }
    virtual void Event_Resized() { }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A window manager frames a window after it is shown, which moves it: the fit is made again
    // with the frame's true size.
    void moveEvent(QMoveEvent* event) override;
    // Tab and Shift+Tab visit every control of the window's tab order that the host can see and
    // use, each radio button of a group included (the toolkit would stop at one of a group).
    bool focusNextPrevChild(bool next) override;
    int menuBarHeight() const;
    // A window of fixed size whose frame would not fit its screen's available area is scaled
    // down in proportion, controls and text with it, and is moved inside that area.
    // Runs when the window is shown, once more when the events of showing have passed (a
    // command may place the window right after showing it) and whenever the window moves.
    void fitIntoScreen();

private:
    void pressDefaultButton();

    ControlDesign fixedDesign_; // a fixed-size window's controls, before any fitting
    QSize fixedContent_;

    QWidget* content_;
    QMenuBar* menuBarView_ = nullptr;
    MenuBar* menuBarModel_ = nullptr;
    QTimer* resizedTimer_;
    QSize designSize_;
    QSize laidOutSize_; // the control area's size at the last resize events (or the design's)
    QHash<QString, std::function<bool()>> menuHandlers_;
};

// One instance per window class: get() returns the open window or builds one (its open event
// runs before get() returns); a closed window is deleted and the next get() builds it again.
template <class T> class SingleInstance {
public:
    static T* get()
    {
        if (!slot()) {
            T* window = new T;
            window->setAttribute(Qt::WA_DeleteOnClose);
            slot() = window;
            window->Event_Open();
        }
        return slot();
    }
    static T* existing() { return slot().data(); }

private:
    static QPointer<T>& slot()
    {
        static QPointer<T> instance;
        return instance;
    }
};
