// How long the first opening of Preferences takes in a fresh process, from the command to its first
// paint, against a floor window built from bare Qt widgets with the same texts, the same 39 prize
// units in a combo box and the same fonts. Each run is a new process, so font look-ups are cold.
//
//   bench_preferences_open [runs]      (uses the display it is given; QT_QPA_PLATFORM=offscreen works)
#include "app/App.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "platform/Speaker.h"
#include "support/ChildRuns.h"
#include "windows/Preferences.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer clock_;

// Prints the time since clock_ started and quits, at the first paint of the watched window.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("%.3f\n", clock_.nsecsElapsed() / 1e6);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool done_ = false;
};

class Silent : public Speaker {
public:
    void speak(const QString&, bool) override {}
};

QFont boldFont(int pixelSize)
{
    QFont f(QStringLiteral("Helvetica"));
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

// The same controls as Preferences, without the program's layers.
QWidget* floorWindow()
{
    static const char16_t* const units[] = {
        u"$",      u"\u20AC", u"\u00A3", u"\u00A5", u"\u20A3", u"\u20A4", u"\u20B7", u"\u20B1",
        u"\u20AC", u"D",      u"\u20A8", u"\u09F2", u"\u09F3", u"\u0AF1", u"\u0BF9", u"\uFDFC",
        u"\u20B9", u"\u20A9", u"\u0E3F", u"\u20AE", u"\u17DB", u"L",      u"\u20AD", u"\u20A6",
        u"\u20B4", u"\u20B2", u"\u20AA", u"\u20A1", u"K",      u"\u20AB", u"\u0192", u"\u2133",
        u"\u20A0", u"\u20A2", u"\u20B3", u"\u20AF", u"\u20A5", u"\u20B7", u"\u20B0",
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
    for (const QRect& place : {QRect(147, 19, 35, 22), QRect(145, 73, 100, 22)}) {
        auto* e = new QLineEdit(QStringLiteral("50"), w);
        e->setFont(boldFont(16));
        e->setGeometry(place);
    }
    auto* combo = new QComboBox(w);
    combo->setEditable(true);
    combo->setFont(boldFont(16));
    for (const char16_t* unit : units)
        combo->addItem(QString::fromUtf16(unit));
    combo->setGeometry(111, 127, 46, 20);
    return w;
}

int childMain(int argc, char* argv[], bool floor)
{
    QApplication app(argc, argv);
    if (floor) {
        QFont font = QApplication::font();
        font.setFamily(QStringLiteral("Helvetica"));
        QApplication::setFont(font);
    } else {
        applyProgramLook();
    }
    Silent silent;
    platform::setSpeaker(&silent);
    platform::setMessageBox([](const QString&) {}); // no hot key without X11
    // Not timed: the main window, shown and painted, as when the host chooses the command.
    QWidget* main;
    if (floor) {
        main = new QLabel(QStringLiteral("Called Numbers"));
        main->setFont(boldFont(24));
    } else {
        main = Window1::get();
    }
    main->show();
    // Until the main window is painted and the event loop is quiet again.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    FirstPaint watcher;
    clock_.start();
    QWidget* window = floor ? floorWindow() : static_cast<QWidget*>(Preferences::get());
    window->installEventFilter(&watcher);
    window->show();
    window->raise();
    return app.exec();
}

std::vector<double> timeChild(const QString& program, const QString& mode, int runs, const QString& configDir)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", configDir);
        p.setProcessEnvironment(env);
        p.start(program, {mode});
        p.waitForFinished(30000);
        const QByteArray err = p.readAllStandardError();
        // The program's path must write nothing; bare Qt notes the fonts it passes over.
        if (!err.isEmpty() && mode == "--preferences")
            std::fprintf(stderr, "%s run %d wrote on stderr:\n%s", qPrintable(mode), i, err.constData());
        bool ok = false;
        const double v = p.readAllStandardOutput().trimmed().toDouble(&ok);
        if (ok)
            ms.push_back(v);
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && (qstrcmp(argv[1], "--floor") == 0 || qstrcmp(argv[1], "--preferences") == 0))
        return childMain(argc, argv, qstrcmp(argv[1], "--floor") == 0);

    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QTemporaryDir config;
    const QString self = QString::fromLocal8Bit(argv[0]);
    const auto floor = timeChild(self, "--floor", runs, config.path());
    const auto prefs = timeChild(self, "--preferences", runs, config.path());
    if (floor.empty() || prefs.empty()) {
        std::fprintf(stderr, "no run finished\n");
        return 1;
    }
    std::printf("first opening to first paint, median of %d fresh processes:\n", runs);
    std::printf("  floor: bare widgets, same texts : %7.1f ms\n", bench::median(floor));
    std::printf("  Preferences                     : %7.1f ms  (%.2f x)\n", bench::median(prefs),
                bench::median(prefs) / bench::median(floor));
    return 0;
}
