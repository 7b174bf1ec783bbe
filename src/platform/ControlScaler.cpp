/*
 * Keeps a window's controls in proportion to its content area. Init records a reference size and
 * every control's design values in a ControlDesign. Each SizAll divides the present content size
 * by that reference and has the design place all controls again. SizAll does nothing until Init
 * has set a non-empty reference.
 */
#include "platform/ControlScaler.h"

#include "platform/Controls.h"
#include "platform/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

ControlScaler::ControlScaler(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    platform::markControl(this, name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ControlScaler::CenterWindow(Window* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->setLeft(area.left() + (area.width() - window->Width()) / 2);
    window->setTop(area.top() + (area.height() - window->Height()) / 2);
}

void ControlScaler::Init(Window* window, int, int)
{
    scaleX_ = 1.0;
    reference_ = window->designSize().isEmpty() ? window->content()->size() : window->designSize();
    design_.record(window->content());
}

void ControlScaler::SizAll(Window* window, bool, bool)
{
    // The empty check also keeps a zero width or height out of the divisions below.
    if (reference_.isEmpty())
        return;
    const QSize now = window->content()->size();
    const qreal sx = qreal(now.width()) / reference_.width();
    // Example: a 400×300 reference shown at 600×300 gives sx 1.5 and sy 1.0, so text keeps its
    // size.
    const qreal sy = qreal(now.height()) / reference_.height();
    scaleX_ = sx;
    // Text grows with the smaller proportion so that it still fits its control.
    design_.apply(sx, sy, std::min(sx, sy));
}
