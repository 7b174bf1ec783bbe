/*
 * Checks that a host can drive the main board window from the keyboard: the right control has the
 * focus at launch, Tab and Shift+Tab walk a fixed set of controls in each state, and arrow keys
 * move the rate slider and switch between Auto and Manual. Each test writes any mode preference
 * first, then launches and activates the window. It acts only through key clicks, checks the
 * widgets and the saved state read back through persisted(), and ends by quitting the window.
 */
#include "board/RunState.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "support/BoardTestCase.h"

#include <QtTest>

namespace {
// The controls that Tab visits from the focused one until it comes back, by name.
QStringList tabCycle(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList names;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return {"(no focus)"};
    // Stops after 20 presses, so a focus chain that never returns to the start cannot loop
    // forever.
    for (int i = 0; i < 20; ++i) {
        // Each press goes to whichever widget holds the focus now, so the walk follows the real
        // chain instead of pressing from the start each time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        names.append(now->objectName());
    }
    // The start is appended last, so a full cycle lists the starting control at its end, as each
    // cycle in the table does.
    names.append(start->objectName());
    return names;
}

void writeMode(const TempPreferences& prefs, const QString& mode)
{
    // Only the Mode line varies; the other lines give the preferences file the remaining settings
    // the launched window reads.
    writeFileBytes(prefs.file("ztv.txt"),
                   QString("#Shabble \n#NumbersCalled 0\n#NewGame True\n#NormalRate 100\n#BatchSize 1\n#CalledRate 5\n"
                           "#Mode %1\n#FontColor Black\n#GameSeries 1\n#GamesToPlay 2\n#PrizeToShare 0.00\n"
                           "#PrizeUnit $\n#ThisGame 0\n")
                       .arg(mode)
                       .toUtf8());
}

Window1* shown(Window1* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    // Returns null when the window never becomes active, which the callers' QVERIFY(w) turns into
    // a test failure.
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}
} // namespace

// A host who plays from the keyboard reaches every control that can be seen and used, in
// reading order, and nothing else.
class TestWindow1Keyboard : public BoardTestCase {
    Q_OBJECT
private slots:
    void startHasTheFocusAndSpaceStarts()
    {
        Window1* w = shown(launch());
        QVERIFY(w);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->PauseContinue()));
        QTest::keyClick(w->PauseContinue(), Qt::Key_Space);
        QCOMPARE(w->PauseContinue()->Caption(), QString("Pause"));
        // One Space press on Start is expected to call the first number at once and save the
        // count.
        QCOMPARE(persisted().NumbersCalled, 1);
        quit(w);
    }

    void manualModeFocusesGetNumber()
    {
        writeMode(*prefs, "Manual");
        Window1* w = shown(launch());
        QVERIFY(w);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->GetNewNumber()));
        QTest::keyClick(w->GetNewNumber(), Qt::Key_Space);
        QCOMPARE(persisted().NumbersCalled, 1);
        quit(w);
    }

    // Tab from Start goes round the visible, enabled controls in reading order; Shift+Tab goes
    // the other way round.
    void tabCycle_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("fresh series, Auto")
            << "auto"
            << "PauseContinue" << QStringList{"Test", "Slider1", "MyAuto", "MyManual", "PauseContinue"};
        QTest::newRow("fresh series, Manual")
            << "manual"
            << "GetNewNumber" << QStringList{"Test", "MyAuto", "MyManual", "GetNewNumber"};
        QTest::newRow("paused, Call Back open")
            << "paused"
            << "PauseContinue" << QStringList{"CallBack", "Slider1", "PauseContinue"};
        QTest::newRow("Call Back reading") << "callback"
                                           << "Slider2" << QStringList{"Slider2"};
    }
    void tabCycle()
    {
        QFETCH(QString, state);
        QFETCH(QString, first);
        QFETCH(QStringList, cycle);
        // The mode file must be written before launch, so the window starts in Manual mode.
        if (state == "manual")
            writeMode(*prefs, "Manual");
        Window1* w = shown(launch());
        QVERIFY(w);
        if (state == "paused" || state == "callback")
            playUntilCallBackIsOpen(w, false, 3);
        // The "callback" row first reaches the same open Call Back state as "paused", then starts
        // the reading.
        if (state == "callback")
            w->CallBack_Action();
        QWidget* from = w->content()->findChild<QWidget*>(first);
        from->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QCOMPARE(::tabCycle(), cycle);
        QStringList back = cycle;
        // Reverses all but the last name, since both walks end on the start:
        // {"CallBack","Slider1","PauseContinue"} becomes {"Slider1","CallBack","PauseContinue"}. A
        // single-name cycle stays as it is.
        std::reverse(back.begin(), back.end() - 1);
        QCOMPARE(::tabCycle(Qt::ShiftModifier), back);
        quit(w);
    }

    // The radio buttons and the slider follow their arrow keys.
    void arrowKeys()
    {
        Window1* w = shown(launch());
        QVERIFY(w);
        const int rate = w->Slider1()->Value();
        w->Slider1()->setFocus();
        QTest::keyClick(w->Slider1(), Qt::Key_Left);
        QTest::keyClick(w->Slider1(), Qt::Key_Left);
        QCOMPARE(w->Slider1()->Value(), rate - 2);
        QTest::keyClick(w->Slider1(), Qt::Key_Right);
        // Two Left presses and one Right leave the rate one below where it began, for example 100
        // to 98 to 99. The saved NormalRate must follow.
        QCOMPARE(w->Slider1()->Value(), rate - 1);
        QCOMPARE(persisted().NormalRate, rate - 1);

        w->MyAuto()->setFocus();
        // Right on the Auto button checks Manual and moves the focus to it, as arrows do in a
        // radio group. The saved Mode must change with it.
        QTest::keyClick(w->MyAuto(), Qt::Key_Right);
        QVERIFY(w->MyManual()->Value());
        QCOMPARE(persisted().Mode, QString("Manual"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->MyManual()));
        QTest::keyClick(w->MyManual(), Qt::Key_Left);
        QVERIFY(w->MyAuto()->Value());
        QCOMPARE(persisted().Mode, QString("Auto"));
        quit(w);
    }
};

QTEST_MAIN(TestWindow1Keyboard)
#include "tst_window1_keyboard.moc"
