#include "board/Window1.h"

// Still to come.
void Window1::CallBack_Action() {}
void Window1::DelayTimer_Action() {}
void Window1::Slider2_ValueChanged() {}
