// The main window's life: opening, placing, enlarging, resizing and closing.
#include "board/Window1.h"

#include "app/App.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

void Window1::Event_Open()
{
    RubberViews1()->CenterWindow(this);
    RubberViews1()->Init(this, 0, 0);
}

void Window1::Initialize() {}

void Window1::UpdateFont() {}

void Window1::Timer11_Action()
{
    setTop(StartTop);
    setLeft(StartLeft);
    show();
}

void Window1::BloomTimer_Action()
{
    showMaximized();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int d = Top() - Bounds().top();
    setTop(area.top() + d);
    setLeft(area.left());
    setWidth(area.width());
    setHeight(area.height() - d);
}

void Window1::Event_Resizing() { RubberViews1()->SizAll(this, false, false); }

void Window1::Event_Resized()
{
    RubberViews1()->SizAll(this, false, false);
    PauseContinue()->resize(Test()->width(), Test()->height());
    GetNewNumber()->resize(GetNewNumber()->width(), Test()->height());
}

void Window1::Event_Close() { QCoreApplication::quit(); }
