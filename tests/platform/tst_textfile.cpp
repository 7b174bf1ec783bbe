#include "platform/TextFile.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Sets a file's modification time back, as if an earlier run had left it.
void age(const QString& path, int seconds)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void decodingALine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("startOfFile");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("#Mode Auto") << false << "#Mode Auto";
        QTest::newRow("UTF-8") << QByteArray("\xe2\x82\xac 5 \xe2\x82\xb9") << false << "€ 5 ₹";
        QTest::newRow("UTF-8 outside the BMP") << QByteArray("\xf0\x9f\x8e\xb2") << false << "🎲";
        QTest::newRow("a replacement mark that was written stays one")
            << QByteArray("\xef\xbf\xbd") << false << QString(QChar(0xFFFD));
        QTest::newRow("Latin-1 pound") << QByteArray("#PrizeUnit \xa3") << false << "#PrizeUnit £";
        QTest::newRow("Latin-1 accents") << QByteArray("Caf\xe9 \xfc\xdf") << false << "Café üß";
        QTest::newRow("Windows euro and quotes") << QByteArray("\x80\x93\x94") << false << "€“”";
        QTest::newRow("bytes Windows leaves undefined")
            << QByteArray("\x81\x9d") << false << QString(QChar(0x81)) + QChar(0x9D);
        // One stray byte makes the whole line another machine's: it is read alike throughout.
        QTest::newRow("UTF-8 euro beside a stray byte") << QByteArray("\xe2\x82\xac\xa3") << false << "â‚¬£";
        QTest::newRow("UTF-8 cut off at the line end") << QByteArray("a\xe2\x82") << false << "aâ‚";
        QTest::newRow("overlong UTF-8") << QByteArray("\xc0\xaf") << false << "À¯";
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false << "í\u00a0€";
        QTest::newRow("byte order mark at the start of the file") << QByteArray("\xef\xbb\xbf#Mode") << true << "#Mode";
        QTest::newRow("byte order mark on a later line")
            << QByteArray("\xef\xbb\xbf#Mode") << false << QString(QChar(0xFEFF)) + "#Mode";
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << false << QString("a") + QChar(0) + "b";
        QTest::newRow("empty") << QByteArray() << true << "";
    }
    void decodingALine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, startOfFile);
        QFETCH(QString, text);
        QCOMPARE(platform::decodeTextLine(bytes, startOfFile), text);
    }

    // Each line is judged on its own: a host's Latin-1 line does not spoil the UTF-8 ones.
    void readingMixedLines()
    {
        TempPreferences prefs;
        const QString path = prefs.file("a.txt");
        writeFileBytes(path,
                       "\xef\xbb\xbf\xe2\x82\xac"
                       "1\r\n\xa3"
                       "2\r\xe2\x82\xac"
                       "3\n\n\xef\xbb\xbf");
        const auto lines = platform::readTextLines(path);
        QVERIFY(lines.has_value());
        QCOMPARE(*lines, QStringList({"€1", "£2", "€3", "", QString(QChar(0xFEFF))}));
    }

    // What we write comes back byte for byte, and a file from elsewhere is written back as UTF-8
    // with every character kept.
    void writingAndReadingBack()
    {
        TempPreferences prefs;
        const QString path = prefs.file("sub/folder/a.txt");
        const QString text = QStringLiteral("one\ntwo €\t£ ₹ 🎲\n\xfffd\n");
        QVERIFY(platform::writeTextFileAtomically(path, text));
        const QByteArray written = readFileBytes(path);
        QCOMPARE(written, text.toUtf8());
        QVERIFY(platform::writeTextFileAtomically(path, platform::readTextLines(path)->join('\n') + '\n'));
        QCOMPARE(readFileBytes(path), written);

        // A first character that looks like a byte order mark is kept as well.
        const QString marked = QString(QChar(0xFEFF)) + "\tx\n";
        QVERIFY(platform::writeTextFileAtomically(path, marked));
        QCOMPARE(platform::readTextLines(path)->join('\n') + '\n', marked);

        writeFileBytes(path, "Caf\xe9 \x80\n");
        QVERIFY(platform::writeTextFileAtomically(path, platform::readTextLines(path)->join('\n') + '\n'));
        QCOMPARE(readFileBytes(path), QByteArray("Caf\xc3\xa9 \xe2\x82\xac\n"));
    }

    // A save that a kill cut off before its rename leaves "<file>.saving-" and six letters or
    // digits. The next successful save of that file removes them, and nothing else.
    void leftoversOfEarlierSavesAreRemoved()
    {
        TempPreferences prefs;
        QDir folder(prefs.path());
        const QStringList leftovers{"ztv.txt.saving-Ab3dE9", "ztv.txt.saving-zzzzzz"};
        const QStringList others{
            "ztv.txt.backup",           // a host's own copy
            "ztv.txt.AbCdEf",           // the same pattern without our tag
            "ztv.txt.saving-abc",       // too short
            "ztv.txt.saving-Ab3dE9x",   // too long
            "ztv.txt.saving-Ab-dE9",    // not a letter or digit
            "ztvlog.txt.saving-Ab3dE9", // another file's save
            "xztv.txt.saving-Ab3dE9",   "other.txt",
        };
        for (const QString& name : leftovers + others) {
            writeFileBytes(prefs.file(name), "x");
            age(prefs.file(name), 3600);
        }
        QVERIFY(folder.mkdir("ztv.txt.saving-Folder"));
        writeFileBytes(prefs.file("ztv.txt.saving-Young1"), "x"); // may be another copy's save in progress

        // A failed save removes nothing.
        {
            FailingWrites full(FailingWrites::Cause::FullDisk, prefs.path());
            QVERIFY(!platform::writeTextFileAtomically(prefs.file("ztv.txt"), QString(100, 'a')));
        }
        for (const QString& name : leftovers)
            QVERIFY2(QFile::exists(prefs.file(name)), qPrintable(name));

        QVERIFY(platform::writeTextFileAtomically(prefs.file("ztv.txt"), "#Mode Auto\n"));
        QStringList expected = others + QStringList{"ztv.txt", "ztv.txt.saving-Folder", "ztv.txt.saving-Young1"};
        expected.sort();
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expected);
        QCOMPARE(readFileBytes(prefs.file("ztv.txt.backup")), QByteArray("x"));
    }

    // A save replaces the file that the path names: through a symbolic link, the link's target,
    // with its permissions.
    void replacesTheFileALinkNames()
    {
        TempPreferences prefs;
        QVERIFY(QDir(prefs.path()).mkdir("elsewhere"));
        const QString real = prefs.file("elsewhere/real.txt");
        writeFileBytes(real, "old\n");
        QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(QFile::link(real, prefs.file("ztv.txt")));

        QVERIFY(platform::writeTextFileAtomically(prefs.file("ztv.txt"), "new\n"));
        QVERIFY(QFileInfo(prefs.file("ztv.txt")).isSymLink());
        QCOMPARE(readFileBytes(real), QByteArray("new\n"));
        QCOMPARE(QFile::permissions(real),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(QDir(prefs.path() + "/elsewhere").entryList(QDir::Files), QStringList{"real.txt"});
    }
};

QTEST_MAIN(TestTextFile)
#include "tst_textfile.moc"
