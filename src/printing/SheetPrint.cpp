#include "app/App.h"

#include "platform/PrintDialog.h"
#include "platform/Services.h"
#include "printing/CardSheets.h"

void App::SheetPrint()
{
    auto graphics = platform::openPrintDialog();
    if (!graphics)
        return;
    printing::drawCardSheets(*graphics, platform::yieldOnce);
}
