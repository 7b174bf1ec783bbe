#include "board/Window1.h"

// Still to come.
void Window1::GetNumber() {}
void Window1::Timer1_Action() {}
void Window1::GetNewNumber_Action() {}
void Window1::Timer3_Action() {}
void Window1::Timer9_Action() {}
void Window1::Timer10_Action() {}
void Window1::PauseContinue_Action() {}
void Window1::MyManual_Action() {}
void Window1::MyAuto_Action() {}
void Window1::Slider1_ValueChanged() {}
