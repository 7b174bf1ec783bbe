// How long the main window takes to be ready, against a bare window with as many labels, and what
// one call of a number costs with its lit cell and billboard painted.
//
//   bench_startup_and_call [runs]      (uses the display it is given; QT_QPA_PLATFORM=offscreen works)
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Speaker.h"
#include "settings/PersistedState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Quits the application at the first paint of the watched widget.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

class Silent : public Speaker {
public:
    void speak(const QString&, bool) override {}
};

int childMain(int argc, char* argv[], bool bare)
{
    QApplication app(argc, argv);
    FirstPaint watcher;
    QWidget* window;
    if (bare) {
        window = new QWidget;
        window->resize(760, 540);
        for (int i = 0; i < 110; ++i) {
            auto* label = new QLabel(QString::number(i % 75 + 1), window);
            label->setGeometry((i % 15) * 45, (i / 15) * 50, 45, 52);
        }
    } else {
        window = Window1::get(); // open handler: settings, log, board set-up, quota
    }
    window->installEventFilter(&watcher);
    window->show();
    return app.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<double> timeChild(const QString& program, const QString& mode, int runs, const QString& configDir)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", configDir);
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(program, {mode});
        p.waitForFinished(30000);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && (qstrcmp(argv[1], "--bare") == 0 || qstrcmp(argv[1], "--main") == 0))
        return childMain(argc, argv, qstrcmp(argv[1], "--bare") == 0);

    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QTemporaryDir config;
    const QString self = QString::fromLocal8Bit(argv[0]);
    const auto bare = timeChild(self, "--bare", runs, config.path());
    const auto main = timeChild(self, "--main", runs, config.path());
    std::printf("process start to first paint, median of %d runs:\n", runs);
    std::printf("  bare window, 110 labels : %7.1f ms\n", median(bare));
    std::printf("  main window, opened     : %7.1f ms  (%.2f x)\n", median(main), median(main) / median(bare));

    // One call in process: GetNumber, then the event loop paints the lit cell and the billboard.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    Silent silent;
    platform::setSpeaker(&silent);
    Window1* w = Window1::get();
    w->show();
    QCoreApplication::processEvents();
    std::vector<double> perCall;
    for (int round = 0; round < 20; ++round) {
        runState().NumbersLeft = 70;
        persisted().NumbersCalled = 0;
        runState().GameEndCount = 1000; // no game end inside the measurement
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 70; ++i) {
            w->GetNumber();
            QCoreApplication::processEvents();
        }
        perCall.push_back(t.nsecsElapsed() / 1e6 / 70);
    }
    std::printf("one call with its painting : %7.3f ms (median of 20 rounds of 70 calls)\n", median(perCall));
    return 0;
}
