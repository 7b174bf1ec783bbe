// A key combination that reaches the program whichever application is in front, and the listeners
// that receive its presses. Keys and modifiers are given as the program defines them (virtual key
// codes and modifier flags of a Mac keyboard); on X11 Command is Control and Option is Alt.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

namespace platform {

// Modifier flags of a hot key.
constexpr int CommandKeyFlag = 256;
constexpr int ShiftKeyFlag = 512;
constexpr int OptionKeyFlag = 2048;
constexpr int ControlKeyFlag = 4096;

// The virtual key code of the A key.
constexpr int KeyCodeA = 0;

// Four characters as one 32-bit code, the first character in the highest byte.
constexpr std::uint32_t fourCharCode(const char (&text)[5])
{
    return (std::uint32_t(std::uint8_t(text[0])) << 24) | (std::uint32_t(std::uint8_t(text[1])) << 16)
        | (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3]));
}

// Errors of AddKey (LastError). A grab the X server refuses gives the server's error code instead,
// typically 10 (BadAccess) when another program holds the key.
constexpr int HotKeyNoX11 = -1;        // no X11 connection (offscreen, Wayland)
constexpr int HotKeyUnknownKey = -2;   // the key code or a modifier has no X11 counterpart
constexpr int HotKeyAlreadyAdded = -3; // this object already holds a key

// One system-wide hot key. It stays registered as long as the object lives.
class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject* parent = nullptr);
    ~GlobalHotKey() override;

    // Registers the key; its presses go to every listening HotKeyListener with the signature and
    // the identifier. LastError tells whether it worked.
    void AddKey(int keyCode, int modifiers, std::uint32_t signature, std::uint32_t identifier);
    // 0 after a successful AddKey, otherwise why it failed.
    int LastError() const { return lastError_; }

private:
    class Grab;
    std::unique_ptr<Grab> grab_;
    int lastError_ = 0;
};

// Receives the presses of the registered hot keys, on the main thread, once it listens.
class HotKeyListener : public QObject {
    Q_OBJECT
public:
    explicit HotKeyListener(QObject* parent = nullptr);
    ~HotKeyListener() override;

    // Starts the delivery of hot-key presses to this listener.
    void Listen();
    bool listening() const { return listening_; }

    // A registered hot key was pressed.
    virtual void Event_HotKeyPressed(std::int32_t signature, std::int32_t identifier) = 0;

    // Delivers one press to every listening listener, as a press of a registered key does.
    static void raiseHotKeyPressed(std::uint32_t signature, std::uint32_t identifier);

private:
    bool listening_ = false;
};

} // namespace platform
