// Header only, Qt alone: what a benchmark's program side and its bare floor both do before the
// clock runs.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>

namespace bench {

// The toolkit's default font in Helvetica, the family the program's design names, so that both
// sides lay out the same text.
inline void useHelvetica()
{
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Helvetica"));
    QApplication::setFont(font);
}

// Lets the event loop run for `ms` milliseconds, so that the windows already shown have painted
// and come to rest before anything is timed.
inline void settleFor(int ms)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace bench
