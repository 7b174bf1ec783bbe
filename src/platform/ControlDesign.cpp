/*
 * Snapshots the controls under a widget and later places them again in proportion. record keeps,
 * for each widget marked as a control, a guarded pointer, its geometry and its font size. apply
 * always scales from those recorded values, never from the current ones, so repeated resizes do
 * not pile up rounding.
 */
#include "platform/ControlDesign.h"

#include <algorithm>
#include <cmath>

void ControlDesign::record(const QWidget* area)
{
    records_.clear();
    for (QWidget* w : area->findChildren<QWidget*>()) {
        if (!w->property("zentrivoControl").toBool())
            continue;
        const QFont f = w->font();
        records_.append({w, w->geometry(), f.pixelSize(), f.pointSizeF()});
    }
}

void ControlDesign::apply(qreal sx, qreal sy, qreal textScale) const
{
    // Edges are scaled, not sizes, so that neighbouring controls still meet without a gap.
    const auto across = [sx](int v) { return int(std::lround(v * sx)); };
    const auto down = [sy](int v) { return int(std::lround(v * sy)); };
    for (const Record& r : records_) {
        if (!r.control)
            continue;
        const QRect g = r.geometry;
        const int left = across(g.left()), top = down(g.top());
        // Example: left 10 and width 15 at sx 1.5 give edges 15 and 38 (25 × 1.5 = 37.5 rounds to
        // 38), so the width becomes 23.
        r.control->setGeometry(left, top, across(g.left() + g.width()) - left, down(g.top() + g.height()) - top);
        QFont f = r.control->font();
        if (r.pixelSize > 0)
            f.setPixelSize(std::max(1, int(std::lround(r.pixelSize * textScale))));
        else if (r.pointSize > 0)
            f.setPointSizeF(r.pointSize * textScale);
        r.control->setFont(f);
    }
}
