#include "app/App.h"

// Series log printout: still to come.
void App::printLog() {}
