/*
 * Tests the calling of games and series. It covers the first launch, Auto calling through
 * PauseContinue and Timer1, and Manual calling through GetNewNumber with the Timer3 lock-out. It
 * also covers the end of a game and of a series, the ztv.txt settings and ztvlog.txt log written
 * on quit, the speed slider, draws from the end of NumberPool, font colours, tab order and
 * resizing. Settings can be preset with writeSettings before launch, quit(w) writes them back, and
 * the next launch reads them, so tests that span launches depend on that order.
 */
#include "board/RunState.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "support/BoardTestCase.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QtTest>

namespace {

const QString bullet = QString(QChar(0x2022));

// A settings file as the program writes it, with the values a test needs.
void writeSettings(const TempPreferences& prefs, const QString& mode, int gamesToPlay, int thisGame = 0)
{
    // Writes thirteen "#Key value" lines; only the mode, GamesToPlay and ThisGame vary between
    // tests.
    writeFileBytes(prefs.file("ztv.txt"),
                   QString("#Shabble \n#NumbersCalled 0\n#NewGame True\n#NormalRate 100\n#BatchSize 1\n#CalledRate 5\n"
                           "#Mode %1\n#FontColor Black\n#GameSeries 1\n#GamesToPlay %2\n#PrizeToShare 0.00\n"
                           "#PrizeUnit $\n#ThisGame %3\n")
                       .arg(mode)
                       .arg(gamesToPlay)
                       .arg(thisGame)
                       .toUtf8());
}

QStringList fileLines(const QString& path)
{
    // Empty lines are dropped, so a trailing newline adds no entry to the counts the tests check.
    return QString::fromUtf8(readFileBytes(path)).split('\n', Qt::SkipEmptyParts);
}

int litCells(Window1* w)
{
    int lit = 0;
    for (int i = 0; i < 75; ++i)
        lit += w->Digit(i)->Text() != bullet;
    return lit;
}

} // namespace

class TestCalling : public BoardTestCase {
    Q_OBJECT
private slots:
    void firstLaunchOpensAFreshSeries()
    {
        Window1* w = launch();
        // With no settings file the first game ends after 37 calls and the series starts at game
        // 1.
        QCOMPARE(runState().GameEndCount, 37);
        QCOMPARE(persisted().ThisGame, 1);
        QCOMPARE(litCells(w), 0);
        QCOMPARE(w->Digit(0)->TextColor(), QColor(100, 100, 100));
        QCOMPARE(w->PauseContinue()->Caption(), QString("Start"));
        QVERIFY(w->PauseContinue()->isEnabled() && w->PauseContinue()->Default());
        QVERIFY(w->GetNewNumber()->isHidden());
        QVERIFY(w->Test()->isEnabled());
        QVERIFY(!w->CallBack()->isEnabled());
        QVERIFY(w->MyAuto()->Value() && w->GroupBox1()->isEnabled());
        QVERIFY(w->Banner()->isHidden());
        // The default NormalRate gives "5 Sec" and 5000 ms, the same as slider value 100 in
        // speedSlider.
        QCOMPARE(w->Speed()->Text(), QString("5 Sec"));
        QCOMPARE(w->Timer1()->Period(), 5000);
        QCOMPARE(w->ThisGameLabel()->Text(), QString("1"));
        QCOMPARE(w->ThisCall1()->Text(), QString("$0.00"));
        QCOMPARE(w->Label6()->Text(), QString("1"));
        QVERIFY(w->menuItem("FontColorBlack")->isChecked());
        QVERIFY(w->menuItem("PrintBatchSize1Sheet")->isChecked());
    }

