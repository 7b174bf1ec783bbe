// Looks at the main window in a picture of the whole output, as a host in the hall would.
//   board_shot whole SHOT           the board is whole on the output: its four value panels are
//                                   found, and from their places the whole control area (760 x 540
//                                   in the design), the board title "Called Numbers" and the
//                                   "Game Series" row lie on the output with their text drawn.
//                                   Prints "content X Y W H output W H" (the control area under
//                                   the menu bar, and the output's size).
//   board_shot save FILE            saves a picture of the screen of $DISPLAY as a PNG file
//   board_shot menu BEFORE AFTER    a menu opened between the two pictures hangs under the menu bar:
//                                   nothing changed above the control area but the menu's title.
// SHOT, BEFORE and AFTER are PNG files, or "x11" for the screen of $DISPLAY. Exits 0 when the
// check holds, else 1 with the reason on stderr.
#include <QCoreApplication>
#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

QImage grabX11()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t* image
        = xcb_get_image_reply(c,
                              xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                                            screen->height_in_pixels, ~0u),
                              nullptr);
    QImage result;
    if (image && screen->root_depth == 24) {
        // 4 bytes a pixel: blue, green, red, unused.
        result
            = QImage(xcb_get_image_data(image), screen->width_in_pixels, screen->height_in_pixels, QImage::Format_RGB32)
                  .copy();
    }
    std::free(image);
    xcb_disconnect(c);
    return result;
}

QImage load(const char* name)
{
    const QImage image = qstrcmp(name, "x11") == 0 ? grabX11() : QImage(QString::fromLocal8Bit(name));
    return image.convertToFormat(QImage::Format_RGB32);
}

bool white(QRgb p) { return qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250; }
// Text on the board is black; anti-aliased edges are grey.
bool dark(QRgb p) { return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80; }

// The white areas of the picture that may be the value panels' insides.
std::vector<QRect> whiteAreas(const QImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<char> seen(std::size_t(w) * h, 0);
    std::vector<QRect> areas;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[std::size_t(y) * w + x] || !white(image.pixel(x, y)))
                continue;
            QRect box(x, y, 1, 1);
            long count = 0;
            stack.assign(1, QPoint(x, y));
            seen[std::size_t(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++count;
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    char& s = seen[std::size_t(q.y()) * w + q.x()];
                    if (!s && white(image.pixel(q))) {
                        s = 1;
                        stack.push_back(q);
                    }
                }
            }
            // A panel is a filled box, its value drawn inside it.
            if (box.width() >= 30 && box.height() >= 20 && count * 2 >= qint64(box.width()) * box.height())
                areas.push_back(box);
        }
    }
    return areas;
}

// How far the control area's edges, as found from the panels, may be from their true place: the
// panels' edges are rounded to whole pixels, and their height (72 points) tells the vertical scale
// to a pixel or two in 72, which grows to a few pixels 418 points away. The faults looked for are
// a title bar's or a menu bar's height away, 20 pixels or more.
constexpr int Slack = 8;

// Where the design's control area lies in the picture: screen = origin + scale * design.
struct Mapping {
    double ox, oy, sx, sy;
    QRect map(const QRect& design) const
    {
        const auto X = [&](double v) { return int(std::lround(ox + sx * v)); };
        const auto Y = [&](double v) { return int(std::lround(oy + sy * v)); };
        return QRect(QPoint(X(design.left()), Y(design.top())),
                     QPoint(X(design.left() + design.width()) - 1, Y(design.top() + design.height()) - 1));
    }
};

