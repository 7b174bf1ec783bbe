#include "board/Window1.h"
#include "support/BoardTestCase.h"
#include "windows/AboutBox.h"
#include "windows/Preferences.h"
#include "windows/ZTVLog.h"
#include "windows/selfTest.h"

#include <QtTest>

// Tab goes round each secondary window's controls in the window's own order, from the control
// that has the focus when the window opens.
class TestTabOrders : public BoardTestCase {
    Q_OBJECT
private slots:
    void tabCycle_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("about box") << "AboutBox"
                                   << "PushButton1" << QStringList{"PushButton2", "PushButton1"};
        // At the start of a series the prize unit can be chosen too; the arrows take no focus.
        QTest::newRow("preferences") << "Preferences"
                                     << "TextField2" << QStringList{"ComboBox1", "TextField1", "TextField2"};
        QTest::newRow("version window") << "selfTest"
                                        << "PushButton1" << QStringList{"PushButton1"};
        QTest::newRow("log viewer") << "ZTVLog"
                                    << "LB1" << QStringList{"LB1"};
    }
    void tabCycle()
    {
        QFETCH(QString, window);
        QFETCH(QString, first);
        QFETCH(QStringList, cycle);
        launch();
        Window* w = window == "AboutBox" ? static_cast<Window*>(AboutBox::get())
            : window == "Preferences"    ? static_cast<Window*>(Preferences::get())
            : window == "selfTest"       ? static_cast<Window*>(selfTest::get())
                                         : static_cast<Window*>(ZTVLog::get());
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget* from = w->content()->findChild<QWidget*>(first);
        QVERIFY(from);
        if (window != "Preferences") // the window puts the focus in the prize field itself
            from->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QStringList visited;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
            if (QApplication::focusWidget() == from)
                break;
        }
        QCOMPARE(visited, cycle);
        w->close();
    }
};

QTEST_MAIN(TestTabOrders)
#include "tst_tabOrders.moc"
