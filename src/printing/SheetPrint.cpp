#include "app/App.h"

#include "platform/PrintDialog.h"
#include "platform/Services.h"
#include "printing/CardSheets.h"

void App::SheetPrint()
{
    const platform::PrintJob job = platform::openPrintDialog(QStringLiteral("The card sheets"));
    if (!job.graphics)
        return;
    printing::drawCardSheets(*job.graphics, platform::yieldOnce);
}
