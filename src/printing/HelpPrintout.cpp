#include "printing/HelpPrintout.h"

#include "platform/PrintDialog.h"
#include "platform/Services.h"
#include "platform/StyledTextPrinter.h"
#include "windows/Help.h"

#include <QDateTime>
#include <QLocale>

namespace printing {

namespace {

// The same page metrics whatever paper is chosen.
constexpr double PageWidth = 540;
constexpr double PageHeight = 720;
constexpr double Margin = 36;

void drawFooter(platform::Graphics& g, int page, const QString& stamp)
{
    g.TextFont(QStringLiteral("Arial"));
    g.Bold(false);
    g.DrawString(QStringLiteral("page ") + QString::number(page), 40, PageHeight, 0);
    g.DrawString(stamp, 100, PageHeight, 0);
}

} // namespace

bool printHelpText()
{
    // The time the command was chosen, not the time the dialog was confirmed.
    const QString stamp = helpStamp();
    platform::PrintJob job = platform::openPrintDialog(QStringLiteral("The help text"));
    // The host has been told; the window and any edits in it stay for another try.
    if (job.failed)
        return true;
    if (job.graphics) {
        // The printer works on its own copy of the text, so the window may go while it prints.
        drawHelpPages(*job.graphics, *Help::get()->TextArea1()->document(), stamp, platform::yieldOnce);
        // A job the print system refused has been told; the text stays for another try.
        if (!job.finish())
            return true;
    }
    // Closed also after Cancel; a window that was not open is built first and closed at once.
    Help::get()->close();
    return true;
}

QString helpStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return locale.toString(now.time(), QLocale::ShortFormat) + QStringLiteral(", ")
        + locale.toString(now.date(), QLocale::ShortFormat);
}

void drawHelpPages(platform::Graphics& g, const QTextDocument& text, const QString& stamp,
                   const std::function<void()>& step)
{
    g.TextFont(QStringLiteral("Courier"));
    g.TextSize(10);
    g.ForeColor(Qt::black);
    g.Bold(true);
    platform::StyledTextPrinter printer(g, text, PageWidth - 48);
    int page = 1;
    while (!printer.Eof()) {
        printer.DrawBlock(Margin, Margin, PageHeight - 48);
        if (!printer.Eof()) {
            drawFooter(g, page, stamp);
            g.TextFont(QStringLiteral("Courier"));
            g.Bold(true);
            ++page;
            g.NextPage();
        }
        step();
    }
    drawFooter(g, page, stamp);
}

} // namespace printing
