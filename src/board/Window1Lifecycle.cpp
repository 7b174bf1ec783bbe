// The main window's life: opening (the start of a game), the board set-up, placing, enlarging,
// resizing and closing (which saves the series).
#include "board/Window1.h"

#include "app/App.h"
#include "board/BoardStateCodec.h"
#include "board/GameQuota.h"
#include "board/RunState.h"
#include "board/SeriesEndFile.h"
#include "platform/MenuBar.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/Shuffle.h"
#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
// How soon a close that had to wait for a running handler is tried again.
constexpr int RetryCloseMs = 50;
} // namespace

void Window1::Event_Open()
{
    PersistedState& s = persisted();
    RunState& r = runState();

    RubberViews1()->CenterWindow(this);
    RubberViews1()->Init(this, 0, 0);
    // What the end of an earlier series left unwritten (a kill, a failed save) is written first,
    // so that the values read next are those of the series as it ended.
    const SeriesEndLeft left = finishSeriesEndFiles();
    if (left.settingsUnwritten)
        loadSettingsFrom(seriesEndFilePath()); // ztv.txt cannot take the roll-over yet
    else
        loadSettings();
    loadLogData();
    keepSeriesEndLeft(left);
    Initialize();
    if (s.ThisGame < s.GamesToPlay)
        s.ThisGame += 1;
    registerHotKey();

    const std::pair<int, const char*> batchItems[]
        = {{1, "PrintBatchSize1Sheet"},    {5, "PrintBatchSize5Sheets"},   {10, "PrintBatchSize10Sheets"},
           {20, "PrintBatchSize20Sheets"}, {50, "PrintBatchSize50Sheets"}, {100, "PrintBatchSize100Sheets"}};
    const bool knownBatch = std::any_of(std::begin(batchItems), std::end(batchItems),
                                        [&](const auto& item) { return item.first == s.BatchSize; });
    if (knownBatch)
        for (const auto& [size, name] : batchItems)
            setChecked(menuItem(name), size == s.BatchSize);

    Slider1()->setValue(s.NormalRate);
    Timer1()->setPeriod(periodFor(Slider1()->Value()));
    Speed()->setText(secondsText(Timer1()->Period()));
    Slider2()->setValue(s.CalledRate);

    if (s.Mode.compare("Auto", Qt::CaseInsensitive) == 0)
        MyAuto()->setValue(true);
    else
        MyManual()->setValue(true);

    if (s.FontColor.compare("Blue", Qt::CaseInsensitive) != 0 && s.FontColor.compare("Green", Qt::CaseInsensitive) != 0)
        s.FontColor = "Black";
    setChecked(menuItem("FontColorBlack"), s.FontColor.compare("Black", Qt::CaseInsensitive) == 0);
    setChecked(menuItem("FontColorBlue"), s.FontColor.compare("Blue", Qt::CaseInsensitive) == 0);
    setChecked(menuItem("FontColorGreen"), s.FontColor.compare("Green", Qt::CaseInsensitive) == 0);
    UpdateFont();

    Label6()->setText(QString::number(s.GameSeries));
    ThisCall2()->setText(QString::number(s.GamesToPlay));
    ThisCall1()->setText(s.PrizeUnit + s.PrizeToShare);
    ThisGameLabel()->setText(QString::number(s.ThisGame));
    ThisCall3()->setText(QString::number(s.NumbersCalled));

    // The current game's quota: the counts of games 1 to ThisGame in the row for GamesToPlay.
    r.GameEndCount = gameEndCount(*GameSchedule(), s.GamesToPlay, s.ThisGame, true);
    update();
    // A first Space or Return starts, whichever of Start and Get Number the mode shows.
    (GetNewNumber()->isHidden() ? static_cast<QWidget*>(PauseContinue()) : GetNewNumber())->setFocus();

    opened_ = true;
    // Enlarging the window shows it; had that happened while a message box waited or the
    // settings were still being read, the host would have seen the design texts.
    if (bloomWaiting_)
        BloomTimer()->setMode(Timer::Once);
}

