#include "app/App.h"

#include "app/MenuBars.h"
#include "app/RunGuard.h"
#include "board/Window1.h"
#include "platform/DesignLook.h"
#include "platform/MenuBar.h"
#include "platform/Numbers.h"
#include "platform/Speaker.h"

#include <QApplication>
#include <QScreen>

namespace {
App* theApp = nullptr;

// Qt tries the requested family first for each script and warns when it lacks that script's
// tables, then draws the sign with the installed script font: the warning tells a host nothing.
QtMessageHandler toolkitHandler = nullptr;
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.trimmed().startsWith(QLatin1String("OpenType support missing for")))
        return;
    if (toolkitHandler)
        toolkitHandler(type, context, message);
}
} // namespace

HomePosition homePosition(int availableWidth, int availableHeight)
{
    // Integer subtraction, then real division and addition, converted once at the end.
    const int top = platform::toInteger((availableHeight - 540) / 2.0 + 30);
    const int left = platform::toInteger((availableWidth - 760) / 2.0);
    return {top, left};
}

void applyProgramLook()
{
    // The windows' texts were sized for a Helvetica-wide system font at the design's size, and
    // their colours chosen for light windows: a theme's font or dark palette would clip or hide
    // them. Message boxes and menus take these too.
    QApplication::setFont(platform::designFont());
    QApplication::setPalette(platform::designPalette());
    static const bool filtered = [] {
        toolkitHandler = qInstallMessageHandler(messageHandler);
        return true;
    }();
    Q_UNUSED(filtered);
}

App::App() { theApp = this; }

App::~App()
{
    if (theApp == this)
        theApp = nullptr;
}

App* App::instance() { return theApp; }

void App::bindMenuCommands()
{
    const std::pair<const char*, bool (App::*)()> bindings[] = {
        {"Helpshow", &App::Helpshow_Action},
        {"FilePrint", &App::FilePrint_Action},
        {"PrintBatchSize5Sheets", &App::PrintBatchSize5Sheets_Action},
        {"PrintBatchSize10Sheets", &App::PrintBatchSize10Sheets_Action},
        {"PrintBatchSize20Sheets", &App::PrintBatchSize20Sheets_Action},
        {"PrintBatchSize1Sheet", &App::PrintBatchSize1Sheet_Action},
        {"PrintBatchSize50Sheets", &App::PrintBatchSize50Sheets_Action},
        {"PrintBatchSize100Sheets", &App::PrintBatchSize100Sheets_Action},
        {"ZTVHelpAbout", &App::ZTVHelpAbout_Action},
        {"FilePrintHelp", &App::FilePrintHelp_Action},
        {"CheckforUpdateCheckNow", &App::CheckforUpdateCheckNow_Action},
        {"FontColorBlue", &App::FontColorBlue_Action},
        {"FontColorGreen", &App::FontColorGreen_Action},
        {"FontColorBlack", &App::FontColorBlack_Action},
        {"ZTVHelpPreferences", &App::ZTVHelpPreferences_Action},
        {"LogShowLog", &App::LogShowLog_Action},
        {"FilePrintLog", &App::FilePrintLog_Action},
    };
    for (const auto& [name, handler] : bindings)
        menu::bindApp(QString::fromLatin1(name), [this, handler = handler] { return (this->*handler)(); });
    // Quit closes the main window, whose close handler saves the series and quits.
    menu::setQuitCommand(closeTheRun);
}

void App::Event_Open()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const HomePosition home = homePosition(area.width(), area.height());
    StartTop = home.top;
    StartLeft = home.left;

    // Parked off screen until Timer11 brings it home, and not shown there: a window manager may
    // keep a window where it was first shown, and nothing of the board may be seen before it
    // is ready. Timer11 shows it at its home.
    Window1* w = Window1::get();
    w->setTop(-1000);
    platform::startSpeechAfterFirstFrame(w);
    w->Timer11()->setMode(Timer::Once);
}

QAction* App::FontColorGreen() const { return MenuBar1::get()->Child("FontColorGreen"); }
QAction* App::FontColorBlue() const { return MenuBar1::get()->Child("FontColorBlue"); }
QAction* App::FontColorBlack() const { return MenuBar1::get()->Child("FontColorBlack"); }
QAction* App::PrintBatchSize100Sheets() const { return MenuBar1::get()->Child("PrintBatchSize100Sheets"); }
QAction* App::PrintBatchSize50Sheets() const { return MenuBar1::get()->Child("PrintBatchSize50Sheets"); }
QAction* App::PrintBatchSize20Sheets() const { return MenuBar1::get()->Child("PrintBatchSize20Sheets"); }
QAction* App::PrintBatchSize10Sheets() const { return MenuBar1::get()->Child("PrintBatchSize10Sheets"); }
QAction* App::PrintBatchSize5Sheets() const { return MenuBar1::get()->Child("PrintBatchSize5Sheets"); }
QAction* App::PrintBatchSize1Sheet() const { return MenuBar1::get()->Child("PrintBatchSize1Sheet"); }
