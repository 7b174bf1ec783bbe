// The design geometry and text size of a window's controls, recorded once, and the controls
// placed again in proportion to it: the main window follows its size with it, a fixed-size
// window fits a small screen with it.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class ControlDesign {
public:
    // Records every control below `area` (the widgets marked as controls) as it stands now.
    void record(const QWidget* area);
    bool isEmpty() const { return records_.isEmpty(); }
    // Places every recorded control that still exists at its recorded geometry scaled by `sx`
    // across and `sy` down, and scales its text size by `textScale`.
    void apply(qreal sx, qreal sy, qreal textScale) const;

private:
    struct Record {
        QPointer<QWidget> control;
        QRect geometry; // in the parent's coordinates
        int pixelSize;  // -1 when the font is given in points
        qreal pointSize;
    };
    QList<Record> records_;
};
