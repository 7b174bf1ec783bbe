#include "app/App.h"

#include "board/Window1.h"
#include "platform/PrintDialog.h"
#include "platform/Services.h"
#include "printing/LogPrintout.h"

#include <QPointer>

void App::printLog()
{
    platform::PrintJob job = platform::openPrintDialog(QStringLiteral("The series log"));
    if (!job.graphics)
        return;
    // The main window's table is read row by row while the event loop runs in between; should
    // the window go meanwhile, the table simply ends there.
    const QPointer<Window1> window = Window1::get();
    const printing::LogTable table{
        [window] { return window ? window->LB1()->ListCount() : 0; },
        [window](int row, int column) { return window ? window->LB1()->Cell(row, column) : QString(); },
    };
    printing::drawLogPages(*job.graphics, table, platform::yieldOnce);
    // The print system may still refuse the job as it is handed over; the host is told so.
    job.finish();
}
