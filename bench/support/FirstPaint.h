// Header only, Qt alone: the Preferences benchmark and its bare floor watch for the same moment.
#pragma once

#include <QEvent>
#include <QEventLoop>
#include <QObject>

namespace bench {

// Ends the given loop at the first paint of the window it watches.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QEventLoop& loop)
        : loop_(loop)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

} // namespace bench
