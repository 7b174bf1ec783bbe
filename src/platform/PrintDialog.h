// The print dialog: every printout opens its own, starting from the system's default page setup,
// and nothing chosen in it is remembered.
#pragma once

#include "platform/Graphics.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform {

// What came of the dialog: a surface to print on, or none, because the host cancelled or because
// nothing can be printed on the chosen printer. A printout ends its job with finish(), which hears
// the print system's answer; a job that goes without it (a printout left half-way) is handed to the
// printer as it stands, and nothing is said.
class PrintJob {
public:
    PrintJob() = default;
    PrintJob(PrintJob&& other) noexcept;
    PrintJob& operator=(PrintJob&& other) = delete;
    ~PrintJob();

    std::unique_ptr<Graphics> graphics;
    // The host confirmed the dialog but nothing can be printed; the host has been told so.
    bool failed = false;

    // Ends the job and hands it to the printer. For a printer queue the print system is asked
    // whether it made the job; a job it refused is told to the host, and false is returned.
    bool finish();

private:
    friend PrintJob openPrintDialog(const QString& printout);
    QString printout_;
    QString queue_; // the print system's queue; empty for a file or a stand-in
};

// Shows the dialog for a printout named in messages ("The card sheets"). A printer that cannot be
// opened, or a queue that takes no jobs, is reported to the host with a message box; a cancelled
// dialog is not reported.
PrintJob openPrintDialog(const QString& printout);

// Replaces the dialog: the stand-in hands out a surface, one that is not active for a printer
// that failed, or nothing for Cancel. An empty function restores the real dialog.
void setPrintDialog(std::function<std::unique_ptr<Graphics>()> fn);

} // namespace platform
