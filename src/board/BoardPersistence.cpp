#include "board/Window1.h"

// Still to come.
void Window1::loadArrays() {}
void Window1::saveArrays() {}
void Window1::countDots() {}
