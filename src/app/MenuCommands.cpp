// The application-wide menu commands.
#include "app/App.h"

#include "board/Window1.h"
#include "platform/MenuBar.h"
#include "printing/HelpPrintout.h"
#include "settings/PersistedState.h"
#include "windows/AboutBox.h"
#include "windows/Help.h"
#include "windows/Preferences.h"
#include "windows/ZTVLog.h"
#include "windows/selfTest.h"

namespace {
// Brings a window that is already open to the front; shows one just built.
void showInFront(Window* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Puts a window's client area 20 points right of and below the main window's.
void placeBeside(Window* window, const Window* main)
{
    window->setTop(main->Top() + 20);
    window->setLeft(main->Left() + 20);
}
} // namespace

bool App::chooseBatchSize(int size)
{
    persisted().BatchSize = size;
    setChecked(PrintBatchSize1Sheet(), size == 1);
    setChecked(PrintBatchSize5Sheets(), size == 5);
    setChecked(PrintBatchSize10Sheets(), size == 10);
    setChecked(PrintBatchSize20Sheets(), size == 20);
    setChecked(PrintBatchSize50Sheets(), size == 50);
    setChecked(PrintBatchSize100Sheets(), size == 100);
    return false;
}

bool App::chooseFontColor(const QString& color)
{
    persisted().FontColor = color;
    setChecked(FontColorBlack(), color == QLatin1String("Black"));
    setChecked(FontColorBlue(), color == QLatin1String("Blue"));
    setChecked(FontColorGreen(), color == QLatin1String("Green"));
    Window1::get()->UpdateFont();
    return true;
}

bool App::PrintBatchSize1Sheet_Action() { return chooseBatchSize(1); }
bool App::PrintBatchSize5Sheets_Action() { return chooseBatchSize(5); }
bool App::PrintBatchSize10Sheets_Action() { return chooseBatchSize(10); }
bool App::PrintBatchSize20Sheets_Action() { return chooseBatchSize(20); }
bool App::PrintBatchSize50Sheets_Action() { return chooseBatchSize(50); }
bool App::PrintBatchSize100Sheets_Action() { return chooseBatchSize(100); }

bool App::FontColorBlack_Action() { return chooseFontColor(QStringLiteral("Black")); }
bool App::FontColorBlue_Action() { return chooseFontColor(QStringLiteral("Blue")); }
bool App::FontColorGreen_Action() { return chooseFontColor(QStringLiteral("Green")); }

bool App::FilePrint_Action()
{
    SheetPrint();
    return false;
}

bool App::FilePrintLog_Action()
{
    printLog();
    return true;
}

bool App::ZTVHelpAbout_Action()
{
    showInFront(AboutBox::get());
    return false;
}

bool App::CheckforUpdateCheckNow_Action()
{
    showInFront(selfTest::get());
    return true;
}

bool App::ZTVHelpPreferences_Action()
{
    Preferences* prefs = Preferences::get();
    placeBeside(prefs, Window1::get());
    showInFront(prefs);
    return true;
}

bool App::LogShowLog_Action()
{
    ZTVLog* log = ZTVLog::get();
    Window1* main = Window1::get();
    placeBeside(log, main);
    showInFront(log);
    log->repaint();
    // An open viewer already lists the rows: start afresh so that each row shows once.
    log->LB1()->DeleteAllRows();
    main->transferData();
    return true;
}

bool App::Helpshow_Action()
{
    showInFront(Help::get());
    return false;
}

// The help window's own "Print Help" serves the command while it is in front; this one builds the
// window if needed, prints its text and closes it.
bool App::FilePrintHelp_Action() { return printing::printHelpText(); }
