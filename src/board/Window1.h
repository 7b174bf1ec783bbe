// The main window: the caller board the host projects for the players.
#pragma once

#include "platform/ControlScaler.h"
#include "platform/Controls.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <array>

class QAction;
class MyEvents1;
struct SeriesEndLeft;
namespace platform {
class GlobalHotKey;
}

// The automatic calling period for a speed slider value: 15 s at 0 down to 5 s at 100.
int periodFor(int sliderValue);
// A period as the speed label shows it: whole seconds, the fraction dropped, and " Sec".
QString secondsText(int periodMs);

class Window1 : public Window, public SingleInstance<Window1> {
    Q_OBJECT
public:
    // A board cell: the program's label, placed in the board's control array.
    class Digit : public Label {
    public:
        Digit(QWidget* parent, int index);
        int Index() const { return index_; }

    private:
        int index_;
    };

    Window1();
    ~Window1() override;

    // Form construction.
    void Layout();
    void CreateControls();

    // Controls, in the order they are created.
    // Label11: the board title "Called Numbers", as wide as the board's 15 columns.
    Label* Label11() const { return Label11_; }
    // Timer1: the Auto mode calling tick, repeating every 15000 - 100 x Slider1 ms.
    Timer* Timer1() const { return Timer1_; }
    // GetNewNumber: "Get Number", calls one number in Manual mode; lies in PauseContinue's place.
    PushButton* GetNewNumber() const { return GetNewNumber_; }
    // Timer5: lights the next number of a board test, once a second.
    Timer* Timer5() const { return Timer5_; }
    // Timer3: 3 s after a manual call gives "Call Back" back, and "Get Number" unless the game is over.
    Timer* Timer3() const { return Timer3_; }
    // DelayTimer: Call Back reads the next number, every CalledRate seconds.
    Timer* DelayTimer() const { return DelayTimer_; }
    // Slider2: Call Back's pace, 2 to 15 s a number (CalledRate); shown in Slider1's place while it reads.
    Slider* Slider2() const { return Slider2_; }
    // Timer9: hides the billboard 2 s after a call; the winning number stays up.
    Timer* Timer9() const { return Timer9_; }
    // Timer10: gives Continue (unless the game is over) and "Call Back" back 3 s after a pause or a game's end.
    Timer* Timer10() const { return Timer10_; }
    // Digit: the 75 board cells, number n at index n - 1: a gray bullet until called, then the number.
    class Digit* Digit(int index) const { return Digit_.at(static_cast<std::size_t>(index)); }
    // Timer11: moves the window from off screen to its home position and shows it, 100 ms after start-up.
    Timer* Timer11() const { return Timer11_; }
    // Rectangle1: the billboard's white backdrop, shown and hidden with Banner.
    Rectangle* Rectangle1() const { return Rectangle1_; }
    // StaticText16: an empty label on the billboard's backdrop; nothing uses it.
    Label* StaticText16() const { return StaticText16_; }
    // GroupBox1: holds the Auto/Manual choice; disabled once calling begins: the mode cannot change in a game.
    GroupBox* GroupBox1() const { return GroupBox1_; }
    // MyManual: Manual mode, the host calls each number with "Get Number".
    RadioButton* MyManual() const { return MyManual_; }
    // MyAuto: Auto mode, Timer1 calls at Slider1's pace.
    RadioButton* MyAuto() const { return MyAuto_; }
    // PauseContinue: Start, Pause and Continue of Auto calling; its caption is the state.
    PushButton* PauseContinue() const { return PauseContinue_; }
    // Rectangle2: the white panel behind ThisGameLabel.
    Rectangle* Rectangle2() const { return Rectangle2_; }
    // ThisGameLabel: the number of the current game.
    Label* ThisGameLabel() const { return ThisGameLabel_; }
    // Test: starts the board test; offered only before the first call of a series.
    PushButton* Test() const { return Test_; }
    // CallBack: "Call Back" reads the called numbers aloud, with Shift the uncalled ones.
    PushButton* CallBack() const { return CallBack_; }
    // Slider1: Auto calling speed, 0 to 100 (NormalRate): 15 s a number at 0, 5 s at 100.
    Slider* Slider1() const { return Slider1_; }
    // StaticText8: the left end of the slider: "Slow", or "Fast" while Call Back's pace slider shows.
    Label* StaticText8() const { return StaticText8_; }
    // StaticText9: the right end of the slider: "Fast", or "Slow" while Call Back's pace slider shows.
    Label* StaticText9() const { return StaticText9_; }
    // StaticText10: the caption "Calling Speed" above Speed.
    Label* StaticText10() const { return StaticText10_; }
    // Speed: the shown slider's period in seconds ("10 Sec"); empty in Manual mode.
    Label* Speed() const { return Speed_; }
    // Label1: the caption "This Game" above ThisGameLabel.
    Label* Label1() const { return Label1_; }
    // Rectangle7: the white panel behind ThisCall1.
    Rectangle* Rectangle7() const { return Rectangle7_; }
    // ThisCall1: the prize to share with its unit (PrizeUnit + PrizeToShare).
    Label* ThisCall1() const { return ThisCall1_; }
    // Label3: the caption "Prize to Share" above ThisCall1.
    Label* Label3() const { return Label3_; }
    // Rectangle8: the white panel behind ThisCall2.
    Rectangle* Rectangle8() const { return Rectangle8_; }
    // ThisCall2: the number of games in the series (GamesToPlay).
    Label* ThisCall2() const { return ThisCall2_; }
    // Label4: the caption "Games to Play" above ThisCall2.
    Label* Label4() const { return Label4_; }
    // Label5: the caption "Game Series: " before Label6.
    Label* Label5() const { return Label5_; }
    // Label6: the game series number.
    Label* Label6() const { return Label6_; }
    // ZTVSchedule: off the window's left edge, only code presses it: shows each schedule row's sum.
    PushButton* ZTVSchedule() const { return ZTVSchedule_; }
    // GameSchedule: hidden, the schedule table: row N holds the counts of the N games of a series.
    Listbox* GameSchedule() const { return GameSchedule_; }
    // Label2: the caption "Numbers Called" above ThisCall3.
    Label* Label2() const { return Label2_; }
    // Rectangle3: the white panel behind ThisCall3.
    Rectangle* Rectangle3() const { return Rectangle3_; }
    // ThisCall3: the numbers called so far in the series (NumbersCalled).
    Label* ThisCall3() const { return ThisCall3_; }
    // LB1: off the window's left edge, the series log: a row per finished series, printed and shown by the log viewer.
    Listbox* LB1() const { return LB1_; }
    // RubberViews1: rescales every control with the window.
    ControlScaler* RubberViews1() const { return RubberViews1_; }
    // BloomTimer: enlarges the window to the screen's available area, once, 1 s after it is built.
    Timer* BloomTimer() const { return BloomTimer_; }
    // Banner: the billboard, the number just called, large over the board.
    Label* Banner() const { return Banner_; }

