/*
 * Tests the menu commands as dispatched by item name: the persisted values and check marks of the
 * batch-size and font-colour choices, the boolean each action returns, where the preference and
 * log windows are placed, how many help, about and log windows appear, the printouts made on a
 * recording printer, and the log viewer's copy of the main window's table. init gives every test
 * fresh temporary preferences, recorded services, an App with its menu bindings and the main
 * window, then clears the persisted state and every batch and colour mark. cleanup undoes this in
 * reverse order.
 */
#include "app/App.h"
#include "app/MenuBars.h"
#include "board/Window1.h"
#include "platform/MenuBar.h"
#include "settings/PersistedState.h"
#include "support/RecordingGraphics.h"
#include "support/TestSupport.h"
#include "windows/AboutBox.h"
#include "windows/Help.h"
#include "windows/Preferences.h"
#include "windows/ZTVLog.h"
#include "windows/selfTest.h"

#include <QtTest>

namespace {

// Keeps, in the order given, the names whose item in MenuBar1 exists and is checked; a name with
// no item is skipped rather than failing the test.
QStringList checkedItems(const QStringList& names)
{
    QStringList checked;
    for (const QString& name : names) {
        const QAction* item = MenuBar1::get()->Child(name);
        if (item && item->isChecked())
            checked << name;
    }
    return checked;
}

// Reads each row as five cell texts, one per column of the log table; any further column would be
// left out of the comparison.
QList<QStringList> rowsOf(const Listbox* list)
{
    QList<QStringList> rows;
    for (int r = 0; r < list->ListCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 5; ++c)
            row << list->Cell(r, c);
        rows << row;
    }
    return rows;
}

// Listed in menu order; choices_data pairs batchItems[i] with the i-th size of its own size list,
// so the two orders must match.
const QStringList batchItems = {"PrintBatchSize1Sheet",   "PrintBatchSize5Sheets",  "PrintBatchSize10Sheets",
                                "PrintBatchSize20Sheets", "PrintBatchSize50Sheets", "PrintBatchSize100Sheets"};
const QStringList colourItems = {"FontColorBlack", "FontColorBlue", "FontColorGreen"};

} // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPreferences> prefs;
    std::unique_ptr<RecordedServices> services;
    std::unique_ptr<App> app;

