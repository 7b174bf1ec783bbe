#include "windows/AboutBox.h"
#include "windows/Preferences.h"
#include "windows/ZTVLog.h"
#include "windows/selfTest.h"
#include "windows/updateWindow.h"

#include <QtTest>
#include <functional>
#include <memory>

using MakeWindow = std::function<Window*()>;
Q_DECLARE_METATYPE(MakeWindow)

class TestFixedWindows : public QObject {
    Q_OBJECT
private slots:
    // The secondary windows as the host sees them: the title, the designed control area (below
    // the log viewer's menu bar, where the desktop draws one inside the window), a close button
    // and no way to resize, minimise or zoom.
    void frameAndSize_data()
    {
        QTest::addColumn<MakeWindow>("make");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("design");
        QTest::newRow("about") << MakeWindow([] { return new AboutBox; }) << "About..." << QSize(276, 289);
        QTest::newRow("preferences") << MakeWindow([] { return new Preferences; }) << "Preferences" << QSize(265, 170);
        QTest::newRow("self test") << MakeWindow([] { return new selfTest; }) << "Self Test" << QSize(212, 103);
        QTest::newRow("update") << MakeWindow([] { return new updateWindow; }) << "Update" << QSize(300, 120);
        QTest::newRow("log") << MakeWindow([] { return new ZTVLog; }) << "Zentrivo Log" << QSize(540, 249);
    }
    void frameAndSize()
    {
        QFETCH(MakeWindow, make);
        QFETCH(QString, title);
        QFETCH(QSize, design);
        const std::unique_ptr<Window> w(make());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->content()->size(), design);
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        const QSize before = w->size();
        w->resize(before + QSize(100, 100));
        QCOMPARE(w->size(), before);
        w->resize(before - QSize(50, 50));
        QCOMPARE(w->size(), before);
        QCOMPARE(w->content()->size(), design);
    }
};

QTEST_MAIN(TestFixedWindows)
#include "tst_fixedWindows.moc"
