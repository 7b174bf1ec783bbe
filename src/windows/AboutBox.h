// The about box: product name, credits, version, and the ways to reach the maker.
#pragma once

#include "platform/Controls.h"
#include "platform/Window.h"

class AboutBox : public Window, public SingleInstance<AboutBox> {
    Q_OBJECT
public:
    AboutBox();

    void Layout();
    void CreateControls();

    PushButton* PushButton1() const { return PushButton1_; }
    Label* StaticText2() const { return StaticText2_; }
    Label* StaticText1() const { return StaticText1_; }
    Label* StaticText3() const { return StaticText3_; }
    Label* StaticText4() const { return StaticText4_; }
    PushButton* PushButton2() const { return PushButton2_; }

    void PushButton1_Action();
    void StaticText4_Open();
    void PushButton2_Action();

private:
    void CreateControls0();

    PushButton* PushButton1_ = nullptr;
    Label* StaticText2_ = nullptr;
    Label* StaticText1_ = nullptr;
    Label* StaticText3_ = nullptr;
    Label* StaticText4_ = nullptr;
    PushButton* PushButton2_ = nullptr;
};
