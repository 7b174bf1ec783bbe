// The log viewer: the series log in a five-column list. It owns no data; "Show Log" fills it.
#pragma once

#include "platform/Controls.h"
#include "platform/Window.h"

class ZTVLog : public Window, public SingleInstance<ZTVLog> {
    Q_OBJECT
public:
    ZTVLog();

    void Layout();
    void CreateControls();

    Listbox* LB1() const { return LB1_; }
    Label* Label1() const { return Label1_; }
    Label* Label2() const { return Label2_; }
    Label* Label3() const { return Label3_; }
    Label* Label4() const { return Label4_; }
    Label* Label5() const { return Label5_; }

    void AddMenuHandlers();
    void Event_Open() override;
    bool FilePrintLog_Action();

private:
    void CreateControls0();

    Listbox* LB1_ = nullptr;
    Label* Label1_ = nullptr;
    Label* Label2_ = nullptr;
    Label* Label3_ = nullptr;
    Label* Label4_ = nullptr;
    Label* Label5_ = nullptr;
};
