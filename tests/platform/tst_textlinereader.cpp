/*
 * Checks TextLineReader, which reads a file a piece at a time, against readTextLines, which reads
 * it whole. Both must give the same lines, including where a line end or a UTF-8 character
 * straddles the read size. With a cap, the reader must cut a longer line and go on at the next
 * one. A missing file or an empty path leaves it closed and already at end. Each case first writes
 * its bytes into a temporary folder.
 */
#include "platform/TextFile.h"
#include "platform/TextLineReader.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

// Reads until atEnd. A file ending in a line end yields no trailing empty line only if atEnd turns
// true right after the last line, as the "final line end" row requires.
QStringList readAll(const QString& path)
{
    platform::TextLineReader reader(path);
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    return lines;
}

} // namespace

class TestTextLineReader : public QObject {
    Q_OBJECT
private slots:
    // The reader splits lines as the whole-file reader does, also where a line end or a
    // character falls across the boundary of what it reads at a time (64 KiB).
    void linesAsTheWholeFileReaderSplitsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // The chunk is one byte short of 64 KiB, so the byte after it is the last of the first
        // read. In chunk + "\r\n", CR sits at offset 65535 and LF at 65536, the first byte of the
        // second read. A euro's first byte lands at 65535 and its other two bytes in the next
        // read.
        const QByteArray chunk(64 * 1024 - 1, 'x');
        const QString xs = QString::fromLatin1(chunk);
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("one line, no line end") << QByteArray("abc") << QStringList{"abc"};
        QTest::newRow("final line end starts no line") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR LF and CR") << QByteArray("one\r\ntwo\rthree\n") << QStringList{"one", "two", "three"};
        QTest::newRow("empty lines") << QByteArray("\n\r\n\r#x") << QStringList{"", "", "", "#x"};
        QTest::newRow("CR LF across the read boundary") << chunk + "\r\nnext" << QStringList{xs, "next"};
        QTest::newRow("CR alone at the read boundary") << chunk + "\rnext" << QStringList{xs, "next"};
        // The read ends on a CR with nothing after it: no empty line may follow.
        QTest::newRow("CR at the very end") << chunk + "\r" << QStringList{xs};
        QTest::newRow("UTF-8 across the read boundary") << chunk + "\xe2\x82\xac\n"
                                                        << QStringList{xs + QString::fromUtf8("\xe2\x82\xac")};
        QTest::newRow("a line of several reads")
            << (chunk + chunk + chunk + "\nend") << QStringList{xs + xs + xs, "end"};
    }
    void linesAsTheWholeFileReaderSplitsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TempPreferences prefs;
        const QString path = prefs.file("a.txt");
        writeFileBytes(path, bytes);
        QCOMPARE(readAll(path), lines);
        // The same bytes through the whole-file reader, so both are held to one expected list.
        QCOMPARE(*platform::readTextLines(path), lines);
    }

    // With a cap, a longer line is cut there and the reading goes on at the next line, also when
    // the line spans several reads or its line end falls across one.
    void overlongLinesAreCut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QByteArray chunk(64 * 1024 - 1, 'x');
        // With the cap of 5, "123456789" keeps "12345". "1234" is under the cap and stays whole.
        QTest::newRow("within one read") << QByteArray("123456789\n1234\r\nab") << QStringList{"12345", "1234", "ab"};
        // Everything past the fifth character, over three reads, must be skipped without starting
        // a new line.
        QTest::newRow("several reads") << chunk + chunk + chunk + "\nnext" << QStringList{"xxxxx", "next"};
        QTest::newRow("CR LF across a read") << chunk + "\r\nnext" << QStringList{"xxxxx", "next"};
        // Without a line end, the cut line is still returned once at end of file.
        QTest::newRow("no line end") << chunk + chunk << QStringList{"xxxxx"};
    }
    void overlongLinesAreCut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TempPreferences prefs;
        const QString path = prefs.file("a.txt");
        writeFileBytes(path, bytes);
        platform::TextLineReader reader(path, 5);
        QStringList read;
        while (!reader.atEnd())
            read << reader.readLine();
        QCOMPARE(read, lines);
    }

    void missingFileDoesNotOpen()
    {
        TempPreferences prefs;
        platform::TextLineReader missing(prefs.file("missing.txt"));
        QVERIFY(!missing.isOpen());
        QVERIFY(missing.atEnd());
        // An empty path does not open either.
        QVERIFY(!platform::TextLineReader(QString()).isOpen());
    }
};

QTEST_MAIN(TestTextLineReader)
#include "tst_textlinereader.moc"
