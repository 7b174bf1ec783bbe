#include "app/App.h"
#include "board/RunState.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "support/TestSupport.h"
#include "windows/AboutBox.h"
#include "windows/Help.h"
#include "windows/Preferences.h"
#include "windows/ZTVLog.h"
#include "windows/selfTest.h"

#include <QtTest>

#include <cstdio>

// Each screen needs an application of its own (the scale is read once, at the start), so each row
// runs this program again as a child on one simulated screen. The child opens the main window as
// the program does, enlarges it to the screen, opens the other windows through their menu
// commands, and prints where everything ended up.
namespace {

constexpr char ChildVariable[] = "ZENTRIVO_SCREEN_CHILD";

QString rectText(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The smallest text on the main window, in device pixels.
int smallestTextPixels(Window1* w)
{
    int smallest = 1000;
    for (QWidget* control : w->content()->findChildren<QWidget*>()) {
        const bool shows = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control);
        if (!shows || !control->isVisible() || control->geometry().right() < 0)
            continue;
        const QFont f = control->font();
        const qreal logical = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * control->logicalDpiY() / 72.0;
        smallest = std::min(smallest, int(std::lround(logical * control->devicePixelRatioF())));
    }
    return smallest;
}

int childMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    TempPreferences prefs;
    RecordingSpeaker speaker;
    RecordedServices services;
    App app;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const HomePosition home = homePosition(area.width(), area.height());
    StartTop = home.top;
    StartLeft = home.left;

    Window1* w = Window1::get();
    w->BloomTimer()->setMode(Timer::Off);
    w->setTop(-1000);
    w->show();
    w->Timer11_Action();
    if (!QTest::qWaitForWindowExposed(w))
        return 2;
    std::printf("first %s\n", qPrintable(rectText(w->geometry())));
    w->BloomTimer_Action();
    // The controls are laid out for the new size once the resized event has run.
    const bool laidOut = QTest::qWaitFor([&] {
        return qAbs(w->RubberViews1()->scaleX() - w->content()->width() / 760.0) < 1e-9
            && w->PauseContinue()->size() == w->Test()->size();
    });
    if (!laidOut)
        return 3;
    std::printf("area %s\n", qPrintable(rectText(area)));
    std::printf("main %s\n", qPrintable(rectText(w->frameGeometry())));
    std::printf("content %s\n", qPrintable(rectText(globalRect(w->content()))));
    for (QWidget* control : {static_cast<QWidget*>(w->Label5()), static_cast<QWidget*>(w->Label6()),
                             static_cast<QWidget*>(w->PauseContinue()), static_cast<QWidget*>(w->Label3())})
        std::printf("%s %s\n", qPrintable(control->objectName()), qPrintable(rectText(globalRect(control))));
    std::printf("text %d\n", smallestTextPixels(w));

    app.Helpshow_Action();
    app.ZTVHelpAbout_Action();
    app.ZTVHelpPreferences_Action();
    app.LogShowLog_Action();
    app.CheckforUpdateCheckNow_Action();
    for (Window* window :
         std::initializer_list<Window*>{Help::existing(), AboutBox::existing(), Preferences::existing(),
                                        ZTVLog::existing(), selfTest::existing()}) {
        if (!window || !QTest::qWaitForWindowExposed(window))
            return 4;
        // The window fits itself once the events of its showing have passed.
        (void)QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); });
        std::printf("%s %s\n", qPrintable(window->metaObject()->className()),
                    qPrintable(rectText(window->frameGeometry())));
    }
    std::fflush(stdout);
    return 0;
}

QRect parseRect(const QStringList& words)
{
    return words.size() == 5 ? QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()) : QRect();
}

} // namespace

class TestWindow1Screens : public QObject {
    Q_OBJECT
private slots:
    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        QTest::newRow("800 x 600 projector") << QSize(800, 600) << 1.0;
        QTest::newRow("1280 x 800 at 150 %") << QSize(1280, 800) << 1.5;
        QTest::newRow("1280 x 800 at 200 %") << QSize(1280, 800) << 2.0;
        QTest::newRow("1366 x 768 at 125 %") << QSize(1366, 768) << 1.25;
        QTest::newRow("640 x 480") << QSize(640, 480) << 1.0;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.0;
    }
    // The main window first asks for a size that the available area holds (the frame is not known
    // before it is shown here), wherever its home place is; once
    // enlarged, its frame fills the area exactly; the bottom caption, the prize caption and Start
    // lie inside it; the text stays legible; every other window opens whole.
    void fitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        QTemporaryDir dir;
        const QString config = dir.filePath("screen.json");
        writeFileBytes(config,
                       QStringLiteral(R"({"screens":[{"name":"S","x":0,"y":0,"width":%1,"height":%2,)"
                                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                           .arg(screen.width())
                           .arg(screen.height())
                           .toUtf8());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(ChildVariable, "1");
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("QT_SCALE_FACTOR", QString::number(scale));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitCode() == 0, qPrintable(QString("child ended with %1: %2").arg(child.exitCode()).arg(err)));

        QHash<QString, QRect> rects;
        int text = 0;
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList words = line.split(' ');
            if (words[0] == "text")
                text = words.value(1).toInt();
            else
                rects.insert(words[0], parseRect(words));
        }
        const QRect area = rects.value("area");
        QCOMPARE(area.size(), (QSizeF(screen) / scale).toSize());
        const QSize first = rects.value("first").size();
        QVERIFY2(!first.isEmpty() && first.boundedTo(area.size()) == first,
                 qPrintable(QString("first shown at %1, area %2").arg(rectText(rects.value("first")), rectText(area))));
        // Fills it: at a scale such as 125 % the logical rectangles are rounded from device
        // pixels, so each edge may be off by one logical pixel.
        const QRect main = rects.value("main");
        for (int edge : {main.left() - area.left(), main.top() - area.top(), main.right() - area.right(),
                         main.bottom() - area.bottom()})
            QVERIFY2(qAbs(edge) <= (scale == std::floor(scale) ? 0 : 1),
                     qPrintable(QString("frame %1, area %2").arg(rectText(main), rectText(area))));
        const QRect content = rects.value("content");
        for (const char* name : {"Label5", "Label6", "PauseContinue", "Label3"}) {
            const QRect r = rects.value(name);
            QVERIFY2(!r.isEmpty() && content.contains(r),
                     qPrintable(QString("%1 at %2, content %3").arg(name, rectText(r), rectText(content))));
        }
        QVERIFY2(text >= 10, qPrintable(QString::number(text)));
        for (const char* window : {"Help", "AboutBox", "Preferences", "ZTVLog", "selfTest"}) {
            const QRect r = rects.value(window);
            QVERIFY2(!r.isEmpty() && area.contains(r), qPrintable(QString("%1 at %2").arg(window, rectText(r))));
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(ChildVariable))
        return childMain(argc, argv);
    QApplication application(argc, argv);
    TestWindow1Screens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window1_screens.moc"
