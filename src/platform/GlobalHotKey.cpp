/*
 * Registers one system-wide key combination on X11 and passes its presses to listeners. AddKey
 * turns the virtual key and modifier flags into X11 terms, finds a key code that produces the key
 * symbol, and has a Grab take a passive grab of it on every root window. The Grab also installs
 * itself as a native event filter: it spots the matching press and posts a queued call to
 * raiseHotKeyPressed. That call reaches every HotKeyListener that has called Listen and still
 * exists, through one process-wide list. Each GlobalHotKey holds at most one grab, and lastError_
 * reports how the last AddKey went.
 */
#include "platform/GlobalHotKey.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr xcb_keysym_t keysymA = 0x0061;
constexpr xcb_keysym_t keysymNumLock = 0xff7f;

// The X11 key symbol of a virtual key code; 0 when the program has no use for that key.
xcb_keysym_t keysymForKeyCode(int keyCode) { return keyCode == KeyCodeA ? keysymA : 0; }

// The X11 modifier mask for the hot key's modifier flags, or -1 when a flag has no counterpart.
int x11Modifiers(int flags)
{
    int mask = 0;
    const std::pair<int, int> map[] = {
        {CommandKeyFlag, XCB_MOD_MASK_CONTROL},
        {OptionKeyFlag, XCB_MOD_MASK_1},
        {ShiftKeyFlag, XCB_MOD_MASK_SHIFT},
        {ControlKeyFlag, XCB_MOD_MASK_4},
    };
    for (const auto& [flag, x11] : map) {
        if (flags & flag) {
            mask |= x11;
            flags &= ~flag;
        }
    }
    // Each matched flag is cleared, so any bit left over has no X11 counterpart. Command|Shift
    // gives CONTROL|SHIFT, while any unmapped bit gives -1.
    return flags == 0 ? mask : -1;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

// Every key code that produces one of the key symbols, in keycode order.
std::vector<xcb_keycode_t> keycodesFor(xcb_connection_t* c, xcb_keysym_t keysym)
{
    std::vector<xcb_keycode_t> found;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
    if (!reply || reply->keysyms_per_keycode == 0)
        return found;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perCode = reply->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    // The reply lists perCode symbols per key code, so entry i*perCode+j is symbol j of key code
    // min_keycode+i. The break records each key code once, even when it produces the symbol in
    // several columns.
    for (int i = 0; i * perCode < total; ++i) {
        for (int j = 0; j < perCode && i * perCode + j < total; ++j) {
            if (syms[i * perCode + j] == keysym) {
                found.push_back(static_cast<xcb_keycode_t>(setup->min_keycode + i));
                break;
            }
        }
    }
    return found;
}

// The modifier that Num Lock sets on this server (usually Mod2).
uint16_t numLockMask(xcb_connection_t* c)
{
    const std::vector<xcb_keycode_t> numLock = keycodesFor(c, keysymNumLock);
    Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    // Falls back to Mod2 when the server gives no mapping or no key produces Num Lock.
    if (!reply || numLock.empty())
        return XCB_MOD_MASK_2;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // The modifier map has eight rows (Shift, Lock, Control, Mod1 to Mod5), each
    // keycodes_per_modifier wide, where 0 marks an unused entry. The row that holds a Num Lock key
    // gives the bit: row 4 gives 1 << 4, which is Mod2.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t code = codes[modifier * perModifier + k];
            for (xcb_keycode_t wanted : numLock) {
                if (code != 0 && code == wanted)
                    return static_cast<uint16_t>(1u << modifier);
            }
        }
    }
    return XCB_MOD_MASK_2;
}

std::vector<HotKeyListener*>& listeners()
{
    // One list shared by the whole process: listeners join it in Listen and leave it in their
    // destructor.
    static std::vector<HotKeyListener*> list;
    return list;
}

} // namespace

// The passive grabs of one key on every root window, and the filter that recognises its presses.
class GlobalHotKey::Grab : public QAbstractNativeEventFilter {
public:
    Grab(xcb_connection_t* c, std::uint32_t signature, std::uint32_t identifier)
        : c_(c)
        , signature_(signature)
        , identifier_(identifier)
    {
    }

    ~Grab() override
    {
        if (QCoreApplication* app = QCoreApplication::instance(); app && filtering_)
            app->removeNativeEventFilter(this);
        ungrab();
    }

