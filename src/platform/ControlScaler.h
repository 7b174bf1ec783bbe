// Rescales a window's controls with the window: positions, sizes and text sizes in proportion to
// the window's control area against the reference recorded by Init.
#pragma once

#include "platform/ControlDesign.h"

#include <QSize>
#include <QWidget>

class Window;

// It is itself a small transparent control of the window, as the design places it.
class ControlScaler : public QWidget {
    Q_OBJECT
public:
    ControlScaler(QWidget* parent, const QString& name);

    // Centres the window on the main screen.
    void CenterWindow(Window* window);
    // Records every control's present geometry and text size; the reference size is the
    // window's design size where it has one, else its present control area.
    void Init(Window* window, int = 0, int = 0);
    // Applies the proportion of the present control area to the recorded one.
    void SizAll(Window* window, bool = false, bool = false);

    // The horizontal proportion the last SizAll applied (1 before any).
    qreal scaleX() const { return scaleX_; }

private:
    ControlDesign design_;
    QSize reference_;
    qreal scaleX_ = 1.0;
};
