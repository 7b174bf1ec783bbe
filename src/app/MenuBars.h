// The program's three menu bars, each built once and kept for the whole run.
#pragma once

#include "platform/MenuBar.h"

// The application's and the main window's bar.
class MenuBar1 : public MenuBar {
    Q_OBJECT
public:
    static MenuBar1* get();
    virtual void Untitled0();
    virtual void Untitled1();
    virtual void Untitled2();
    virtual void Untitled3();
    virtual void Untitled4();
    virtual void Untitled5();
    virtual void Untitled6();

private:
    MenuBar1();
};

// The help window's bar.
class MenuBar2 : public MenuBar {
    Q_OBJECT
public:
    static MenuBar2* get();
    virtual void Untitled0();
    virtual void Untitled1();

private:
    MenuBar2();
};

// The log window's bar.
class MenuBar3 : public MenuBar {
    Q_OBJECT
public:
    static MenuBar3* get();
    virtual void Untitled0();
    virtual void Untitled1();

private:
    MenuBar3();
};
