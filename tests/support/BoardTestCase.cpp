#include "support/BoardTestCase.h"

#include "board/RunState.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTest>

Window1* BoardTestCase::launch()
{
    persisted() = {};
    runState() = {};
    resetDirectives();
    Window1* w = Window1::get();
    w->BloomTimer()->setMode(Timer::Off);
    forgetSpeech();
    return w;
}

void BoardTestCase::quit(Window1* w)
{
    w->close();
    flushDeletes();
    QVERIFY(!Window1::existing());
}

void BoardTestCase::forgetSpeech()
{
    speaker->texts.clear();
    speaker->interrupts.clear();
}

void BoardTestCase::playUntilCallBackIsOpen(Window1* w, bool manual, int calls)
{
    if (manual) {
        w->MyManual()->setValue(true);
        for (int i = 0; i < calls; ++i)
            w->GetNewNumber_Action();
        w->Timer3_Action();
        return;
    }
    w->Slider1()->setValue(50);
    w->PauseContinue_Action(); // Start: the first number
    for (int i = 1; i < calls; ++i)
        w->Timer1_Action();
    if (!runState().GameOver)
        w->PauseContinue_Action(); // Pause
    w->Timer10_Action();
}

void BoardTestCase::addCallBackOpenRows()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("gameOver");
    QTest::newRow("auto, paused") << false << false;
    QTest::newRow("auto, game over") << false << true;
    QTest::newRow("manual") << true << false;
    QTest::newRow("manual, game over") << true << true;
}

BoardTestCase::CallBackOpen BoardTestCase::launchWithCallBackOpen()
{
    QFETCH(bool, manual);
    QFETCH(bool, gameOver);
    const CallBackOpen open{launch(), manual, gameOver, gameOver ? 37 : 5};
    playUntilCallBackIsOpen(open.w, manual, open.calls);
    return open;
}

void BoardTestCase::init()
{
    prefs = std::make_unique<TempPreferences>();
    speaker = std::make_unique<RecordingSpeaker>();
    services = std::make_unique<RecordedServices>();
}

void BoardTestCase::cleanup()
{
    delete Window1::existing();
    services.reset();
    speaker.reset();
    prefs.reset();
}