private slots:
    // The main window is made before the persisted state is reset, so values it may read on
    // opening cannot leak into a test; the marks are then cleared item by item, so every test
    // starts with none checked.
    void init()
    {
        prefs = std::make_unique<TempPreferences>();
        services = std::make_unique<RecordedServices>();
        app = std::make_unique<App>();
        app->bindMenuCommands();
        Window1::get();
        persisted() = {};
        for (const QString& name : batchItems + colourItems)
            setChecked(MenuBar1::get()->Child(name), false);
    }
    void cleanup()
    {
        // existing() gives null for a window that was never made, hence the check before closing.
        for (Window* w : std::initializer_list<Window*>{ZTVLog::existing(), Preferences::existing(), Help::existing(),
                                                        AboutBox::existing(), selfTest::existing()})
            if (w)
                w->close();
        delete Window1::existing();
        // Closed windows are only deleted here, while the bindings, App and services they were
        // made under still exist.
        flushDeletes();
        menu::clearAppBindings();
        app.reset();
        services.reset();
        prefs.reset();
    }

    // Each command by its item name: the value, exactly one check mark in its menu, the result.
    void choices_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("colour");
        // A row named by its size finds its item by the size's position: 20 is at index 3, so the
        // item is PrintBatchSize20Sheets. The colour stays empty.
        for (int size : {1, 5, 10, 20, 50, 100})
            QTest::addRow("%d", size) << batchItems[QList<int>{1, 5, 10, 20, 50, 100}.indexOf(size)] << size << "";
        // Colour rows carry batch 0, the value the reset state holds, and the item name FontColor
        // plus the colour.
        for (const char* colour : {"Black", "Blue", "Green"})
            QTest::addRow("%s", colour) << "FontColor" + QString(colour) << 0 << QString(colour);
    }
    void choices()
    {
        QFETCH(QString, item);
        QFETCH(int, batch);
        QFETCH(QString, colour);
        // Each item is chosen twice: choosing the item already checked must leave it as the only
        // mark, not toggle it off.
        for (int repeat = 0; repeat < 2; ++repeat) {
            // The lowercase name must still find the item, since dispatch ignores case.
            menu::dispatch(item.toLower());
            QCOMPARE(persisted().BatchSize, batch);
            QCOMPARE(persisted().FontColor, colour);
            // A batch row marks exactly its item; a colour row leaves every batch item unmarked,
            // as init cleared them.
            QCOMPARE(checkedItems(batchItems), batch ? QStringList{item} : QStringList());
            QCOMPARE(checkedItems(colourItems), colour.isEmpty() ? QStringList() : QStringList{item});
        }
        // The menu of the other kind keeps its marks.
        menu::dispatch(batch ? "FontColorBlue" : "PrintBatchSize5Sheets");
        // After a choice from the other menu, this menu still marks only the item chosen above.
        QCOMPARE(checkedItems(batch ? batchItems : colourItems), QStringList{item});
    }

    void results()
    {
        // The printer cancels at its dialog, so the print actions make no printout while their
        // return values are pinned.
        RecordedPrinting printing;
        printing.cancel = true;
        QCOMPARE(app->Helpshow_Action(), false);
        QCOMPARE(app->FilePrintHelp_Action(), true);
        QCOMPARE(app->ZTVHelpAbout_Action(), false);
        QCOMPARE(app->CheckforUpdateCheckNow_Action(), true);
        QCOMPARE(app->ZTVHelpPreferences_Action(), true);
        QCOMPARE(app->LogShowLog_Action(), true);
        QCOMPARE(app->FilePrint_Action(), false);
        QCOMPARE(app->FilePrintLog_Action(), true);
        QCOMPARE(app->PrintBatchSize20Sheets_Action(), false);
        QCOMPARE(app->FontColorGreen_Action(), true);
    }

    // "Preferences" and "Show Log" put their window 20 points right of and below the main window.
    void placedBesideTheMainWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("preferences") << "ZTVHelpPreferences";
        QTest::newRow("log") << "LogShowLog";
    }
    void placedBesideTheMainWindow()
    {
        QFETCH(QString, item);
        Window1* main = Window1::existing();
        // With the main window at (100, 80) the shown window is expected at (120, 100).
        main->setLeft(100);
        main->setTop(80);
        menu::dispatch(item);
        Window* shown = item == "LogShowLog" ? static_cast<Window*>(ZTVLog::existing()) : Preferences::existing();
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->Left(), 120);
        QCOMPARE(shown->Top(), 100);
        // Chosen again while open: the same window moves along (and stays on the screen).
        main->setLeft(200);
        menu::dispatch(item);
        // Only Left moved, by 100, so the window follows to 220 and Top stays 100.
        QCOMPARE(shown->Left(), 220);
        QCOMPARE(shown->Top(), 100);
    }

    void windowsAreSingle()
    {
        menu::dispatch("ZTVHelpAbout");
        AboutBox* about = AboutBox::existing();
        QVERIFY(about && about->isVisible());
        // A second About request must give back the same window, not a second one.
        menu::dispatch("ZTVHelpAbout");
        QCOMPARE(AboutBox::existing(), about);
        menu::dispatch("CheckforUpdateCheckNow");
        QVERIFY(selfTest::existing() && selfTest::existing()->isVisible());
    }

    // The bound name "Helpshow" serves the item HelpShow.
    void showHelp()
    {
        // The item name differs in case from the bound name; dispatch still finds it, and a second
        // request keeps the one Help window.
        menu::dispatch("HelpShow");
        Help* help = Help::existing();
        QVERIFY(help && help->isVisible());
        menu::dispatch("HelpShow");
        QCOMPARE(Help::existing(), help);
    }

    // Each printout opens its print dialog once. "Print Help" closes the help window afterwards,
    // whether it was open or not and also after Cancel; a printer that cannot be opened is
    // reported, and the help window then stays as it was.
    void printouts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("helpOpen");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("sheet batch") << "FilePrint" << false << "print";
        QTest::newRow("log") << "FilePrintLog" << false << "print";
        QTest::newRow("help, window not open") << "FilePrintHelp" << false << "print";
        QTest::newRow("help, window open behind") << "FilePrintHelp" << true << "print";
        QTest::newRow("help cancelled") << "FilePrintHelp" << true << "cancel";
        QTest::newRow("sheet batch cancelled") << "FilePrint" << false << "cancel";
        QTest::newRow("sheet batch, printer fails") << "FilePrint" << false << "fail";
        QTest::newRow("log, printer fails") << "FilePrintLog" << false << "fail";
        QTest::newRow("help, printer fails") << "FilePrintHelp" << true << "fail";
        QTest::newRow("help not open, printer fails") << "FilePrintHelp" << false << "fail";
    }
    void printouts()
    {
        QFETCH(QString, item);
        QFETCH(bool, helpOpen);
        QFETCH(QString, outcome);
        // cancel stops each printout at its dialog and printerFails makes the printer fail to
        // open; the recorder counts dialogs and keeps the text drawn.
        RecordedPrinting printing;
        printing.cancel = outcome == "cancel";
        printing.printerFails = outcome == "fail";
        // A batch of one keeps the sheet-batch printout to a single sheet.
        persisted().BatchSize = 1;
        // Text edited in an open help window must survive a failed Print Help, which is checked
        // below.
        if (helpOpen)
            Help::get()->TextArea1()->setText("Edited by the host");
        services->messages.clear(); // what the main window said on opening
        menu::dispatch(item);
        QCOMPARE(printing.dialogs, 1);
        // Only a completed print leaves drawn text; a cancelled or failed one leaves none.
        QCOMPARE(printing.recording.texts().isEmpty(), outcome != "print");
        QCOMPARE(services->messages,
                 outcome == "fail"
                     ? QStringList{"The printout could not be made because the printer could not be opened."}
                     : QStringList());
        // Closing a window only defers its deletion, so deletes are flushed before asking whether
        // the help window still exists.
        flushDeletes();
        if (outcome == "fail" && helpOpen) {
            QVERIFY(Help::existing());
            QCOMPARE(Help::existing()->TextArea1()->Text(), QString("Edited by the host"));
        } else {
            QVERIFY(!Help::existing());
        }
    }

    // The viewer lists the main window's log rows once each, in order, however often it is shown.
    void showLog()
    {
        Listbox* table = Window1::existing()->LB1();
        // An empty date and different currency texts make the copy be checked cell by cell, not
        // only row by row.
        const QList<QStringList> rows = {{"12", "3/1/26", "5", "42", "$100.00"},
                                         {"13", "3/8/26", "2", "7", "€.00"},
                                         {"14", "", "1", "75", "$10,000"}};
        for (const QStringList& row : rows)
            table->AddRow(row);

        menu::dispatch("LogShowLog");
        ZTVLog* log = ZTVLog::existing();
        QCOMPARE(rowsOf(log->LB1()), rows);
        menu::dispatch("LogShowLog");
        QCOMPARE(ZTVLog::existing(), log);
        QCOMPARE(rowsOf(log->LB1()), rows);

        // A new viewer made after the old one is deleted fills again from the main table.
        log->close();
        flushDeletes();
        QVERIFY(!ZTVLog::existing());
        menu::dispatch("LogShowLog");
        log = ZTVLog::existing();
        QCOMPARE(rowsOf(log->LB1()), rows);
        // Every cell of the first row is centred in the viewer.
        for (int c = 0; c < 5; ++c)
            QCOMPARE(log->LB1()->model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
        // Showing the viewer three times leaves the main table's three rows unchanged.
        QCOMPARE(table->ListCount(), 3);
    }

    // "Show Log" chosen again while the viewer fills (the fill lets the event loop run after
    // every row) starts afresh; every row still shows once, in order.
    void showLogAgainWhileFilling()
    {
        Listbox* table = Window1::existing()->LB1();
        QList<QStringList> rows;
        // 300 rows, so that the fill yields to the event loop before it ends and the timers below
        // fire while it is under way.
        for (int i = 1; i <= 300; ++i) {
            rows.append({QString::number(i), "3/1/26", "5", "42", "$100.00"});
            table->AddRow(rows.last());
        }
        // Chosen again while the first fill is under way, and once more inside the second.
        QList<int> listedWhenChosen;
        // Notes how many rows the viewer held when the command came, then chooses Show Log again.
        const auto chooseAgain = [&] {
            listedWhenChosen << ZTVLog::existing()->LB1()->ListCount();
            menu::dispatch("LogShowLog");
        };
        // The outer timer fires during the first fill and chooses again at once; the inner one is
        // queued during that second fill and fires inside it.
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(0, this, chooseAgain);
            chooseAgain();
        });
        menu::dispatch("LogShowLog");
        // Both requests came mid-fill: each found the viewer neither empty nor full.
        QCOMPARE(listedWhenChosen.size(), 2);
        for (int listed : listedWhenChosen)
            QVERIFY(listed > 0 && listed < rows.size());
        // After both restarts the viewer lists all 300 rows once each, in order.
        QCOMPARE(rowsOf(ZTVLog::existing()->LB1()), rows);
    }

    void emptyLog()
    {
        menu::dispatch("LogShowLog");
        ZTVLog* log = ZTVLog::existing();
        // With no rows in the main table the viewer is empty, but its five headings are set and
        // its menu bar is MenuBar3.
        QCOMPARE(log->LB1()->ListCount(), 0);
        QCOMPARE(QStringList({log->Label1()->text(), log->Label2()->text(), log->Label3()->text(),
                              log->Label4()->text(), log->Label5()->text()}),
                 QStringList({"Game Series", "Date", "Games Played", "Winning #", "Shared Prize"}));
        QCOMPARE(log->menuBarModel(), static_cast<MenuBar*>(MenuBar3::get()));
    }

    // While the viewer is in front its own "Print Log" serves the command.
    void viewerHandlesItsPrintLog()
    {
        RecordedPrinting printing;
        int appRuns = 0;
        // An app-level binding shows whether the command reached the app instead of the viewer.
        menu::bindApp("FilePrintLog", [&] {
            ++appRuns;
            return true;
        });
        menu::dispatch("LogShowLog");
        ZTVLog* log = ZTVLog::existing();
        // The viewer must be the active window for its own binding to come before the app's.
        QApplication::setActiveWindow(log);
        QVERIFY(QTest::qWaitForWindowActive(log));
        menu::dispatch("FilePrintLog");
        QCOMPARE(appRuns, 0);
        QCOMPARE(printing.dialogs, 1);
        log->close();
        flushDeletes();
        // With the viewer gone, the app's binding answers the command.
        menu::dispatch("FilePrintLog");
        QCOMPARE(appRuns, 1);
    }
};

// QTEST_MAIN makes the QApplication the windows need and runs each private slot, with init before
// it and cleanup after it.
QTEST_MAIN(TestMenuCommands)
#include "tst_menuCommands.moc"
