#include "app/App.h"
#include "windows/Preferences.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

// Every prize unit the Preferences window offers is drawn as its sign in the program's font,
// plain and bold (the list, the board's prize panel and the printouts): the installed fonts have
// a glyph for it, so no unit shows as an empty box.
class TestPrizeUnitGlyphs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applyProgramLook(); }

    void everyUnitHasAGlyph_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("bold");
        Preferences* prefs = Preferences::get();
        QCOMPARE(prefs->ComboBox1()->count(), 39);
        for (int i = 0; i < prefs->ComboBox1()->count(); ++i) {
            const QString unit = prefs->ComboBox1()->itemText(i);
            const QString code = QStringLiteral("U+%1").arg(unit.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
            for (bool bold : {false, true})
                QTest::newRow(qPrintable(code + (bold ? " bold" : ""))) << unit << bold;
        }
        prefs->close();
    }
    void everyUnitHasAGlyph()
    {
        QFETCH(QString, unit);
        QFETCH(bool, bold);
        QFont font = QApplication::font();
        font.setPixelSize(54);
        font.setBold(bold);
        QTextLayout layout(unit + QStringLiteral("10.50"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // The sign comes from a real font that has it (not the empty box drawn for a missing glyph).
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            for (quint32 index : run.glyphIndexes())
                QVERIFY2(index != 0, qPrintable("no glyph in " + raw.familyName()));
            drawn = drawn || (raw.isValid() && raw.supportsCharacter(unit.at(0)));
        }
        QVERIFY2(drawn, "no font has the sign");
    }
};

QTEST_MAIN(TestPrizeUnitGlyphs)
#include "tst_prizeUnitGlyphs.moc"
