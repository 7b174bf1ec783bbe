// Filling the log viewer from the main window's log table.
#include "board/Window1.h"

#include "platform/Services.h"
#include "windows/ZTVLog.h"

#include <QPointer>

void Window1::transferData()
{
    QPointer<Window1> self(this);
    QPointer<ZTVLog> viewer(ZTVLog::get());
    // The event loop runs after each row, so the host may close either window meanwhile; the
    // transfer then simply stops.
    for (int i = 0; self && viewer && i < LB1()->ListCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << LB1()->Cell(i, c);
        viewer->LB1()->AddRow(cells);
        platform::yieldOnce();
    }
}
