#include "platform/PrintDialog.h"

#include "platform/PrinterGraphics.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {
std::function<std::unique_ptr<Graphics>()> dialogFn;
} // namespace

std::unique_ptr<Graphics> openPrintDialog()
{
    if (dialogFn)
        return dialogFn();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    {
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
    }
    auto graphics = std::make_unique<PrinterGraphics>(std::move(printer));
    // A printer that cannot be opened prints nothing, like a cancelled dialog.
    if (!graphics->isActive())
        return nullptr;
    return graphics;
}

void setPrintDialog(std::function<std::unique_ptr<Graphics>()> fn) { dialogFn = std::move(fn); }

} // namespace platform
