#include "app/App.h"

#include "platform/PrintDialog.h"
#include "platform/Services.h"
#include "printing/CardSheets.h"

void App::SheetPrint()
{
    platform::PrintJob job = platform::openPrintDialog(QStringLiteral("The card sheets"));
    if (!job.graphics)
        return;
    printing::drawCardSheets(*job.graphics, platform::yieldOnce);
    // The print system may still refuse the job as it is handed over; the host is told so.
    job.finish();
}
