#include "board/Window1.h"

// Still to come.
void Window1::Test_Action() {}
void Window1::Timer5_Action() {}
void Window1::GetTest() {}
