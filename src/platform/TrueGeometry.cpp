#include "platform/TrueGeometry.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {

namespace {

// How long the window's geometry must stay unchanged before the server is asked: a window
// manager that does answer a request has answered by then, so its answer is not undone.
constexpr int QuietMs = 250;
// Telling the toolkit the truth should take once; should it never agree, it is not told forever.
constexpr int MostTellings = 3;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Native pixels to the toolkit's units, rounded up: a frame is better counted too wide.
int toUnits(uint32_t pixels, qreal ratio) { return int(std::ceil(pixels / ratio - 1e-9)); }

// Sends the window a configure notice with the given geometry (server pixels, root coordinates).
void notify(xcb_connection_t* c, xcb_window_t id, const QRect& geometry)
{
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = id;
    notice.window = id;
    notice.above_sibling = XCB_WINDOW_NONE;
    notice.x = static_cast<int16_t>(geometry.x());
    notice.y = static_cast<int16_t>(geometry.y());
    notice.width = static_cast<uint16_t>(geometry.width());
    notice.height = static_cast<uint16_t>(geometry.height());
    char event[32] = {}; // every event goes on the wire as 32 bytes
    static_assert(sizeof notice <= sizeof event);
    std::memcpy(event, &notice, sizeof notice);
    xcb_send_event(c, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
}

class TrueGeometryWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TrueGeometryWatch(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        quiet_.setSingleShot(true);
        quiet_.setInterval(QuietMs);
        connect(&quiet_, &QTimer::timeout, this, &TrueGeometryWatch::check);
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TrueGeometryWatch() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                quiet_.start();
                break;
            default:
                break;
            }
        }
        return false;
    }

    // The first of the two notices has been taken: the second, the truth, follows it.
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (!pending_ || event->response_type != (XCB_CONFIGURE_NOTIFY | 0x80))
            return false;
        const auto* notice = static_cast<const xcb_configure_notify_event_t*>(message);
        if (notice->window == pending_->window
            && QRect(notice->x, notice->y, notice->width, notice->height) == pending_->first) {
            notify(pending_->connection, pending_->window, pending_->truth);
            xcb_flush(pending_->connection);
            pending_.reset();
        }
        return false;
    }

private:
    void check()
    {
        pending_.reset();
        xcb_connection_t* c = x11Connection();
        if (!c || !window_ || !window_->isVisible() || !window_->internalWinId())
            return;
        const auto id = static_cast<xcb_window_t>(window_->internalWinId());
        const xcb_window_t root = rootOf(c, id);
        if (root == XCB_WINDOW_NONE)
            return;
        const auto geometryCookie = xcb_get_geometry(c, id);
        const auto placeCookie = xcb_translate_coordinates(c, id, root, 0, 0);
        const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
        const Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(c, placeCookie, nullptr));
        if (!geometry || !place)
            return;
        const QRect truth(place->dst_x, place->dst_y, geometry->width, geometry->height);

        // What the toolkit believes, in the server's pixels: the window's own idea, by which its
        // controls are laid out, and its native window's, by which its menus are placed. The two
        // part when a request is dropped on the way (as for a window the manager holds maximized).
        const QWindow* handle = window_->windowHandle();
        const qreal ratio = handle ? handle->devicePixelRatio() : 1.0;
        const auto native = [ratio](const QRect& r) {
            const auto n = [ratio](int v) { return int(std::lround(v * ratio)); };
            return QRect(n(r.x()), n(r.y()), n(r.width()), n(r.height()));
        };
        const QRect widget = native(window_->geometry());
        const QRect platform = handle ? native(handle->geometry()) : widget;
        // Rounding to the toolkit's units may move an edge by less than one unit.
        const int slack = int(std::ceil(ratio)) - 1;
        const auto near = [slack, &truth](const QRect& r) {
            const auto close = [slack](int a, int b) { return std::abs(a - b) <= slack; };
            return close(r.left(), truth.left()) && close(r.top(), truth.top()) && close(r.right(), truth.right())
                && close(r.bottom(), truth.bottom());
        };
        if (near(widget) && near(platform)) {
            tellings_ = 0;
            return;
        }
        if (++tellings_ > MostTellings)
            return;
        const QRect believed = near(widget) ? platform : widget;

        // A window manager tells a client where it is with a configure notice sent to the
        // window, in root coordinates, and the toolkit takes one from here the same way. But it
        // passes a notice on only when it differs from the last one it had, which is the truth
        // already when the manager has been silent since; and of two notices waiting at once it
        // reads only the later. So first what it believes, and once it has taken that, the truth.
        pending_ = Pending{c, id, believed, truth};
        notify(c, id, believed);
        xcb_flush(c);
        // Looked at again later, should the first notice be lost among others.
        quiet_.start();
    }

    struct Pending {
        xcb_connection_t* connection;
        xcb_window_t window;
        QRect first;
        QRect truth;
    };
    QPointer<QWidget> window_;
    QTimer quiet_;
    std::optional<Pending> pending_;
    int tellings_ = 0;
};

} // namespace

void requestFrameExtents(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

QMargins frameExtents(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->internalWinId())
        return {};
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return {};
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    uint32_t widths[4]; // left, right, top, bottom
    std::memcpy(widths, xcb_get_property_value(reply.get()), sizeof widths);
    const qreal ratio = window->devicePixelRatioF();
    return {toUnits(widths[0], ratio), toUnits(widths[2], ratio), toUnits(widths[1], ratio), toUnits(widths[3], ratio)};
}

void followTrueGeometry(QWidget* window)
{
    if (window && x11Connection())
        new TrueGeometryWatch(window);
}

} // namespace platform
