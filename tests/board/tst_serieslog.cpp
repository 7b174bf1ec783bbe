#include "board/SeriesLogFile.h"
#include "board/Window1.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

QStringList rows(const Listbox& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << list.Cell(i, c);
        out << cells.join('|');
    }
    return out;
}

const QByteArray threeRows = "1\t1/2/24\t2\t17\t$100\n2\t\t5\t3\n3\t3/2/24\t50\t75\t\xe2\x82\xac"
                             "1,000\textra\n";

} // namespace

class TestSeriesLog : public QObject {
    Q_OBJECT
private slots:
    // Open, finish a series, and the file holds the old rows and the new one last.
    void loadThenSaveAfterAWin()
    {
        TempPreferences prefs;
        writeFileBytes(prefs.file("ztvlog.txt"), threeRows);
        Window1 w;
        w.loadLogData();
        const QStringList loaded{"1|1/2/24|2|17|$100", "2||5|3|", "3|3/2/24|50|75|€1,000"};
        QCOMPARE(rows(*w.LB1()), loaded);

        w.LB1()->AddRow({"4", "4/2/24", "2", "9", "€0"});
        w.saveLogData();
        QCOMPARE(readFileBytes(prefs.file("ztvlog.txt")),
                 QByteArray("1\t1/2/24\t2\t17\t$100\n2\t\t5\t3\t\n3\t3/2/24\t50\t75\t\xe2\x82\xac"
                            "1,000\n"
                            "4\t4/2/24\t2\t9\t\xe2\x82\xac"
                            "0\n"));

        Window1 again;
        again.loadLogData();
        QCOMPARE(rows(*again.LB1()), loaded + QStringList{"4|4/2/24|2|9|€0"});
    }

    void noFileLeavesTheTableEmpty()
    {
        TempPreferences prefs;
        Window1 w;
        w.loadLogData();
        QCOMPARE(w.LB1()->ListCount(), 0);
        w.LB1()->AddRow({"1", "d", "2", "17", "$5"});
        w.saveLogData(); // the first finished series creates the file
        QCOMPARE(readFileBytes(prefs.file("ztvlog.txt")), QByteArray("1\td\t2\t17\t$5\n"));
    }

    // A log edited by hand with an empty line (and one of blanks) in it loses no row at the next
    // rewrite; the lines that held nothing are gone from it.
    void rowsAfterAnEmptyLineAreKept()
    {
        TempPreferences prefs;
        writeFileBytes(prefs.file("ztvlog.txt"),
                       "1\ta\t2\t3\t$4\n2\tb\t2\t3\t$4\n\n3\tc\t2\t3\t$4\n  \n4\td\t2\t3\t$4\n");
        Window1 w;
        w.loadLogData();
        w.LB1()->AddRow({"5", "e", "2", "5", "$6"});
        w.saveLogData();
        QCOMPARE(readFileBytes(prefs.file("ztvlog.txt")),
                 QByteArray("1\ta\t2\t3\t$4\n2\tb\t2\t3\t$4\n3\tc\t2\t3\t$4\n4\td\t2\t3\t$4\n5\te\t2\t5\t$6\n"));
    }

    // A failed rewrite leaves the old log whole and the table as it was.
    void failedRewriteKeepsTheOldFile()
    {
        TempPreferences prefs;
        writeFileBytes(prefs.file("ztvlog.txt"), threeRows);
        Window1 w;
        w.loadLogData();
        w.LB1()->AddRow({"4", "d", "2", "9", "$1"});
        {
            FailingWrites failing(FailingWrites::Cause::FullDisk, prefs.path());
            w.saveLogData();
        }
        QCOMPARE(readFileBytes(prefs.file("ztvlog.txt")), threeRows);
        QCOMPARE(w.LB1()->ListCount(), 4);
    }
};

QTEST_MAIN(TestSeriesLog)
#include "tst_serieslog.moc"
