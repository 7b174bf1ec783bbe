/*
 * Checks the menu bars and what depends on them: every bar's menus and items with their captions
 * and shortcuts, the menu roles, that no item starts checked, that an item outlives the window
 * showing it, that dispatch by name ignores case and prefers the active window's handler to the
 * app's, and the main window's start position for a screen size. describe flattens a bar into text
 * rows so that a whole bar is compared in one step, and anyChecked scans a bar for any mark.
 */
#include "app/App.h"
#include "app/MenuBars.h"
#include "board/Window1.h"

#include <QMenu>
#include <QtTest>

namespace {
// Each menu and item as "Name|Caption|Shortcut", in order.
QStringList describe(const MenuBar* bar)
{
    QStringList rows;
    // A menu is a row with an empty shortcut field; an item is indented two spaces, a separator
    // shows "-" as its caption, and shortcuts use portable text so the expected rows are the same
    // on every platform.
    for (QMenu* menu : bar->Menus()) {
        rows << menu->menuAction()->objectName() + "|" + menu->title() + "|";
        for (QAction* item : menu->actions())
            rows << "  " + item->objectName() + "|" + (item->isSeparator() ? QString("-") : item->text()) + "|"
                    + item->shortcut().toString(QKeySequence::PortableText);
    }
    return rows;
}

bool anyChecked(const MenuBar* bar)
{
    for (QMenu* menu : bar->Menus())
        for (QAction* item : menu->actions())
            if (item->isChecked())
                return true;
    return false;
}
} // namespace

class TestMenus : public QObject {
    Q_OBJECT
private slots:
    void menuBar1()
    {
        QCOMPARE(describe(MenuBar1::get()),
                 QStringList({"FileMenu|&File|",
                              "  FilePrintHelp|Print Help|Ctrl+P",
                              "  FilePrint|Print Sheet Batch|Ctrl+Shift+P",
                              "  FilePrintLog|Print Log|",
                              "EditMenu|Edit|",
                              "  EditCopy|Copy|Ctrl+C",
                              "  EditPaste|Paste|Ctrl+V",
                              "PrintBatchSizeMenu|Batch Size|",
                              "  PrintBatchSize1Sheet|1 Sheet|",
                              "  PrintBatchSize5Sheets|5 Sheets|",
                              "  PrintBatchSize10Sheets|10 Sheets|",
                              "  PrintBatchSize20Sheets|20 Sheets|",
                              "  PrintBatchSize50Sheets|50 Sheets|",
                              "  PrintBatchSize100Sheets|100 Sheets|",
                              "FontColorMenu|Font Color|",
                              "  FontColorBlack|Black|",
                              "  FontColorBlue|Blue|",
                              "  FontColorGreen|Green|",
                              "Log|Log|",
                              "  LogShowLog|Show Log|",
                              "CheckforUpdateMenu|Check for Update|",
                              "  CheckforUpdateCheckNow|Check Now|",
                              "HelpMenu|ZTV Help|",
                              "  HelpShow|Show Help|",
                              "  ZTVHelpAbout|About...|",
                              "  ZTVHelpPreferences|Preferences|"}));
        // With these roles Qt moves Preferences and About into the application menu on macOS; the
        // update menu's role is checked on its menu action.
        QCOMPARE(MenuBar1::get()->Child("ZTVHelpPreferences")->menuRole(), QAction::PreferencesRole);
        QCOMPARE(MenuBar1::get()->Child("ZTVHelpAbout")->menuRole(), QAction::AboutRole);
        QCOMPARE(MenuBar1::get()->Child("CheckforUpdateMenu")->menuRole(), QAction::ApplicationSpecificRole);
        QVERIFY(!anyChecked(MenuBar1::get()));
    }

