#include "platform/ControlScaler.h"

#include "platform/Controls.h"
#include "platform/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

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
    records_.clear();
    reference_ = window->designSize().isEmpty() ? window->content()->size() : window->designSize();
    const auto controls = window->content()->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!w->property("zentrivoControl").toBool())
            continue;
        const QFont f = w->font();
        records_.append({w, w->geometry(), qreal(f.pixelSize()), f.pointSizeF()});
    }
}

void ControlScaler::SizAll(Window* window, bool, bool)
{
    if (reference_.isEmpty())
        return;
    const QSize now = window->content()->size();
    const qreal sx = qreal(now.width()) / reference_.width();
    const qreal sy = qreal(now.height()) / reference_.height();
    // Text grows with the smaller proportion so that it still fits its control.
    const qreal st = std::min(sx, sy);
    for (const Record& r : records_) {
        if (!r.control)
            continue;
        const int left = int(std::lround(r.geometry.left() * sx));
        const int top = int(std::lround(r.geometry.top() * sy));
        const int right = int(std::lround((r.geometry.left() + r.geometry.width()) * sx));
        const int bottom = int(std::lround((r.geometry.top() + r.geometry.height()) * sy));
        r.control->setGeometry(left, top, right - left, bottom - top);
        QFont f = r.control->font();
        if (r.pixelSize > 0)
            f.setPixelSize(std::max(1, int(std::lround(r.pixelSize * st))));
        else if (r.pointSize > 0)
            f.setPointSizeF(r.pointSize * st);
        r.control->setFont(f);
    }
}