    // Control event handlers.
    void Timer1_Action();
    void GetNewNumber_Action();
    void Timer5_Action();
    void Timer3_Action();
    void DelayTimer_Action();
    void Slider2_ValueChanged();
    void Timer9_Action();
    void Timer10_Action();
    void Timer11_Action();
    void MyManual_Action();
    void MyAuto_Action();
    void PauseContinue_Action();
    void Test_Action();
    void CallBack_Action();
    void Slider1_ValueChanged();
    void ZTVSchedule_Action();
    void BloomTimer_Action();

    // Items of the menu bar, found by name.
    QAction* menuItem(const QString& name) const;

    // The window's events and methods.
    void Event_Open() override;
    void Event_Close() override;
    void Event_Resizing() override;
    void Event_Resized() override;
    void Initialize();
    void GetTest();
    void GetNumber();
    void UpdateFont();
    // Puts the saved board on the cells and restores the draw order; false, leaving the board as
    // it is, when the saved board cannot be read.
    bool loadArrays();
    void saveArrays();
    void countDots();
    void loadLogData();
    // False, with the reason, when the log file could not be written.
    bool saveLogData(QString* reason = nullptr);
    // The end of a series: its log row and its roll-over go to disk at once, or the host is told.
    void saveSeriesEnd();
    // At launch, after the settings and the log are read: keeps in memory what the end of an
    // earlier series could still not write (finishSeriesEndFiles), and tells the host.
    void keepSeriesEndLeft(const SeriesEndLeft& left);
    // The close's saves: the board and the settings, and a log that could not be written before.
    // False when the host chose to quit with something left unsaved.
    bool saveAtClose();
    // The side file of a series end with these settings and the rows the log lacks; false, with
    // the reason, when it cannot be written. And its removal once both files hold it.
    bool writeSideFile(const QString& settings, QString* reason);
    void removeSideFile();
    void transferData();
    // Bounds the window's size and minimum by the main screen's available area, less the frame
    // that the window manager gives or has announced.
    void fitIntoAvailableArea();
    // Creates the hot-key listener and registers the system-wide abort key (open handler step).
    void registerHotKey();
    // Ends a running board test at once (the hot key and the close handler).
    void stopTest();

