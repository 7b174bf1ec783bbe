#include "board/Window1.h"

// Still to come.
void Window1::registerHotKey() {}
