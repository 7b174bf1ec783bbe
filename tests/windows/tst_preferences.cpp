#include "board/RunState.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "support/TestSupport.h"
#include "windows/Preferences.h"

#include <QToolButton>
#include <QtTest>

class TestPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPreferences> prefs;
    std::unique_ptr<RecordedServices> services;

    // Opens the window on a main window whose series is in the given state.
    Preferences* open(int games, int thisGame, int called, int quota, const QString& prize = "0.00")
    {
        persisted() = {};
        runState() = {};
        persisted().GamesToPlay = games;
        persisted().ThisGame = thisGame;
        persisted().NumbersCalled = called;
        persisted().PrizeToShare = prize;
        persisted().PrizeUnit = "$";
        persisted().GameSeries = 7;
        runState().GameEndCount = quota;
        return Preferences::get();
    }

private slots:
    void init()
    {
        prefs = std::make_unique<TempPreferences>();
        services = std::make_unique<RecordedServices>();
        Window1::get();
    }
    void cleanup()
    {
        if (Preferences* p = Preferences::existing())
            p->close();
        delete Window1::existing();
        flushDeletes();
        services.reset();
        prefs.reset();
    }

    void form()
    {
        Preferences* p = open(2, 1, 0, 37);
        QCOMPARE(p->windowTitle(), QString("Preferences"));
        QCOMPARE(p->ComboBox1()->count(), 39);
        QCOMPARE(p->ComboBox1()->itemText(0), QString("$"));
        QCOMPARE(p->ComboBox1()->itemText(1), QString("€"));
        QCOMPARE(p->ComboBox1()->itemText(8), QString("€"));
        QCOMPARE(p->ComboBox1()->itemText(6), QString("₷"));
        QCOMPARE(p->ComboBox1()->itemText(37), QString("₷"));
        QCOMPARE(p->ComboBox1()->itemText(38), QString("₰"));
        QCOMPARE(p->Label5()->text(), QString("(#####.##)"));
        QVERIFY(p->TextField1()->isReadOnly());
        QCOMPARE(p->TextField1()->text(), QString("2"));
    }

    // The arrows and the unit box are enabled only at the very start of a series; opening never
    // changes the quota when the values are unchanged, and never reads outside the schedule.
    void opening_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("thisGame");
        QTest::addColumn<int>("called");
        QTest::addColumn<int>("quotaBefore");
        QTest::addColumn<int>("quotaAfter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("start of a series") << 2 << 1 << 0 << 37 << 37 << true;
        QTest::newRow("a number called") << 2 << 1 << 1 << 37 << 37 << false;
        QTest::newRow("second game") << 3 << 2 << 25 << 50 << 50 << false;
        QTest::newRow("games beyond the table") << 99 << 1 << 0 << 10 << 0 << true;
        QTest::newRow("game beyond the table") << 49 << 80 << 70 << 10 << 75 << false;
    }
    void opening()
    {
        QFETCH(int, games);
        QFETCH(int, thisGame);
        QFETCH(int, called);
        QFETCH(int, quotaBefore);
        QFETCH(int, quotaAfter);
        QFETCH(bool, enabled);
        Preferences* p = open(games, thisGame, called, quotaBefore);
        QCOMPARE(p->UpDownArrows1()->isEnabled(), enabled);
        QCOMPARE(p->ComboBox1()->isEnabled(), enabled);
        QCOMPARE(p->focusWidget(), p->TextField2());
        QCOMPARE(persisted().GamesToPlay, games);
        QCOMPARE(runState().GameEndCount, quotaAfter);
    }

    // Each click changes GamesToPlay and the quota at once, within 0 to 50; the main window's
    // games label waits for the window to close.
    void arrows()
    {
        Preferences* p = open(2, 1, 0, 37);
        const QString gamesLabel = Window1::existing()->ThisCall2()->text();
        p->UpDownArrows1()->upButton()->click();
        QCOMPARE(persisted().GamesToPlay, 3);
        QCOMPARE(runState().GameEndCount, 25);
        QCOMPARE(Window1::existing()->ThisCall2()->text(), gamesLabel);
        for (int i = 0; i < 60; ++i)
            p->UpDownArrows1_Up();
        QCOMPARE(p->TextField1()->text(), QString("50"));
        QCOMPARE(persisted().GamesToPlay, 50);
        QCOMPARE(runState().GameEndCount, 2);
        for (int i = 0; i < 60; ++i)
            p->UpDownArrows1()->downButton()->click();
        QCOMPARE(p->TextField1()->text(), QString("0"));
        QCOMPARE(persisted().GamesToPlay, 0);
        QCOMPARE(runState().GameEndCount, 0);
        p->close();
        QCOMPARE(Window1::existing()->ThisCall2()->text(), QString("0"));
    }

    // From the keyboard alone: Shift+Tab from the prize field reaches Games to Play, whose Up and
    // Down keys step it as the arrows do, within 0 to 50, and not at all once the series has begun.
    void gamesByKeys_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("called");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("gamesAfter");
        QTest::addColumn<int>("quotaAfter");
        QTest::newRow("up") << 2 << 0 << int(Qt::Key_Up) << 1 << 3 << 25;
        QTest::newRow("down") << 2 << 0 << int(Qt::Key_Down) << 1 << 1 << 75;
        QTest::newRow("up stops at 50") << 48 << 0 << int(Qt::Key_Up) << 5 << 50 << 2;
        QTest::newRow("down stops at 0") << 2 << 0 << int(Qt::Key_Down) << 5 << 0 << 0;
        QTest::newRow("locked after the first number") << 2 << 1 << int(Qt::Key_Up) << 3 << 2 << 37;
    }
    void gamesByKeys()
    {
        QFETCH(int, games);
        QFETCH(int, called);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(int, gamesAfter);
        QFETCH(int, quotaAfter);
        Preferences* p = open(games, 1, called, 37);
        p->show();
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        QTRY_COMPARE(QApplication::focusWidget(), p->TextField2());
        QTest::keyClick(p->TextField2(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), p->TextField1());
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(p->TextField1(), Qt::Key(key));
        QCOMPARE(p->TextField1()->text(), QString::number(gamesAfter));
        QCOMPARE(persisted().GamesToPlay, gamesAfter);
        QCOMPARE(runState().GameEndCount, quotaAfter);
        // Typing still cannot change the field.
        QTest::keyClicks(p->TextField1(), "7");
        QCOMPARE(p->TextField1()->text(), QString::number(gamesAfter));
    }

    void arrowsDisabledMidSeries()
    {
        Preferences* p = open(3, 2, 30, 50);
        p->UpDownArrows1()->upButton()->click();
        QCOMPARE(persisted().GamesToPlay, 3);
        QCOMPARE(runState().GameEndCount, 50);
    }

    // Left open across the series' first number, the window locks Games to Play and the unit the
    // moment the number is called: a click or a unit chosen before it cannot change the game.
    void openAcrossTheFirstNumber()
    {
        RecordingSpeaker speaker;
        Preferences* p = open(2, 1, 0, 37);
        p->UpDownArrows1()->upButton()->click();
        p->ComboBox1()->setText("€");
        QCOMPARE(runState().GameEndCount, 25);

        runState().NumbersLeft = 75;
        for (int i = 0; i < 75; ++i)
            runState().NumberPool[static_cast<std::size_t>(i)] = i;
        Window1::existing()->GetNewNumber_Action();
        QCOMPARE(persisted().NumbersCalled, 1);
        QVERIFY(!p->UpDownArrows1()->isEnabled());
        QVERIFY(!p->ComboBox1()->isEnabled());
        QCOMPARE(p->ComboBox1()->Text(), QString("$"));

        // Even a click that reaches the handler (queued before the lock) changes nothing.
        p->UpDownArrows1_Down();
        QCOMPARE(persisted().GamesToPlay, 3);
        QCOMPARE(runState().GameEndCount, 25);
        p->close();
        QCOMPARE(persisted().PrizeUnit, QString("$"));
        QCOMPARE(Window1::existing()->ThisCall2()->text(), QString("3"));
    }

    // Closing stores the prize in its pattern and the unit, and writes the main window's labels.
    void closing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // replaces the field's text unless null
        QTest::addColumn<QString>("unit");  // typed into the unit box unless null
        QTest::addColumn<QString>("prize");
        QTest::addColumn<QString>("label");
        QTest::newRow("unchanged with commas") << "1,234.50"
                                               << "1234.50" << QString() << QString() << "1,234.50"
                                               << "$1,234.50";
        QTest::newRow("large") << "0.00"
                               << "0.00"
                               << "10000" << QString() << "10,000"
                               << "$10,000";
        QTest::newRow("just under") << "0.00"
                                    << "0.00"
                                    << "9999.99" << QString() << "9,999.99"
                                    << "$9,999.99";
        QTest::newRow("default") << "0.00"
                                 << "0.00" << QString() << QString() << "0.00"
                                 << "$0.00";
        QTest::newRow("after a roll-over") << "0"
                                           << "0" << QString() << QString() << "0.00"
                                           << "$0.00";
        QTest::newRow("below one") << "0.50"
                                   << "0.50" << QString() << QString() << "0.50"
                                   << "$0.50";
        QTest::newRow("stored without the zero") << ".00"
                                                 << ".00" << QString() << QString() << "0.00"
                                                 << "$0.00";
        QTest::newRow("typed without the zero") << "250.00"
                                                << "250.00"
                                                << ".5" << QString() << "0.50"
                                                << "$0.50";
        QTest::newRow("empty field") << "250.00"
                                     << "250.00"
                                     << "" << QString() << "0.00"
                                     << "$0.00";
        QTest::newRow("typed unit") << "250.00"
                                    << "250.00" << QString() << "Kr"
                                    << "250.00"
                                    << "Kr250.00";
        QTest::newRow("empty unit") << "250.00"
                                    << "250.00" << QString() << ""
                                    << "250.00"
                                    << "250.00";
        // Wider than the seven characters the host may type: shown whole and stored again.
        QTest::newRow("wider than the field") << "400,000,000"
                                              << "400000000" << QString() << QString() << "400,000,000"
                                              << "$400,000,000";
        QTest::newRow("wider, with decimals") << "12,345,678.90"
                                              << "12345678.90" << QString() << QString() << "12,345,679"
                                              << "$12,345,679";
    }
    void closing()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, unit);
        QFETCH(QString, prize);
        QFETCH(QString, label);
        Preferences* p = open(4, 1, 0, 18, stored);
        QCOMPARE(p->TextField2()->text(), shown);
        if (!typed.isNull())
            p->TextField2()->setText(typed);
        if (!unit.isNull())
            p->ComboBox1()->setText(unit);
        p->close();
        QCOMPARE(persisted().PrizeToShare, prize);
        QCOMPARE(persisted().PrizeUnit, unit.isNull() ? QString("$") : unit);
        Window1* main = Window1::existing();
        QCOMPARE(main->ThisCall1()->text(), label);
        QCOMPARE(main->Label6()->text(), QString("7"));
        QCOMPARE(main->ThisCall2()->text(), QString("4"));
    }

    // The host types at most five digits before the point and two after, seven characters in
    // all; a wider stored prize can be shortened from the keyboard but not lengthened.
    void prizeEntry_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("keys"); // typed at the end of the field; "\b" is Backspace
        QTest::addColumn<QString>("text");
        QTest::newRow("five digits") << ""
                                     << "123456"
                                     << "12345";
        QTest::newRow("two decimals") << ""
                                      << "12.345"
                                      << "12.34";
        QTest::newRow("seven characters") << ""
                                          << "12345.67"
                                          << "12345.6";
        QTest::newRow("no letters or signs") << ""
                                             << "-1a2,3"
                                             << "123";
        QTest::newRow("wide prize shortened") << "12,345,678.90"
                                              << "\b\b\b"
                                              << "12345678";
        QTest::newRow("wide prize not lengthened") << "400,000,000"
                                                   << "1.5"
                                                   << "400000000";
        QTest::newRow("wide prize shortened, then typed to seven") << "400,000,000"
                                                                   << "\b\b\b\b\b.25"
                                                                   << "4000.25";
    }
    void prizeEntry()
    {
        QFETCH(QString, stored);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        Preferences* p = open(2, 1, 0, 37, stored);
        if (stored.isEmpty())
            p->TextField2()->clear();
        p->TextField2()->end(false);
        QTest::keyClicks(p->TextField2(), keys);
        QCOMPARE(p->TextField2()->text(), text);
    }

    // Quitting closes the main window first: this window's close still stores its values but
    // neither touches nor rebuilds the main window.
    void closingAfterTheMainWindow()
    {
        Preferences* p = open(2, 1, 0, 37);
        p->TextField2()->setText("75");
        delete Window1::existing();
        p->close();
        QVERIFY(!Window1::existing());
        QCOMPARE(persisted().PrizeToShare, QString("75.00"));
    }
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