    // The controls of a calling mode, put back when the mode is chosen and when a Call Back ends
    // or is stopped.
    // Manual: "Get Number" shown in Start's place as the default button; the speed slider and
    // Speed disabled, Speed empty.
    void showManualControls();
    // Auto: the speed slider shown and enabled in place of Call Back's pace slider, "Slow" at its
    // left and "Fast" at its right.
    void showCallingSlider();
    // Auto: Timer1's period from the speed slider, in whole seconds in SecondsPerCall and Speed.
    void showCallingSpeed();

    // The hot-key listener and the hot key, kept for the life of the window.
    class MyEvents1* MyEvents1() const { return MyEvents1_; }
    platform::GlobalHotKey* p() const { return p_; }

signals:
    // A number of the series has just been counted in NumbersCalled.
    void NumberCounted();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The open handler has run to its end. Until then the window is neither shown nor closed:
    // the enlargement and a close that come meanwhile wait for it.
    bool opened_ = false;
    bool bloomWaiting_ = false;
    // The close handler has begun: further close requests have nothing left to do.
    bool closing_ = false;
    // The first this many rows of the log table are in the log file; the close writes the rest.
    int loggedRows_ = 0;
    // The side file of a series end (SeriesEndFile.h) is on disk: removed once all is written.
    bool seriesEndFileOnDisk_ = false;
    // A series end could not write its side file, and so wrote nothing: the close begins with it.
    bool seriesEndUnsaved_ = false;
    Label* Label11_ = nullptr;
    Timer* Timer1_ = nullptr;
    PushButton* GetNewNumber_ = nullptr;
    Timer* Timer5_ = nullptr;
    Timer* Timer3_ = nullptr;
    Timer* DelayTimer_ = nullptr;
    Slider* Slider2_ = nullptr;
    Timer* Timer9_ = nullptr;
    Timer* Timer10_ = nullptr;
    std::array<class Digit*, 75> Digit_{};
    Timer* Timer11_ = nullptr;
    Rectangle* Rectangle1_ = nullptr;
    Label* StaticText16_ = nullptr;
    GroupBox* GroupBox1_ = nullptr;
    RadioButton* MyManual_ = nullptr;
    RadioButton* MyAuto_ = nullptr;
    PushButton* PauseContinue_ = nullptr;
    Rectangle* Rectangle2_ = nullptr;
    Label* ThisGameLabel_ = nullptr;
    PushButton* Test_ = nullptr;
    PushButton* CallBack_ = nullptr;
    Slider* Slider1_ = nullptr;
    Label* StaticText8_ = nullptr;
    Label* StaticText9_ = nullptr;
    Label* StaticText10_ = nullptr;
    Label* Speed_ = nullptr;
    Label* Label1_ = nullptr;
    Rectangle* Rectangle7_ = nullptr;
    Label* ThisCall1_ = nullptr;
    Label* Label3_ = nullptr;
    Rectangle* Rectangle8_ = nullptr;
    Label* ThisCall2_ = nullptr;
    Label* Label4_ = nullptr;
    Label* Label5_ = nullptr;
    Label* Label6_ = nullptr;
    PushButton* ZTVSchedule_ = nullptr;
    Listbox* GameSchedule_ = nullptr;
    Label* Label2_ = nullptr;
    Rectangle* Rectangle3_ = nullptr;
    Label* ThisCall3_ = nullptr;
    Listbox* LB1_ = nullptr;
    ControlScaler* RubberViews1_ = nullptr;
    Timer* BloomTimer_ = nullptr;
    Label* Banner_ = nullptr;
    class MyEvents1* MyEvents1_ = nullptr; // owned by the window
    platform::GlobalHotKey* p_ = nullptr;  // owned by the window
};
