// Small X11 helpers for the end-to-end checks.
//   x11_probe window TITLE  maps a window of another program, gives it the input focus, prints its
//                           id and stays until killed
//   x11_probe grab          holds Ctrl+Alt+A on the root window (as another program may), prints
//                           "grabbed" and stays until killed; exits 1 when the key is taken
//   x11_probe dark X Y W H  prints how many screen pixels of the rectangle are near black
//   x11_probe asked WINDOW  prints the place and size the window last asked for (its size
//                           hints): "X Y W H"
//   x11_probe frame WINDOW  prints the window's frame on the screen, as its window manager
//                           announces it around the window: "X Y W H"
//   x11_probe wm            exits 0 once a window manager has announced itself, else 1
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_screen_t* firstScreen(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data; }

int window(xcb_connection_t* c, const char* title)
{
    xcb_screen_t* screen = firstScreen(c);
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 950, 660, 300, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(std::strlen(title)), title);
    xcb_map_window(c, w);
    // Without a window manager the focus goes where it is set.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::printf("%u\n", w);
    std::fflush(stdout);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c))
        std::free(e);
    return 0;
}

int grab(xcb_connection_t* c)
{
    xcb_screen_t* screen = firstScreen(c);
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (!map)
        return 1;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t keycode = 0;
    for (int i = 0; i < count && !keycode; ++i)
        for (int j = 0; j < map->keysyms_per_keycode; ++j)
            if (syms[i * map->keysyms_per_keycode + j] == 0x61)
                keycode = static_cast<xcb_keycode_t>(setup->min_keycode + i);
    std::free(map);
    const uint16_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_grab_key_checked(c, 0, screen->root, mods, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (error) {
        std::free(error);
        std::fprintf(stderr, "x11_probe: the key is taken\n");
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c))
        std::free(e);
    return 0;
}

int dark(xcb_connection_t* c, int x, int y, int width, int height)
{
    xcb_screen_t* screen = firstScreen(c);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
        nullptr);
    if (!image) {
        std::fprintf(stderr, "x11_probe: cannot read the screen\n");
        return 1;
    }
    // A 24-bit screen gives 4 bytes a pixel: blue, green, red, unused.
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    long count = 0;
    for (int i = 0; i + 3 < length; i += 4)
        if (data[i] < 50 && data[i + 1] < 50 && data[i + 2] < 50)
            ++count;
    std::free(image);
    std::printf("%ld\n", count);
    return 0;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The first 32-bit values of a window's property, or none.
std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                uint32_t count)
{
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, count), nullptr);
    if (reply && reply->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The size hints as the protocol lays them out: flags, then x, y, width, height (32 bits each).
int asked(xcb_connection_t* c, xcb_window_t w)
{
    const std::vector<uint32_t> hints = cardinals(c, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 5);
    if (hints.size() < 5) {
        std::fprintf(stderr, "x11_probe: the window has no size hints\n");
        return 1;
    }
    std::printf("%d %d %u %u\n", int32_t(hints[1]), int32_t(hints[2]), hints[3], hints[4]);
    return 0;
}

int frame(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    xcb_translate_coordinates_reply_t* place
        = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, firstScreen(c)->root, 0, 0), nullptr);
    const bool known = geometry && place;
    if (known) {
        std::vector<uint32_t> e = cardinals(c, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
        e.resize(4, 0); // left, right, top, bottom
        std::printf("%d %d %d %d\n", place->dst_x - int(e[0]), place->dst_y - int(e[2]),
                    geometry->width + int(e[0] + e[1]), geometry->height + int(e[2] + e[3]));
    } else {
        std::fprintf(stderr, "x11_probe: no such window\n");
    }
    std::free(geometry);
    std::free(place);
    return known ? 0 : 1;
}

int wm(xcb_connection_t* c)
{
    return cardinals(c, firstScreen(c)->root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1).empty() ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x11_probe: cannot open the display\n");
        return 1;
    }
    int result = 2;
    if (argc == 3 && std::strcmp(argv[1], "window") == 0)
        result = window(c, argv[2]);
    else if (argc == 2 && std::strcmp(argv[1], "grab") == 0)
        result = grab(c);
    else if (argc == 3 && std::strcmp(argv[1], "asked") == 0)
        result = asked(c, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    else if (argc == 3 && std::strcmp(argv[1], "frame") == 0)
        result = frame(c, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    else if (argc == 2 && std::strcmp(argv[1], "wm") == 0)
        result = wm(c);
    else if (argc == 6 && std::strcmp(argv[1], "dark") == 0)
        result = dark(c, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    else
        std::fprintf(stderr,
                     "usage: x11_probe window TITLE | grab | dark X Y W H | asked WINDOW | frame WINDOW | wm\n");
    xcb_disconnect(c);
    return result;
}
