/*
 * Checks four text helpers used when reading an update reply. update::returnValue takes the text
 * between the first start tag and the end tag that follows it. update::shownText cuts a long text
 * to update::ShownCharacters characters or update::ShownLines lines and ends it with an ellipsis.
 * update::sameVersion compares a version string with a major, minor and bug number.
 * platform::realAtStart reads the number at the start of a text.
 */
#include "platform/Numbers.h"
#include "windows/UpdateDescription.h"

#include <QtTest>

class TestUpdateDescription : public QObject {
    Q_OBJECT
private slots:
    void returnValue_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "<x><V>1.2.3</V></x>"
                               << "1.2.3";
        // Entities and inner markup come back as they stand, with nothing decoded and the line end
        // kept.
        QTest::newRow("verbatim") << "<V> a &amp; <b>b</b>\n</V>"
                                  << " a &amp; <b>b</b>\n";
        QTest::newRow("adjacent tags") << "<V></V>"
                                       << "";
        QTest::newRow("first occurrence") << "<V>1</V><V>2</V>"
                                          << "1";
        // The end tag is looked for only after the start tag, so an earlier end tag is skipped.
        QTest::newRow("end tag before start") << "</V><V>7</V>"
                                              << "7";
        QTest::newRow("no start tag") << "V>9</V>"
                                      << "";
        QTest::newRow("no end tag") << "<V>9"
                                    << "";
        // Here the only end tag comes before the start tag, so no end is found, and the result is
        // empty.
        QTest::newRow("end tag only before start") << "</V>...<V>9"
                                                   << "";
        QTest::newRow("start tag at the very end") << "abc<V>"
                                                   << "";
        QTest::newRow("empty body") << ""
                                    << "";
        // Tag names are matched with case counted.
        QTest::newRow("case differs") << "<v>1</v>"
                                      << "";
    }
    void returnValue()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(update::returnValue(body, "V"), expected);
    }

    // Texts of the reply are shown whole unless they are long; a long one is cut with "…".
    void shownText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Exactly update::ShownCharacters characters, the most that are kept without a cut.
        const QString limit(update::ShownCharacters, 'a');
        QStringList lines;
        // The lines are numbered 1 to update::ShownLines and joined with no line end after the
        // last one.
        for (int i = 1; i <= update::ShownLines; ++i)
            lines << QString::number(i);
        const QString fifteen = lines.join('\n');
        QTest::newRow("short") << "Faster calls.\n<b>New</b>"
                               << "Faster calls.\n<b>New</b>";
        QTest::newRow("at the character limit") << limit << limit;
        QTest::newRow("one character more") << limit + "b" << limit + u'\u2026';
        // 1 << 20 is 1,048,576 characters, and only the first update::ShownCharacters of them are
        // kept.
        QTest::newRow("a megabyte") << QString(1 << 20, 'x') << QString(update::ShownCharacters, 'x') + u'\u2026';
        QTest::newRow("at the line limit") << fifteen << fifteen;
        // A line end after the last allowed line does not count as one more line.
        QTest::newRow("line limit and a line end") << fifteen + "\n" << fifteen + "\n";
        QTest::newRow("one line more") << fifteen + "\n16" << fifteen + u'\u2026';
        // Keeping update::ShownLines - 1 line ends gives update::ShownLines empty lines, and the
        // ellipsis follows them.
        QTest::newRow("many empty lines") << QString(5000, '\n') << QString(update::ShownLines - 1, '\n') + u'\u2026';
        // A character outside the basic plane that the limit would split goes whole.
        QTest::newRow("no half character")
            << QString(update::ShownCharacters - 1, 'a') + QString::fromUtf8("\U0001F600") + "z"
            << QString(update::ShownCharacters - 1, 'a') + u'\u2026';
    }
    void shownText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(update::shownText(text), shown);
    }

    void sameVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("same");
        // Running version 2.5.0 in every row.
        QTest::newRow("all three") << "2.5.0" << true;
        // A missing bug field counts as 0.
        QTest::newRow("two fields, bug 0") << "2.5" << true;
        QTest::newRow("fourth field ignored") << "2.5.0.9" << true;
        // Blanks around the version are ignored.
        QTest::newRow("blanks around") << " 2.5.0 " << true;
        // Each field is compared as a number, so 02 equals 2.
        QTest::newRow("leading zeros") << "02.05.00" << true;
        QTest::newRow("higher") << "2.6.0" << false;
        QTest::newRow("lower") << "2.4.9" << false;
        QTest::newRow("bug differs") << "2.5.1" << false;
        // 50 is not 5 as a number, even though "5" is a prefix of "50".
        QTest::newRow("compared as numbers") << "2.50.0" << false;
        // A text with no number in it never matches, not even version 0.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("words") << "two.five" << false;
    }
    void sameVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, same);
        QCOMPARE(update::sameVersion(version, 2, 5, 0), same);
    }

    void realAtStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "42" << 42.0;
        QTest::newRow("fraction") << "1234.50" << 1234.5;
        // Leading blanks, including a line end, are skipped, and the text after the number is
        // ignored.
        QTest::newRow("blanks and trailing text") << " \n-3.5kg" << -3.5;
        QTest::newRow("point first") << ".25" << 0.25;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // An e with no digits after it is not an exponent, so the value stays 7.
        QTest::newRow("bare e") << "7e" << 7.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        // A value too large for a double gives 0, not infinity.
        QTest::newRow("overflow") << "1e999" << 0.0;
    }
    void realAtStart()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(platform::realAtStart(text), expected);
    }
};

QTEST_MAIN(TestUpdateDescription)
#include "tst_updateDescription.moc"