// The four value panels, left to right: Games to Play (design x 23 to 143), This Game, Numbers
// Called and Prize to Share (437 to 737, y 418 to 490), each a white inside within a border one
// pixel wide at any scale.
std::optional<Mapping> findBoard(const QImage& image)
{
    const std::vector<QRect> areas = whiteAreas(image);
    for (const QRect& first : areas) {
        std::vector<QRect> row;
        for (const QRect& a : areas)
            if (std::abs(a.top() - first.top()) <= 3)
                row.push_back(a);
        if (row.size() != 4)
            continue;
        std::sort(row.begin(), row.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        const QRect& games = row.front();
        const QRect& prize = row.back();
        Mapping m{};
        m.sx = double(prize.right() + 2 - (games.left() - 1)) / (737 - 23);
        m.ox = games.left() - 1 - 23 * m.sx;
        m.sy = double(prize.bottom() + 2 - (prize.top() - 1)) / (490 - 418);
        m.oy = prize.top() - 1 - 418 * m.sy;
        return m;
    }
    return std::nullopt;
}

long darkIn(const QImage& image, const QRect& r)
{
    long n = 0;
    const QRect inside = r & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += dark(image.pixel(x, y));
    return n;
}

QString text(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

int fail(const QString& why)
{
    std::fprintf(stderr, "board_shot: %s\n", qPrintable(why));
    return 1;
}

int whole(const QImage& image)
{
    const std::optional<Mapping> board = findBoard(image);
    if (!board)
        return fail("no board on the output (its four value panels are not there)");
    const QRect content = board->map(QRect(0, 0, 760, 540));
    std::printf("content %s output %d %d\n", qPrintable(text(content)), image.width(), image.height());
    if (!image.rect().adjusted(-Slack, -Slack, Slack, Slack).contains(content))
        return fail(
            QStringLiteral("the control area %1 runs off the output %2").arg(text(content), text(image.rect())));
    const QRect title = board->map(QRect(42, 2, 675, 40));
    const QRect series = board->map(QRect(24, 501, 147, 30));
    if (darkIn(image, title) < 100)
        return fail(QStringLiteral("no \"Called Numbers\" at %1").arg(text(title)));
    if (darkIn(image, series) < 50)
        return fail(QStringLiteral("no \"Game Series\" row at %1").arg(text(series)));
    return 0;
}

int menu(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.isNull())
        return fail("the two pictures differ in size");
    const std::optional<Mapping> board = findBoard(before);
    if (!board)
        return fail("no board on the output");
    const QRect content = board->map(QRect(0, 0, 760, 540));
    // The menu bar: the window's light grey from the control area up to the window's top, at its
    // right end, where no menu has a title.
    const auto light = [](QRgb p) { return qRed(p) >= 200 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); };
    const int x = std::min(content.right(), before.width() - 1) - 5;
    int top = std::min(content.top(), before.height() - 1);
    while (top > 0 && light(before.pixel(x, top - 1)))
        --top;
    if (content.top() - top < 10)
        return fail(QStringLiteral("no menu bar above the control area at y %1").arg(content.top()));
    // The first menu's title sits at the left of the menu bar, and its menu is wider than it. Right
    // of the title, the upper half of the menu bar must stay as it was.
    const QRect bar(content.left() + int(60 * board->sx), top, int(150 * board->sx), (content.top() - top) / 2);
    QRect changed;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right() && x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    if (!changed.isEmpty())
        return fail(QStringLiteral("the menu covers the menu bar %1: it changed %2").arg(text(bar), text(changed)));
    // And a menu opened below it.
    const QRect below(bar.left(), content.top() + Slack, bar.width(), int(40 * board->sy));
    for (int y = below.top(); y <= below.bottom() && y < before.height(); ++y)
        for (int x = below.left(); x <= below.right() && x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                return 0;
    return fail("no menu opened under the menu bar");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "whole") == 0) {
        const QImage shot = load(argv[2]);
        return shot.isNull() ? fail("cannot read the picture") : whole(shot);
    }
    if (argc == 3 && qstrcmp(argv[1], "save") == 0)
        return grabX11().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : fail("cannot take a picture of the screen");
    if (argc == 4 && qstrcmp(argv[1], "menu") == 0)
        return menu(load(argv[2]), load(argv[3]));
    std::fprintf(stderr, "usage: board_shot whole SHOT | save FILE | menu BEFORE AFTER\n");
    return 2;
}
