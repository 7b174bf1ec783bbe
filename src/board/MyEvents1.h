// The listener of the ABORT hot key: stops a running board test or Call Back of the main window.
#pragma once

#include "platform/GlobalHotKey.h"

class MyEvents1 : public platform::HotKeyListener {
    Q_OBJECT
public:
    using HotKeyListener::HotKeyListener;
    // The arguments are not looked at: the program registers no other hot key.
    void Event_HotKeyPressed(std::int32_t signature, std::int32_t identifier) override;
};
