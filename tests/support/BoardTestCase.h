// The base of the main window's test classes: each test gets a temporary Preferences folder with
// speech, message boxes and event-loop holds recorded, and launches the window as the program would.
#pragma once

#include "support/TestSupport.h"

#include <QObject>
#include <memory>

class Window1;

class BoardTestCase : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<TempPreferences> prefs;
    std::unique_ptr<RecordingSpeaker> speaker;
    std::unique_ptr<RecordedServices> services;

    // A launch: fresh values, the window built and opened; its enlargement to the screen is
    // stopped so that it cannot come in between.
    Window1* launch();
    // Closing the window saves the series; the window is gone afterwards.
    void quit(Window1* w);
    void forgetSpeech();
    // Plays `calls` numbers of a fresh 2-game series and leaves Call Back available: in Manual mode
    // after the lock-out, in Auto mode at the slider's middle speed, paused unless the calls reach
    // the game's quota (37).
    void playUntilCallBackIsOpen(Window1* w, bool manual, int calls);

    // The four states in which Call Back is open, as rows of the columns "manual" and "gameOver":
    // Auto after a pause or at the end of the game's quota (37 of a 2-game series), Manual after
    // five calls or at the end of the quota.
    static void addCallBackOpenRows();
    struct CallBackOpen {
        Window1* w;
        bool manual;
        bool gameOver;
        int calls;
    };
    // Launches and plays into the state of the current row of addCallBackOpenRows().
    CallBackOpen launchWithCallBackOpen();

private slots:
    void init();
    void cleanup();
};
