#include "board/Window1.h"

// Still to come.
void Window1::loadLogData() {}
void Window1::saveLogData() {}