    // A whole 2-game series over three launches: game 1, game 2 with the winning number, roll-over.
    void twoGameSeriesAcrossLaunches()
    {
        Window1* w = launch();
        // Start calls the first number at once and sets Timer1 repeating, locking out the mode
        // group and Test.
        w->PauseContinue_Action();
        QCOMPARE(w->PauseContinue()->Caption(), QString("Pause"));
        QCOMPARE(w->Timer1()->Mode(), Timer::Repeat);
        QVERIFY(!w->GroupBox1()->isEnabled() && !w->Test()->isEnabled());
        QCOMPARE(persisted().NumbersCalled, 1);
        QVERIFY(w->Banner()->isVisible() || !w->Banner()->isHidden());
        QCOMPARE(w->Timer9()->Mode(), Timer::Once);
        // Each Timer1 tick calls one number until the game's 37.
        while (persisted().NumbersCalled < 37)
            w->Timer1_Action();

        QVERIFY(runState().GameOver);
        QCOMPARE(services->holds, QList<int>{2});
        QCOMPARE(speaker->texts.size(), 38);
        QCOMPARE(speaker->texts.last(), QString("All numbers have been called for Game - 1"));
        // The closing announcement interrupts speech; none of the 37 number calls does.
        QCOMPARE(speaker->interrupts.last(), true);
        QVERIFY(!speaker->interrupts.mid(0, 37).contains(true));
        QSet<QString> spoken(speaker->texts.begin(), speaker->texts.begin() + 37);
        QCOMPARE(spoken.size(), 37);
        QCOMPARE(litCells(w), 37);
        QCOMPARE(w->Timer1()->Mode(), Timer::Off);
        QVERIFY(!w->PauseContinue()->isEnabled());
        // Timer10 fires once after the game ends; it enables Call Back while Pause/Continue stays
        // disabled.
        QCOMPARE(w->Timer10()->Mode(), Timer::Once);
        w->Timer10_Action();
        QVERIFY(w->CallBack()->isEnabled());
        QVERIFY(!w->PauseContinue()->isEnabled());
        const int calledInGame1 = persisted().NumbersCalled;
        quit(w);
        QStringList saved = fileLines(prefs->file("ztv.txt"));
        // The lines keep the order written by writeSettings, so index 1 is NumbersCalled, 2 is
        // NewGame and 12 is ThisGame; game 1 is saved as not a new game.
        QCOMPARE(saved.size(), 13);
        QCOMPARE(saved[1], QString("#NumbersCalled %1").arg(calledInGame1));
        QCOMPARE(saved[2], QString("#NewGame False"));
        QCOMPARE(saved[12], QString("#ThisGame 1"));

        // Game 2 goes on from the saved board and draw order.
        w = launch();
        // The second launch moves to game 2, the last game of the series, which runs to 75 calls
        // and keeps game 1's lit cells.
        QCOMPARE(persisted().ThisGame, 2);
        QCOMPARE(runState().GameEndCount, 75);
        QCOMPARE(litCells(w), calledInGame1);
        // The draw goes on from where game 1 stopped; for example, 37 called leaves 38.
        QCOMPARE(runState().NumbersLeft, 75 - calledInGame1);
        QVERIFY(!w->Test()->isEnabled());
        speaker->texts.clear();
        w->PauseContinue_Action();
        while (!runState().GameOver)
            w->Timer1_Action();
        QCOMPARE(persisted().NumbersCalled, 75);
        QCOMPARE(litCells(w), 75);
        // After all 75 calls NumbersLeft reads 1, not 0.
        QCOMPARE(runState().NumbersLeft, 1);
        const QString last = speaker->texts.last();
        QVERIFY2(last.startsWith("And - the winning number is "), qPrintable(last));
        const QString winner = last.mid(QString("And - the winning number is ").size());
        // The winning number is the suffix of the last spoken text, and the banner must show it.
        QCOMPARE(w->Banner()->Text(), winner);
        QVERIFY(!w->Banner()->isHidden());
        QCOMPARE(w->Timer9()->Mode(), Timer::Once); // still the one from the 74th number
        w->Timer9_Action();
        QVERIFY(w->Banner()->isHidden()); // hidden by the 74th's timer...
        // One log row: series 1 in column 0, game 2 in column 2, the winner in column 3 and the
        // prize in column 4. The log file's fourth tab field holds the same winner.
        QCOMPARE(w->LB1()->ListCount(), 1);
        QCOMPARE(w->LB1()->Cell(0, 0), QString("1"));
        QCOMPARE(w->LB1()->Cell(0, 2), QString("2"));
        QCOMPARE(w->LB1()->Cell(0, 3), winner);
        QCOMPARE(w->LB1()->Cell(0, 4), QString("$0.00"));
        const QStringList log = fileLines(prefs->file("ztvlog.txt"));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].split('\t').value(3), winner);

        quit(w);
        saved = fileLines(prefs->file("ztv.txt"));
        // Quitting after the series resets NumbersCalled and NewGame, raises GameSeries to 2 and
        // writes the prize as a plain 0.
        QCOMPARE(saved[1], QString("#NumbersCalled 0"));
        QCOMPARE(saved[2], QString("#NewGame True"));
        QCOMPARE(saved[8], QString("#GameSeries 2"));
        QCOMPARE(saved[10], QString("#PrizeToShare 0"));

        // The next launch begins the next series.
        w = launch();
        // The third launch shows a fresh board, series 2 and game 1, and the log row is kept.
        QCOMPARE(litCells(w), 0);
        QCOMPARE(w->Label6()->Text(), QString("2"));
        QCOMPARE(persisted().ThisGame, 1);
        QCOMPARE(w->LB1()->ListCount(), 1);
    }

    void winningNumberStaysOnTheBillboard()
    {
        Window1* w = launch();
        // With 74 already counted, the single call made by Start is the 75th, and it must announce
        // the winning number even in game 1.
        persisted().NumbersCalled = 74;
        w->PauseContinue_Action();
        QVERIFY(speaker->texts.last().startsWith("And - the winning number is "));
        QVERIFY(!w->Banner()->isHidden());
        // Timer9 stays off so the banner is never hidden, and NumbersLeft is back at 75 for the
        // next series.
        QCOMPARE(w->Timer9()->Mode(), Timer::Off);
        QCOMPARE(runState().NumbersLeft, 75);
        QVERIFY(!w->PauseContinue()->isEnabled());
        w->Timer10_Action(); // Call Back opens after the series, as after any game
        QVERIFY(w->CallBack()->isEnabled());
    }

    void manualModeLocksOutForThreeSeconds()
    {
        // Manual mode with 50 games; the first game then ends after just 2 calls.
        writeSettings(*prefs, "Manual", 50);
        Window1* w = launch();
        QVERIFY(w->MyManual()->Value());
        QVERIFY(!w->GetNewNumber()->isHidden());
        QVERIFY(w->PauseContinue()->isHidden());
        QVERIFY(w->GetNewNumber()->Default());
        QCOMPARE(w->Speed()->Text(), QString());
        QVERIFY(!w->Slider1()->isEnabled());
        QCOMPARE(runState().GameEndCount, 2);

        // Each call locks Get Number, Call Back and the mode group until Timer3 fires.
        w->GetNewNumber_Action();
        QCOMPARE(persisted().NumbersCalled, 1);
        QVERIFY(!w->GetNewNumber()->isEnabled() && !w->CallBack()->isEnabled() && !w->GroupBox1()->isEnabled());
        QCOMPARE(w->Timer3()->Mode(), Timer::Once);
        w->Timer3_Action();
        QVERIFY(w->GetNewNumber()->isEnabled() && w->CallBack()->isEnabled());

        w->GetNewNumber_Action();
        QVERIFY(runState().GameOver);
        QCOMPARE(speaker->texts.last(), QString("All numbers have been called for Game - 1"));
        // After the game is over, the Timer3 release enables Call Back but not Get Number.
        w->Timer3_Action();
        QVERIFY(!w->GetNewNumber()->isEnabled());
        QVERIFY(w->CallBack()->isEnabled());
        w->GetNewNumber_Action(); // nothing more is called in this launch
        QCOMPARE(persisted().NumbersCalled, 2);
    }

    void startInManualModeWithoutTheChoiceHandler()
    {
        Window1* w = launch();
        // Signals are blocked so MyManual is set without its change handler. PauseContinue_Action
        // must then switch to the Manual controls instead of calling a number.
        w->MyManual()->blockSignals(true);
        w->MyManual()->setValue(true);
        w->MyManual()->blockSignals(false);
        persisted().Mode = "Manual";
        w->PauseContinue_Action();
        QVERIFY(w->PauseContinue()->isHidden());
        QVERIFY(!w->GetNewNumber()->isHidden() && w->GetNewNumber()->isEnabled());
        QVERIFY(w->GetNewNumber()->Default() && !w->PauseContinue()->Default());
        QCOMPARE(persisted().NumbersCalled, 0);
    }

    void pauseLockOutAndContinue()
    {
        Window1* w = launch();
        // Start and then Pause: the pause speaks "Game Paused." without interrupting and locks the
        // button until Timer10 fires.
        w->PauseContinue_Action();
        w->PauseContinue_Action();
        QCOMPARE(w->PauseContinue()->Caption(), QString("Continue"));
        QVERIFY(!w->PauseContinue()->isEnabled());
        QCOMPARE(speaker->texts.last(), QString("Game Paused."));
        QCOMPARE(speaker->interrupts.last(), false);
        QCOMPARE(w->Timer1()->Mode(), Timer::Off);
        QCOMPARE(w->Timer10()->Mode(), Timer::Once);
        w->Timer10_Action();
        QVERIFY(w->PauseContinue()->isEnabled() && w->CallBack()->isEnabled());
        // Continue calls one more number at once, which brings the count to 2.
        w->PauseContinue_Action();
        QCOMPARE(w->PauseContinue()->Caption(), QString("Pause"));
        QCOMPARE(persisted().NumbersCalled, 2);
        QCOMPARE(w->Timer1()->Mode(), Timer::Repeat);
        QVERIFY(!w->CallBack()->isEnabled());
        QVERIFY(w->PauseContinue()->Default());
    }

    void speedSlider_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("text");
        // The rows fit a period of 15000 - 100 × value ms, for example 55 gives 9500 ms. The label
        // truncates to whole seconds ("9 Sec"), and SecondsPerCall is the period divided by 1000.
        QTest::newRow("0") << 0 << 15000 << "15 Sec";
        QTest::newRow("50") << 50 << 10000 << "10 Sec";
        QTest::newRow("55 drops the half") << 55 << 9500 << "9 Sec";
        QTest::newRow("100") << 100 << 5000 << "5 Sec";
    }
    void speedSlider()
    {
        QFETCH(int, value);
        QFETCH(int, period);
        QFETCH(QString, text);
        Window1* w = launch();
        // A different value is set first so the second setValue always counts as a change.
        w->Slider1()->setValue(value == 100 ? 99 : 100); // make sure the value changes
        w->Slider1()->setValue(value);
        QCOMPARE(w->Timer1()->Period(), period);
        QCOMPARE(w->Speed()->Text(), text);
        QCOMPARE(persisted().NormalRate, value);
        w->MyManual()->setValue(true);
        QCOMPARE(w->Speed()->Text(), QString());
        // In Manual, moving the slider must not be saved; going back to Auto restores the label
        // from NormalRate.
        w->Slider1()->setValue(value == 0 ? 1 : 0);
        QCOMPARE(persisted().NormalRate, value); // Manual mode ignores the slider
        w->MyAuto()->setValue(true);
        QCOMPARE(w->Speed()->Text(), text);
        QCOMPARE(runState().SecondsPerCall, period / 1000);
    }

    void restoredBoardDrawsFromItsEnd()
    {
        Window1* w = launch();
        // With NumbersLeft at 40, GetNumber must draw pool[39], speak and light that index plus
        // one, and leave 39.
        runState().NumbersLeft = 40;
        const int expected = runState().NumberPool[39];
        w->GetNumber();
        QCOMPARE(speaker->texts.last(), QString::number(expected + 1));
        QCOMPARE(w->Digit(expected)->Text(), QString::number(expected + 1));
        QCOMPARE(runState().NumbersLeft, 39);
    }

    void emptyDrawOrderStopsCalling()
    {
        Window1* w = launch();
        w->PauseContinue_Action();
        // With nothing left to draw, a Timer1 tick calls nothing, stops Timer1 and disables the
        // button.
        runState().NumbersLeft = 0;
        const int before = persisted().NumbersCalled;
        w->Timer1_Action();
        QCOMPARE(persisted().NumbersCalled, before);
        QCOMPARE(w->Timer1()->Mode(), Timer::Off);
        QVERIFY(!w->PauseContinue()->isEnabled());
    }

    void fontColourLeavesLitNumbers()
    {
        Window1* w = launch();
        w->GetNumber();
        // The first draw takes pool[74]. That cell must keep its black colour when the font colour
        // changes, while later calls come out blue.
        const int lit = runState().NumberPool[74];
        persisted().FontColor = "Blue";
        w->UpdateFont();
        QCOMPARE(w->ThisCall3()->TextColor(), QColor(0, 0, 255));
        QCOMPARE(w->Banner()->TextColor(), QColor(0, 0, 255));
        QCOMPARE(w->Label11()->TextColor(), QColor(0, 0, 255));
        QCOMPARE(w->Digit(lit)->TextColor(), QColor(0, 0, 0));
        w->GetNumber();
        QCOMPARE(w->Digit(runState().NumberPool[73])->TextColor(), QColor(0, 0, 255));
        // Setting Purple must leave CalledColor at the blue set before.
        persisted().FontColor = "Purple";
        w->UpdateFont();
        QCOMPARE(runState().CalledColor, QColor(0, 0, 255));
    }

    // Tab walks only the controls on the window: the schedule check and the log table off its
    // edge are never reached, so no key can start the check. Return presses the default button
    // wherever the focus is.
    void tabReachesNothingOffTheWindow()
    {
        Window1* w = launch();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Eight Tab presses, each of which must land on a widget inside the content area and fully
        // within its rect.
        for (int tab = 0; tab < 8; ++tab) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused && w->content()->isAncestorOf(focused));
            const QRect place(focused->mapTo(w->content(), QPoint()), focused->size());
            QVERIFY2(w->content()->rect().contains(place), qPrintable(focused->objectName()));
        }
        // The only message shown must be the hot-key failure notice.
        QCOMPARE(services->messages, QStringList{"The Hotkey could not be registered!"});
        QCOMPARE(persisted().NumbersCalled, 0);
        // Return on the focused widget must press Start and call one number. Timer1 is then
        // stopped so no more ticks follow.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(persisted().NumbersCalled, 1);
        w->Timer1()->setMode(Timer::Off);
    }

    void resizeKeepsTheButtonsInLine()
    {
        Window1* w = launch();
        w->PauseContinue_Action();
        w->show();
        w->resize(1400, 900);
        QCoreApplication::processEvents();
        // After a resize, Pause/Continue and Get Number must match Test in height, and
        // Pause/Continue in width too. The buttons must grow beyond 30 px, and the caption must
        // stay Pause.
        w->Event_Resized();
        QCOMPARE(w->PauseContinue()->height(), w->Test()->height());
        QCOMPARE(w->GetNewNumber()->height(), w->Test()->height());
        QCOMPARE(w->PauseContinue()->width(), w->Test()->width());
        QVERIFY(w->Test()->height() > 30);
        QCOMPARE(w->PauseContinue()->Caption(), QString("Pause"));
    }
};

QTEST_MAIN(TestCalling)
#include "tst_calling.moc"
