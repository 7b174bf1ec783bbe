// The application's two printouts as the menu commands run them: through the print dialog, on
// the persisted values and the main window's log table.
#include "app/App.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "support/RecordingGraphics.h"
#include "support/TestSupport.h"

#include <QtTest>

class TestAppPrintouts : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: clears the persisted values, so one test's BatchSize or GameSeries
    // never reaches the next.
    void init() { persisted() = {}; }

    void sheetBatch()
    {
        RecordedPrinting printing;
        persisted().BatchSize = 3;
        persisted().GameSeries = 12;
        App app;
        // With BatchSize 3 the sheet printout fills three pages, and the series label appears 12
        // times across them.
        app.SheetPrint();
        QCOMPARE(printing.dialogs, 1);
        QCOMPARE(printing.recording.pages(), 3);
        QCOMPARE(printing.recording.texts().count(QStringLiteral("Game Series: 12")), 12);
    }

    void logFromTheMainWindow()
    {
        TempPreferences prefs;
        RecordedServices services;
        RecordedPrinting printing;
        Window1* w = Window1::get();
        w->LB1()->DeleteAllRows();
        w->LB1()->AddRow({"7", "12/31/24", "5", "61", "$1,000.00"});
        App app;
        app.printLog();
        QCOMPARE(printing.dialogs, 1);
        const QList<DrawCall> strings = printing.recording.of(DrawCall::String);
        // Six strings are drawn before the row, five for its cells and one after. The row's cells
        // are therefore strings 6 to 10, each at its column's x on the line at y 90.
        QCOMPARE(strings.size(), 6 + 5 + 1);
        const QList<QPointF> at{{55, 90}, {129, 90}, {232, 90}, {348, 90}, {443, 90}};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(strings[6 + column].text, w->LB1()->Cell(0, column));
            QCOMPARE(QPointF(strings[6 + column].x, strings[6 + column].y), at[column]);
        }
    }

    // Cancel: no drawing, no message, no setting changed.
    void cancelPrintsNothing()
    {
        TempPreferences prefs;
        RecordedServices services;
        RecordedPrinting printing;
        // Each dialog is answered with cancel. Both commands still open it, hence two dialogs, but
        // neither draws anything.
        printing.cancel = true;
        persisted().BatchSize = 5;
        persisted().GameSeries = 4;
        // A copy taken before printing, to show that a cancelled print writes back no setting.
        const PersistedState before = persisted();
        App app;
        app.SheetPrint();
        app.printLog();
        QCOMPARE(printing.dialogs, 2);
        QVERIFY(printing.recording.calls.isEmpty());
        QVERIFY(services.messages.isEmpty());
        QCOMPARE(persisted().BatchSize, before.BatchSize);
        QCOMPARE(persisted().GameSeries, before.GameSeries);
    }
};

QTEST_MAIN(TestAppPrintouts)
#include "tst_app_printouts.moc"