    void menuBars2And3()
    {
        // The Edit menu that bars 2 and 3 share; they differ only in the names of the two
        // separators, which withSeparators puts at rows 1 and 6.
        const QStringList edit = {"  EditUndo|&Undo|Ctrl+Z",
                                  "  SEP1|-|",
                                  "  EditCut|Cu&t|Ctrl+X",
                                  "  EditCopy|&Copy|Ctrl+C",
                                  "  EditPaste|&Paste|Ctrl+V",
                                  "  EditClear|Clear|",
                                  "  SEP2|-|",
                                  "  EditSelectAll|Select &All|Ctrl+A"};
        auto withSeparators = [&](const QString& first, const QString& second) {
            QStringList rows = edit;
            rows[1].replace("SEP1", first);
            rows[6].replace("SEP2", second);
            return rows;
        };
        QCOMPARE(describe(MenuBar2::get()),
                 QStringList({"FileMenu|&File|", "  FilePrintHelp|Print Help|Ctrl+P", "EditMenu|&Edit|"})
                     + withSeparators("UntitledMenu1", "UntitledMenu0"));
        QCOMPARE(
            describe(MenuBar3::get()),
            QStringList({"FileMenu|&File|", "  FilePrintLog|Print Log|", "  FileQuit|Quit|Ctrl+Q", "EditMenu|&Edit|"})
                + withSeparators("EditSeparator1", "EditSeparator2"));
        // QuitRole lets Qt move Quit into the application menu on macOS.
        QCOMPARE(MenuBar3::get()->Child("FileQuit")->menuRole(), QAction::QuitRole);
        // get returns the same bar on every call.
        QVERIFY(MenuBar2::get() == MenuBar2::get());
    }

    void barOutlivesItsWindow()
    {
        // The item is fetched from the bar before any window exists, so a window's lookup must
        // find this same object.
        QAction* item = MenuBar1::get()->Child("LogShowLog");
        {
            Window1 w;
            QCOMPARE(w.menuItem("LogShowLog"), item);
        }
        Window1 again;
        QCOMPARE(again.menuItem("logshowlog"), item);
        // After the first window is destroyed the item still has its parent, and it has no submenu
        // of its own.
        QVERIFY(!item->menu() && item->parent());
    }

    void dispatchByNameIgnoresCaseAndPrefersTheFrontWindow()
    {
        App app;
        app.bindMenuCommands();
        // The lowercase name reaches the bound command and checks its item.
        menu::dispatch("printbatchsize20sheets");
        QVERIFY(MenuBar1::get()->Child("PrintBatchSize20Sheets")->isChecked());

        int windowRuns = 0;
        int appRuns = 0;
        menu::bindApp("FilePrintHelp", [&] {
            ++appRuns;
            return true;
        });
        Window w;
        // The window binds the name in capitals; while it is active its handler runs instead of
        // the app's.
        w.bindMenuHandler("FILEPRINTHELP", [&] {
            ++windowRuns;
            return true;
        });
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        menu::dispatch("FilePrintHelp");
        QCOMPARE(windowRuns, 1);
        QCOMPARE(appRuns, 0);
        w.close();
        // Once the window has closed, the app's binding answers the command.
        menu::dispatch("FilePrintHelp");
        QCOMPARE(appRuns, 1);
        // App bindings are cleared here so that none of them reaches a later test.
        menu::clearAppBindings();
    }

    void startPosition_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        // The rows fit top = (height - 480) / 2 and left = (width - 760) / 2 with the half
        // dropped: 878 gives 199, 877 gives 198, 400 gives -40 and a width of 700 gives -30.
        QTest::newRow("1440 x 878") << QSize(1440, 878) << 199 << 340;
        QTest::newRow("height 480") << QSize(760, 480) << 0 << 0;
        QTest::newRow("height 400") << QSize(760, 400) << -40 << 0;
        QTest::newRow("width 700") << QSize(700, 540) << 30 << -30;
        QTest::newRow("odd height drops the half") << QSize(760, 877) << 198 << 0;
    }
    void startPosition()
    {
        QFETCH(QSize, available);
        QFETCH(int, top);
        QFETCH(int, left);
        // Only the screen's available size goes in, so the position is checked without any window
        // or screen.
        const HomePosition home = homePosition(available.width(), available.height());
        QCOMPARE(home.top, top);
        QCOMPARE(home.left, left);
    }
};

// QTEST_MAIN makes the QApplication that windows and active-window checks need, then runs each
// private slot.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
