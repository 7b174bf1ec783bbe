// The help text shown in the help window, and the passages that are styled in it.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

// 31 paragraphs, one line each, a blank line between two paragraphs, no line end at the end.
QString helpText();

// A passage styled bold in its colour, found at its first occurrence in the help text.
struct HelpStyleRun {
    QString passage;
    QColor color;
};

// The 29 styled passages in the order they are applied: the headings in blue, the warnings and
// the closing paragraph in red.
QList<HelpStyleRun> helpStyleRuns();
