// The main window: the caller board the host projects for the players.
#pragma once

#include "platform/ControlScaler.h"
#include "platform/Controls.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <array>

class QAction;
class MyEvents1;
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
    Label* Label11() const { return Label11_; }
    Timer* Timer1() const { return Timer1_; }
    PushButton* GetNewNumber() const { return GetNewNumber_; }
    Timer* Timer5() const { return Timer5_; }
    Timer* Timer3() const { return Timer3_; }
    Timer* DelayTimer() const { return DelayTimer_; }
    Slider* Slider2() const { return Slider2_; }
    Timer* Timer9() const { return Timer9_; }
    Timer* Timer10() const { return Timer10_; }
    // The cell of number n has index n - 1.
    class Digit* Digit(int index) const { return Digit_.at(static_cast<std::size_t>(index)); }
    Timer* Timer11() const { return Timer11_; }
    Rectangle* Rectangle1() const { return Rectangle1_; }
    Label* StaticText16() const { return StaticText16_; }
    GroupBox* GroupBox1() const { return GroupBox1_; }
    RadioButton* MyManual() const { return MyManual_; }
    RadioButton* MyAuto() const { return MyAuto_; }
    PushButton* PauseContinue() const { return PauseContinue_; }
    Rectangle* Rectangle2() const { return Rectangle2_; }
    Label* ThisGameLabel() const { return ThisGameLabel_; }
    PushButton* Test() const { return Test_; }
    PushButton* CallBack() const { return CallBack_; }
    Slider* Slider1() const { return Slider1_; }
    Label* StaticText8() const { return StaticText8_; }
    Label* StaticText9() const { return StaticText9_; }
    Label* StaticText10() const { return StaticText10_; }
    Label* Speed() const { return Speed_; }
    Label* Label1() const { return Label1_; }
    Rectangle* Rectangle7() const { return Rectangle7_; }
    Label* ThisCall1() const { return ThisCall1_; }
    Label* Label3() const { return Label3_; }
    Rectangle* Rectangle8() const { return Rectangle8_; }
    Label* ThisCall2() const { return ThisCall2_; }
    Label* Label4() const { return Label4_; }
    Label* Label5() const { return Label5_; }
    Label* Label6() const { return Label6_; }
    PushButton* ZTVSchedule() const { return ZTVSchedule_; }
    Listbox* GameSchedule() const { return GameSchedule_; }
    Label* Label2() const { return Label2_; }
    Rectangle* Rectangle3() const { return Rectangle3_; }
    Label* ThisCall3() const { return ThisCall3_; }
    Listbox* LB1() const { return LB1_; }
    ControlScaler* RubberViews1() const { return RubberViews1_; }
    Timer* BloomTimer() const { return BloomTimer_; }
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
    // The close's saves: the board and the settings, and a log that could not be written before.
    // False when the host chose to quit with something left unsaved.
    bool saveAtClose();
    void transferData();
    // Creates the hot-key listener and registers the system-wide abort key (open handler step).
    void registerHotKey();
    // Ends a running board test at once (the hot key and the close handler).
    void stopTest();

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
    // The log table holds rows that the log file lacks: the close writes them.
    bool logUnsaved_ = false;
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
