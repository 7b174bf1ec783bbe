// The preferences window: games per series, prize to share and prize unit.
#pragma once

#include "platform/Controls.h"
#include "platform/InputControls.h"
#include "platform/Window.h"

class PrizeValidator;

class Preferences : public Window, public SingleInstance<Preferences> {
    Q_OBJECT
public:
    Preferences();

    void Layout();
    void CreateControls();

    TextField* TextField1() const { return TextField1_; }
    UpDownArrows* UpDownArrows1() const { return UpDownArrows1_; }
    Label* Label1() const { return Label1_; }
    Label* Label2() const { return Label2_; }
    TextField* TextField2() const { return TextField2_; }
    Label* Label3() const { return Label3_; }
    ComboBox* ComboBox1() const { return ComboBox1_; }
    Label* Label5() const { return Label5_; }

    void TextField1_Open();
    void TextField1_TextChange();
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();
    void ComboBox1_Open();
    void Event_Close() override;
    // Runs the controls' open events, then the window's own.
    void Event_Open() override;

    // Disables Games to Play and the prize unit once the series has begun, and drops a unit
    // chosen but not yet applied.
    void lockSeriesValues();

private:
    void CreateControls0();
    void openWindow();

    TextField* TextField1_ = nullptr;
    UpDownArrows* UpDownArrows1_ = nullptr;
    Label* Label1_ = nullptr;
    Label* Label2_ = nullptr;
    TextField* TextField2_ = nullptr;
    Label* Label3_ = nullptr;
    ComboBox* ComboBox1_ = nullptr;
    Label* Label5_ = nullptr;
    PrizeValidator* prizeValidator_ = nullptr;
};
