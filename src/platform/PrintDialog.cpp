#include "platform/PrintDialog.h"

#include "platform/PrintDialogFit.h"
#include "platform/PrintQueue.h"
#include "platform/PrinterGraphics.h"
#include "platform/Services.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

std::function<std::unique_ptr<Graphics>()> dialogFn;

void tellRefused(const QString& printout, const QString& reason)
{
    messageBox(QStringLiteral("%1 could not be printed (%2).").arg(printout, reason));
}

} // namespace

PrintJob::PrintJob(PrintJob&& other) noexcept
    : graphics(std::move(other.graphics))
    , failed(other.failed)
    , printout_(std::move(other.printout_))
    , queue_(std::move(other.queue_))
{
}

// Never a message box here: a box would run the event loop while the job's owner is being torn down.
PrintJob::~PrintJob() = default;

bool PrintJob::finish()
{
    if (!graphics)
        return !failed;
    // The print system's answer to the hand-over below is read back afterwards. A question asked
    // just before leaves a fresh answer behind, so that what is read can only be the hand-over's.
    if (!queue_.isEmpty())
        printQueueRefusal(queue_);
    // Ending the painter hands the job to the print system; the toolkit drops its answer.
    graphics.reset();
    const QString reason = queue_.isEmpty() ? QString() : printJobRefusal(queue_);
    if (reason.isEmpty())
        return true;
    failed = true;
    tellRefused(printout_, reason);
    return false;
}

PrintJob openPrintDialog(const QString& printout)
{
    PrintJob job;
    job.printout_ = printout;
    if (dialogFn) {
        job.graphics = dialogFn();
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        {
            QPrintDialog dialog(printer.get(), QApplication::activeWindow());
            fitToScreen(dialog);
            if (dialog.exec() != QDialog::Accepted)
                return job;
        }
        // "Print to File" writes the file itself: the print system has no say in it.
        if (printer->outputFormat() == QPrinter::NativeFormat && printer->outputFileName().isEmpty()) {
            job.queue_ = printer->printerName();
            const QString reason = printQueueRefusal(job.queue_);
            if (!reason.isEmpty()) {
                // Nothing is drawn for a queue that would throw it away.
                job.failed = true;
                tellRefused(printout, reason);
                return job;
            }
        }
        job.graphics = std::make_unique<PrinterGraphics>(std::move(printer));
    }
    if (job.graphics && !job.graphics->isActive()) {
        // The host asked for a printout: saying nothing would pass for a printout under way.
        job.graphics.reset();
        job.failed = true;
        messageBox(QStringLiteral("The printout could not be made because the printer could not be opened."));
    }
    return job;
}

void setPrintDialog(std::function<std::unique_ptr<Graphics>()> fn) { dialogFn = std::move(fn); }

} // namespace platform
