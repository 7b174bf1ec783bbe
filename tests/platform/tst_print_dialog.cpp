// The print dialog on small screens: its options and its printer properties open with OK, Print and
// Cancel on the screen.
#include "platform/PrintDialog.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// Side by side, as the offscreen platform takes them from its configuration file (in logical
// pixels: 1280 x 800 at 200 % is 640 x 400).
const QList<QRect> Screens{{0, 0, 640, 480}, {640, 0, 800, 600}, {1440, 0, 640, 400}, {2080, 0, 640, 300}};

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QByteArray rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toUtf8();
}

QPushButton* buttonNamed(QDialog* dialog, const QString& start)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text().remove(QLatin1Char('&')).startsWith(start))
            return b;
    }
    return nullptr;
}

// What the dialog looked like at each step, taken while it was open.
struct Seen {
    QRect collapsed;
    QRect expanded;
    QRect print;
    QRect cancel;
    QScrollArea* pane = nullptr;
    int paneHeight = 0;
    int paneLeast = 0;
    int paneScroll = 0;
    bool focusShown = false;
    QRect collapsedAgain;
};

// The print dialog opens over the active window: one that fills the screen, as the board does.
bool showBoard(QWidget& board, const QRect& area)
{
    const QList<QScreen*> all = QGuiApplication::screens();
    if (std::none_of(all.cbegin(), all.cend(), [&](QScreen* s) { return s->availableGeometry() == area; }))
        return false;
    board.setGeometry(area);
    board.show();
    board.activateWindow();
    return QTest::qWaitForWindowActive(&board);
}

} // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT
private slots:
    void optionsStayOnScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("640 x 480") << 0 << false;
        QTest::newRow("800 x 600") << 1 << false;
        QTest::newRow("1280 x 800 at 200 %") << 2 << false;
        QTest::newRow("lower than the options") << 3 << true;
    }
    void optionsStayOnScreen()
    {
        QFETCH(int, screen);
        QFETCH(bool, scrolls);
        const QRect area = Screens[screen];
        QWidget board;
        QVERIFY(showBoard(board, area));

        Seen seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            (void)QTest::qWaitForWindowExposed(dialog);
            QPushButton* options = buttonNamed(dialog, "Options");
            if (!options) {
                dialog->reject();
                return;
            }
            seen.collapsed = dialog->frameGeometry();
            options->click();
            // Done once the dialog has grown by the options.
            (void)QTest::qWaitFor([&] { return dialog->frameGeometry().height() > seen.collapsed.height() + 100; });
            (void)QTest::qWaitFor([&] { return area.contains(dialog->frameGeometry()); }, 1000);
            seen.expanded = dialog->frameGeometry();
            seen.print = globalRect(buttonNamed(dialog, "Print"));
            seen.cancel = globalRect(buttonNamed(dialog, "Cancel"));
            seen.pane = dialog->findChild<QScrollArea*>();
            if (seen.pane && seen.pane->widget()) {
                seen.paneHeight = seen.pane->widget()->height();
                seen.paneLeast = seen.pane->widget()->minimumSizeHint().height();
                seen.paneScroll = seen.pane->verticalScrollBar()->maximum();
                // The lowest control that takes the focus, given it as Tab would: scrolled to.
                QWidget* lowest = nullptr;
                for (QWidget* w : seen.pane->widget()->findChildren<QWidget*>()) {
                    const int bottom = w->mapTo(seen.pane->widget(), QPoint(0, w->height())).y();
                    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
                        && (!lowest || bottom > lowest->mapTo(seen.pane->widget(), QPoint(0, lowest->height())).y()))
                        lowest = w;
                }
                if (lowest) {
                    lowest->setFocus(Qt::TabFocusReason);
                    seen.focusShown = seen.pane->viewport()->rect().contains(
                        QRect(lowest->mapTo(seen.pane->viewport(), QPoint(0, 0)), lowest->size()));
                }
            }
            options->click();
            (void)QTest::qWaitFor([&] { return dialog->frameGeometry().height() == seen.collapsed.height(); }, 1000);
            seen.collapsedAgain = dialog->frameGeometry();
            dialog->reject();
        });
        const platform::PrintJob job = platform::openPrintDialog("The card sheets");
        QVERIFY(!job.graphics);
        QVERIFY(!seen.collapsed.isEmpty());

        QVERIFY2(area.contains(seen.expanded), rectText(seen.expanded).constData());
        QVERIFY2(area.contains(seen.print), rectText(seen.print).constData());
        QVERIFY2(area.contains(seen.cancel), rectText(seen.cancel).constData());
        // The options are never squeezed: what does not fit is scrolled to.
        QVERIFY(seen.pane);
        QVERIFY2(seen.paneHeight >= seen.paneLeast,
                 qPrintable(QString("%1 < %2").arg(seen.paneHeight).arg(seen.paneLeast)));
        QCOMPARE(seen.paneScroll > 0, scrolls);
        QVERIFY(seen.focusShown);
        // Closing the options gives the dialog its first height again, still on the screen.
        QCOMPARE(seen.collapsedAgain.height(), seen.collapsed.height());
        QVERIFY(area.contains(seen.collapsedAgain));
    }

    // The printer properties dialog is taller than each of these screens: it opens whole, its
    // tabs scrolled rather than squeezed, OK and Cancel on the screen.
    void propertiesStayOnScreen_data() { optionsStayOnScreen_data(); }
    void propertiesStayOnScreen()
    {
        QFETCH(int, screen);
        const QRect area = Screens[screen];
        QWidget board;
        QVERIFY(showBoard(board, area));

        QRect frame, ok, cancel;
        int paneHeight = 0, paneLeast = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QTimer::singleShot(0, [&, dialog] {
                auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!properties || properties == dialog)
                    return;
                (void)QTest::qWaitFor([&] { return area.contains(properties->frameGeometry()); }, 1000);
                frame = properties->frameGeometry();
                ok = globalRect(buttonNamed(properties, "OK"));
                cancel = globalRect(buttonNamed(properties, "Cancel"));
                if (auto* pane = properties->findChild<QScrollArea*>(); pane && pane->widget()) {
                    paneHeight = pane->widget()->height();
                    paneLeast = pane->widget()->minimumSizeHint().height();
                }
                properties->reject();
            });
            if (QPushButton* button = buttonNamed(dialog, "Properties"))
                button->click();
            dialog->reject();
        });
        (void)platform::openPrintDialog("The card sheets");

        QVERIFY2(area.contains(frame), rectText(frame).constData());
        QVERIFY2(area.contains(ok), rectText(ok).constData());
        QVERIFY2(area.contains(cancel), rectText(cancel).constData());
        QVERIFY2(paneHeight >= paneLeast && paneLeast > 0,
                 qPrintable(QString("%1 < %2").arg(paneHeight).arg(paneLeast)));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QStringList screens;
    for (const QRect& r : Screens)
        screens << QStringLiteral(R"({"name":"S%1","x":%1,"y":%2,"width":%3,"height":%4,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1})")
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    writeFileBytes(config, QStringLiteral(R"({"screens":[%1]})").arg(screens.join(',')).toUtf8());
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication application(argc, argv);
    TestPrintDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_dialog.moc"