    // Grabs the key with and without Caps Lock and Num Lock; 0 or the server's error code.
    int grab(xcb_keycode_t keycode, uint16_t modifiers)
    {
        keycode_ = keycode;
        modifiers_ = modifiers;
        // An X11 grab matches the exact modifier state, and Caps Lock and Num Lock show up as
        // modifier bits. So each lock combination needs its own grab, and these bits are masked
        // out again when a press is checked.
        ignored_ = static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLockMask(c_));
        // There are four variants: no lock, Caps, Num, and both. If Num Lock is mapped to the Lock
        // bit itself, variants coincide, and the duplicate check below skips the repeats.
        const uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, static_cast<uint16_t>(ignored_ & ~XCB_MOD_MASK_LOCK), ignored_};
        std::vector<xcb_void_cookie_t> cookies;
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_)); it.rem; xcb_screen_next(&it)) {
            roots_.push_back(it.data->root);
            for (uint16_t lock : locks) {
                const uint16_t mods = static_cast<uint16_t>(modifiers | lock);
                if (std::find(combos_.begin(), combos_.end(), std::pair(it.data->root, mods)) != combos_.end())
                    continue;
                combos_.emplace_back(it.data->root, mods);
                cookies.push_back(xcb_grab_key_checked(c_, 0, it.data->root, mods, keycode, XCB_GRAB_MODE_ASYNC,
                                                       XCB_GRAB_MODE_ASYNC));
            }
        }
        int error = 0;
        // Every cookie is checked, so each reply is taken and freed, but only the first error code
        // is kept.
        for (const xcb_void_cookie_t& cookie : cookies) {
            Reply<xcb_generic_error_t> reply(xcb_request_check(c_, cookie));
            if (reply && error == 0)
                error = reply->error_code;
        }
        if (error != 0) {
            // A partial grab is undone, so the key ends up grabbed either in all combinations or
            // in none.
            ungrab();
            return error;
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        filtering_ = true;
        return 0;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks events sent by another client; masking it lets those
        // presses count too.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        const uint16_t allModifiers = 0xff;
        // With the lock bits dropped, a press matches whether Caps Lock or Num Lock is on, but the
        // remaining modifiers must equal the grabbed ones exactly.
        const uint16_t held = static_cast<uint16_t>(key->state & allModifiers & ~ignored_);
        if (key->detail != keycode_ || held != modifiers_
            || std::find(roots_.begin(), roots_.end(), key->root) == roots_.end())
            return false;
        // Delivered as an ordinary posted event, outside the toolkit's own event reading.
        const std::uint32_t signature = signature_;
        const std::uint32_t identifier = identifier_;
        // The values are copied into the lambda, so the queued call does not depend on this Grab
        // still existing when it runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [signature, identifier] { HotKeyListener::raiseHotKeyPressed(signature, identifier); },
            Qt::QueuedConnection);
        // Returning true consumes the press, so no widget receives it as well.
        return true;
    }

private:
    void ungrab()
    {
        for (const auto& [root, mods] : combos_)
            xcb_ungrab_key(c_, keycode_, root, mods);
        if (!combos_.empty())
            xcb_flush(c_);
        combos_.clear();
    }

    xcb_connection_t* c_;
    std::uint32_t signature_;
    std::uint32_t identifier_;
    xcb_keycode_t keycode_ = 0;
    uint16_t modifiers_ = 0;
    uint16_t ignored_ = 0;
    std::vector<xcb_window_t> roots_;
    std::vector<std::pair<xcb_window_t, uint16_t>> combos_;
    bool filtering_ = false;
};

GlobalHotKey::GlobalHotKey(QObject* parent)
    : QObject(parent)
{
}

GlobalHotKey::~GlobalHotKey() = default;

void GlobalHotKey::AddKey(int keyCode, int modifiers, std::uint32_t signature, std::uint32_t identifier)
{
    // A second AddKey is refused and does not replace the existing grab.
    if (grab_) {
        lastError_ = HotKeyAlreadyAdded;
        return;
    }
    const xcb_keysym_t keysym = keysymForKeyCode(keyCode);
    const int mask = x11Modifiers(modifiers);
    if (keysym == 0 || mask < 0) {
        lastError_ = HotKeyUnknownKey;
        return;
    }
    // Without a GUI application, or on a platform other than X11, c stays null.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        lastError_ = HotKeyNoX11;
        return;
    }
    const std::vector<xcb_keycode_t> keycodes = keycodesFor(c, keysym);
    if (keycodes.empty()) {
        lastError_ = HotKeyUnknownKey;
        return;
    }
    auto grab = std::make_unique<Grab>(c, signature, identifier);
    // Only the first key code found is grabbed. The Grab is kept only when the server accepted
    // every grab; otherwise it is dropped here, and since it has already ungrabbed and never
    // installed its filter, its destructor has nothing to undo.
    lastError_ = grab->grab(keycodes.front(), static_cast<uint16_t>(mask));
    if (lastError_ == 0)
        grab_ = std::move(grab);
}

HotKeyListener::HotKeyListener(QObject* parent)
    : QObject(parent)
{
}

HotKeyListener::~HotKeyListener()
{
    auto& list = listeners();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void HotKeyListener::Listen()
{
    // This guard keeps a listener from entering the list twice and so being called twice per
    // press.
    if (listening_)
        return;
    listening_ = true;
    listeners().push_back(this);
}

void HotKeyListener::raiseHotKeyPressed(std::uint32_t signature, std::uint32_t identifier)
{
    // A copy: a handler may create or destroy listeners.
    const std::vector<HotKeyListener*> current = listeners();
    for (HotKeyListener* listener : current) {
        const auto& live = listeners();
        // A listener destroyed by an earlier handler in this loop has already left the list, so it
        // is skipped.
        if (std::find(live.begin(), live.end(), listener) != live.end())
            listener->Event_HotKeyPressed(static_cast<std::int32_t>(signature), static_cast<std::int32_t>(identifier));
    }
}

} // namespace platform
