// The version window: the running version and the button that starts the update check.
#pragma once

#include "platform/Controls.h"
#include "platform/Window.h"

class selfTest : public Window, public SingleInstance<selfTest> {
    Q_OBJECT
public:
    selfTest();

    void Layout();
    void CreateControls();

    Label* StaticText1() const { return StaticText1_; }
    Label* StaticText2() const { return StaticText2_; }
    PushButton* PushButton1() const { return PushButton1_; }

    void StaticText2_Open();
    void PushButton1_Action();

private:
    void CreateControls0();

    Label* StaticText1_ = nullptr;
    Label* StaticText2_ = nullptr;
    PushButton* PushButton1_ = nullptr;
};