void Window1::Initialize()
{
    PersistedState& s = persisted();
    RunState& r = runState();
    if (!s.NewGame && !loadArrays()) {
        // A board that can never draw would stop the series for good: begin it afresh instead.
        platform::messageBox(QStringLiteral("The saved board could not be read. A new game series begins."));
        s.NewGame = true;
        s.ThisGame = 0;
    }
    if (s.NewGame) {
        Test()->setEnabled(true);
        for (int i = 0; i < 75; ++i) {
            Digit(i)->setTextColor(UncalledColor);
            Digit(i)->setBold(false);
            Digit(i)->setText(boardstate::bullet());
            platform::yieldOnce();
        }
        for (int i = 0; i < 75; ++i) {
            r.NumberPool[static_cast<std::size_t>(i)] = i;
            platform::yieldOnce();
        }
        platform::shuffle(r.NumberPool);
        r.NumbersLeft = 75;
    } else {
        countDots();
        r.NumbersLeft = r.DotCount;
    }
    // The board tells how many numbers have been called: a count that disagrees with it (an
    // edited settings file) would end the series early, late or never.
    s.NumbersCalled = 75 - r.NumbersLeft;
    ThisCall3()->setText(QString::number(s.NumbersCalled));
    PauseContinue()->setCaption("Start");
    PauseContinue()->setEnabled(true);
    PauseContinue()->setDefault(true);
    GroupBox1()->setEnabled(true);
    r.CallCount = 0;
    UpdateFont();
}

void Window1::UpdateFont()
{
    RunState& r = runState();
    r.CalledColor = calledColorFor(persisted().FontColor, r.CalledColor);
    for (Label* label : {ThisCall1(), ThisCall2(), ThisCall3(), Label11(), ThisGameLabel(), Speed(), Banner()})
        label->setTextColor(r.CalledColor);
    update();
}

void Window1::Timer11_Action()
{
    // The first size the window asks for leaves room for the frame the window manager announced
    // meanwhile, so that it has nothing to correct.
    if (!isVisible())
        fitIntoAvailableArea();
    setTop(StartTop);
    setLeft(StartLeft);
    show();
}

void Window1::BloomTimer_Action()
{
    if (!opened_) {
        bloomWaiting_ = true;
        return;
    }
    showMaximized();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int d = Top() - Bounds().top(); // the title bar's height
    // A window manager may draw borders beside and below the window too: the whole frame, not
    // only the title bar, goes inside the available area.
    const int leftBorder = Left() - Bounds().left();
    const int sideBorders = Bounds().width() - Width();
    const int bottomBorder = Bounds().height() - Height() - d;
    const QSize inside(area.width() - sideBorders, area.height() - d - bottomBorder);
    // The available area may be smaller than the window's usual minimum.
    setMinimumSize(minimumSize().boundedTo(inside));
    setTop(area.top() + d);
    setLeft(area.left() + leftBorder);
    setWidth(inside.width());
    setHeight(inside.height());
}

void Window1::Event_Resizing() { RubberViews1()->SizAll(this, false, false); }

void Window1::Event_Resized()
{
    RubberViews1()->SizAll(this, false, false);
    // The caption stays as it is: "Start" in the middle of calling would make the next click restart.
    PauseContinue()->resize(Test()->width(), Test()->height());
    GetNewNumber()->resize(GetNewNumber()->width(), Test()->height());
}

void Window1::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->ignore();
        return;
    }
    if (!opened_ || platform::insideYield() || QApplication::activeModalWidget()) {
        // Before the window has opened, saving would write the values from before loading over
        // the settings file. And a handler further up (saving the log at the winning number, a
        // Call Back being set up, a message box) may still be at work on this window and would
        // go on with a deleted one. The close is tried again from the event loop's top.
        event->ignore();
        QTimer::singleShot(RetryCloseMs, this, &QWidget::close);
        return;
    }
    closing_ = true;
    Window::closeEvent(event);
}

void Window1::Event_Close()
{
    stopTest(); // the numbers a test lit are not called numbers of the series
    // No number is drawn after the board is taken, also while a failed save asks the host.
    Timer1()->setMode(Timer::Off);
    persisted().NewGame = false;
    saveArrays();
    saveAtClose();
    platform::quitApplication();
}
