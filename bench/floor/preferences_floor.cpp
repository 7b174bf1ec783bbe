// The floor of the Preferences benchmark: a bare Qt program that shows a first window with one
// label in each of the main window's fonts, lets it paint and settle, then opens a window of bare
// widgets with the Preferences window's texts, places and fonts (the 39 prize units in an
// editable combo box in bold 16 px, two arrow buttons) and prints the milliseconds from creating
// it to its first paint. Like the program, it drops the toolkit's note on each script that the
// requested family lacks, so that it prints nothing else.
//
//   bench_preferences_floor
#include "../support/FirstPaint.h"
#include "../support/Settle.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstdio>

namespace {

QtMessageHandler defaultHandler = nullptr;
void dropScriptNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.trimmed().startsWith(QLatin1String("OpenType support missing for")))
        return;
    defaultHandler(type, context, message);
}

QFont boldFont(int pixelSize)
{
    QFont f = QApplication::font();
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

// The timed part, in a function of its own so that an instruction count can be limited to it
// (callgrind --toggle-collect): the window built, shown and painted once.
[[gnu::noinline]] QWidget* openPreferencesFloor()
{
    static const char16_t* const units[] = {
        u"$",      u"\u20AC", u"\u00A3", u"\u00A5", u"\u20A3", u"\u20A4", u"\u20B7", u"\u20B1", u"\u20AC", u"D",
        u"\u20A8", u"\u09F2", u"\u09F3", u"\u0AF1", u"\u0BF9", u"\uFDFC", u"\u20B9", u"\u20A9", u"\u0E3F", u"\u20AE",
        u"\u17DB", u"L",      u"\u20AD", u"\u20A6", u"\u20B4", u"\u20B2", u"\u20AA", u"\u20A1", u"K",      u"\u20AB",
        u"\u0192", u"\u2133", u"\u20A0", u"\u20A2", u"\u20B3", u"\u20AF", u"\u20A5", u"\u20B7", u"\u20B0",
    };
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Preferences"));
    w->setFixedSize(265, 170);
    const std::pair<const char*, QRect> labels[] = {{"Games to Play:", {20, 22, 125, 20}},
                                                    {"Prize to Share:", {20, 76, 158, 20}},
                                                    {"Prize Unit:", {20, 130, 85, 20}},
                                                    {"(#####.##)", {147, 53, 93, 20}}};
    for (const auto& [text, place] : labels) {
        auto* l = new QLabel(QString::fromLatin1(text), w);
        l->setFont(boldFont(place.left() == 147 ? 0 : 16));
        l->setGeometry(place);
    }
    const std::pair<const char*, QRect> fields[] = {{"50", {147, 19, 35, 22}}, {"9999.99", {145, 73, 100, 22}}};
    for (const auto& [text, place] : fields) {
        auto* e = new QLineEdit(QString::fromLatin1(text), w);
        e->setFont(boldFont(16));
        e->setAlignment(Qt::AlignCenter);
        e->setGeometry(place);
    }
    for (const auto& [arrow, top] : {std::pair{Qt::UpArrow, 18}, std::pair{Qt::DownArrow, 29}}) {
        auto* b = new QToolButton(w);
        b->setArrowType(arrow);
        b->setGeometry(190, top, 13, 12);
    }
    auto* combo = new QComboBox(w);
    combo->setEditable(true);
    combo->setFont(boldFont(16));
    for (const char16_t* unit : units)
        combo->addItem(QString::fromUtf16(unit));
    combo->setGeometry(111, 127, 46, 20);

    QEventLoop loop;
    bench::FirstPaint watcher(loop);
    w->installEventFilter(&watcher);
    w->show();
    loop.exec();
    w->removeEventFilter(&watcher);
    return w;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::useHelvetica();
    defaultHandler = qInstallMessageHandler(dropScriptNotes);

    // Not timed: a first window in the main window's label fonts, shown and painted.
    QWidget main;
    main.resize(760, 540);
    const std::pair<int, bool> fonts[]
        = {{12, true}, {16, true}, {210, false}, {24, true}, {30, false}, {30, true}, {54, true}};
    int x = 0;
    for (const auto& [pixels, bold] : fonts) {
        auto* label = new QLabel(QStringLiteral("75"), &main);
        QFont f = label->font();
        f.setPixelSize(pixels);
        f.setBold(bold);
        label->setFont(f);
        label->setGeometry(x, 0, pixels * 2, pixels + 10);
        x += pixels * 2;
    }
    main.show();
    bench::settleFor(500);

    QElapsedTimer clock;
    clock.start();
    QWidget* preferences = openPreferencesFloor();
    std::printf("%.3f\n", clock.nsecsElapsed() / 1e6);
    delete preferences;
    return 0;
}
