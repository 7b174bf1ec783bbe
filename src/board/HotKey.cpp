// The open handler's hot-key step: the listener and the system-wide ABORT key.
#include "board/MyEvents1.h"
#include "board/Window1.h"
#include "platform/GlobalHotKey.h"
#include "platform/Services.h"

void Window1::registerHotKey()
{
    MyEvents1_ = new class MyEvents1(this);
    MyEvents1_->Listen();
    p_ = new platform::GlobalHotKey(this);
    p_->AddKey(platform::KeyCodeA, platform::CommandKeyFlag | platform::OptionKeyFlag, platform::fourCharCode("MBSG"),
               0);
    if (p_->LastError() != 0)
        platform::messageBox(QStringLiteral("The Hotkey could not be registered!"));
}
