#include "app/MenuBars.h"
#include "platform/MenuBar.h"
#include "printing/HelpPrintout.h"
#include "support/RecordingGraphics.h"
#include "support/TestSupport.h"
#include "windows/Help.h"
#include "windows/HelpText.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QtTest>

namespace {

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

const QStringList RedPassages{
    "Test can only be run at the beginning of a Game Series.",
    "The Games To Play and Prize Unit options can only be set at the beginning of a Game Series.",
    "Number of Copies MUST be set to one to avoid duplicate Sheets of Cards.  A winner must have a "
    "ZTV Card with the Game Series Number and the Last (75th) Called Number.",
};

// Runs deferred deletions, so a closed window is gone.

// The style of every character: 'B' bold blue, 'R' bold red, '.' plain black, '?' anything else.
QString styleMap(const QTextDocument& document)
{
    QString map;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const bool bold = f.fontWeight() == QFont::Bold;
            const QColor color = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black);
            QChar c = '?';
            if (bold && color == Blue)
                c = 'B';
            else if (bold && color == Red)
                c = 'R';
            else if (!bold && color == QColor(Qt::black))
                c = '.';
            map += QString(it.fragment().length(), c);
        }
        if (block.next().isValid())
            map += '.'; // the line end
    }
    return map;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (Help* help = Help::existing())
            help->close();
        flushDeletes();
    }

    // 31 one-line paragraphs with a blank line between, two blanks after a heading and between
    // sentences, the abort keys as this system names them.
    void textLayout()
    {
        const QString text = helpText();
        QVERIFY(!text.endsWith('\n'));
        const QStringList paragraphs = text.split("\n\n");
        QCOMPARE(paragraphs.size(), 31);
        for (const QString& p : paragraphs) {
            QVERIFY2(!p.isEmpty() && !p.contains('\n') && !p.contains('\r'), qPrintable(p));
            QVERIFY2(!p.contains(QRegularExpression("[a-z)\\d][.!?] [A-Z(]")), qPrintable(p)); // one blank
            QVERIFY2(!p.contains(QRegularExpression("   ")), qPrintable(p));
            const auto heading = QRegularExpression("^[A-Z][A-Za-z ]*:").match(p);
            if (heading.hasMatch() && heading.capturedLength() < p.size())
                QVERIFY2(p.mid(heading.capturedLength(), 3).startsWith("  ")
                             && p[heading.capturedLength() + 2] != ' ',
                         qPrintable(p));
        }
        QCOMPARE(paragraphs[7].left(7), QStringLiteral("Test:  "));
        QVERIFY(paragraphs[7].contains(QString::fromUtf8("\u201CTest\u201D")));
        QVERIFY(paragraphs[14].contains(QString::fromUtf8("\u201CCall Back\u201D")));
        QVERIFY(paragraphs[7].contains("Ctrl, Alt and A"));
        QVERIFY(paragraphs[14].contains("Ctrl+Alt+A"));
        QVERIFY(paragraphs[26].startsWith("1.  "));
        QVERIFY(paragraphs[27].startsWith("2.  "));
    }

    // Every "Menu / Item" the text names is a command of the main window's menu bar, and the text
    // gives no directions for another system.
    void directionsMatchThisProgram()
    {
        const QString text = helpText();
        QHash<QString, QStringList> items; // menu title -> item texts, without the & marks
        for (const QMenu* menu : MenuBar1::get()->Menus())
            for (const QAction* a : menu->actions())
                items[menu->title().remove('&')].append(a->text().remove('&'));
        const QRegularExpression path("([A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*)*) / ([A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*)*)");
        int named = 0;
        for (auto it = path.globalMatch(text); it.hasNext(); ++named) {
            const auto m = it.next();
            const QStringList inMenu = items.value(m.captured(1));
            const bool found = std::any_of(inMenu.begin(), inMenu.end(),
                                           [&](const QString& item) { return m.captured(2).startsWith(item); });
            QVERIFY2(found, qPrintable(m.captured(0) + " is not a menu command"));
        }
        QVERIFY(named >= 4);
        for (const char* foreign : {"Dock", "System Preferences", "Alex", "Zentrivo / Preferences", "upper left",
                                    "red close button", "Command", "Option", "icon to launch", "OS 10"})
            QVERIFY2(!text.contains(QLatin1String(foreign)), foreign);
    }

    // A new window: 25 headings bold blue, the four warnings bold red, nothing else styled, the
    // caret at the start with nothing selected.
    void styledOnOpen()
    {
        Help* help = Help::get();
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Zentrivo Help"));
        QVERIFY(help->menuBarModel() == MenuBar2::get());
        TextArea* area = help->TextArea1();
        QCOMPARE(area->Text(), helpText());
        QCOMPARE(area->SelStart(), 0);
        QCOMPARE(area->SelLength(), 0);

        // What the styles should be, worked out from the text itself: a heading is a paragraph's
        // leading words up to its first colon; the red passages are the quoted warnings and the
        // whole last paragraph.
        const QString text = helpText();
        QString expected(text.size(), '.');
        int headings = 0;
        static const QRegularExpression heading("^[A-Z][A-Za-z ]*:");
        qsizetype start = 0;
        for (const QString& p : text.split("\n\n")) {
            if (const auto m = heading.match(p); m.hasMatch()) {
                expected.replace(start, m.capturedLength(), QString(m.capturedLength(), 'B'));
                ++headings;
            }
            start += p.size() + 2;
        }
        QCOMPARE(headings, 25);
        QStringList red = RedPassages;
        red.append(text.split("\n\n").last());
        for (const QString& passage : red) {
            const qsizetype at = text.indexOf(passage);
            QVERIFY2(at >= 0, qPrintable(passage));
            expected.replace(at, passage.size(), QString(passage.size(), 'R'));
        }
        QCOMPARE(styleMap(*area->document()), expected);
    }

    void hiddenButtonShowsSelection()
    {
        RecordedServices services;
        Help* help = Help::get();
        QVERIFY(help->PushButton1()->x() >= 546); // outside the visible area
        help->PushButton1()->click();
        help->TextArea1()->setSelStart(5);
        help->TextArea1()->setSelLength(3);
        help->PushButton1()->click();
        QCOMPARE(services.messages, QStringList({"Start: 0 Length: 0", "Start: 5 Length: 3"}));
    }

    // The window's own "Print Help" prints what the window holds now, edits included, closes the
    // window, and the next opening shows the built-in text again.
    void printFromTheWindow()
    {
        RecordedPrinting printing;
        Help* help = Help::get();
        help->TextArea1()->setText(QStringLiteral("Edited by the host"));
        const auto handler = help->menuHandler(QStringLiteral("fileprinthelp"));
        QVERIFY(handler);
        QVERIFY(handler());
        QCOMPARE(printing.dialogs, 1);
        const QList<DrawCall> blocks = printing.recording.of(DrawCall::Document);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks[0].text, QStringLiteral("Edited by the host"));
        QVERIFY(printing.recording.texts().contains(QStringLiteral("page 1")));
        flushDeletes();
        QVERIFY(!Help::existing());
        QCOMPARE(Help::get()->TextArea1()->Text(), helpText());
    }

    // The whole help text: several pages, numbered, all with the one stamp.
    void printWholeText()
    {
        RecordedPrinting printing;
        Help::get();
        QVERIFY(printing::printHelpText());
        const PrintRecording& rec = printing.recording;
        QVERIFY(rec.pages() > 1);
        QStringList printed;
        QString stamp;
        for (int page = 1; page <= rec.pages(); ++page) {
            const QStringList footer = rec.texts(page);
            QCOMPARE(footer.size(), 2);
            QCOMPARE(footer[0], QStringLiteral("page %1").arg(page));
            if (page == 1)
                stamp = footer[1];
            QCOMPARE(footer[1], stamp);
            printed += rec.of(DrawCall::Document, page).value(0).text;
        }
        // Every line once, in order (lines may break after a hyphen, so blanks are left out).
        static const QRegularExpression blanks("\\s");
        QCOMPARE(printed.join(QString()).remove(blanks), helpText().remove(blanks));
    }

    // Cancel with the window not open: the window is built, closed again, nothing is printed.
    void cancelWithWindowClosed()
    {
        RecordedPrinting printing;
        printing.cancel = true;
        QVERIFY(!Help::existing());
        QVERIFY(printing::printHelpText());
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(printing.recording.calls.isEmpty());
        flushDeletes();
        QVERIFY(!Help::existing());
    }

    // Edit > Clear removes the selection and nothing else; Undo brings it back.
    void editClear_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing selected") << 7 << 0 << "Edited by the host";
        QTest::newRow("a word selected") << 7 << 3 << "Edited the host";
        QTest::newRow("caret at the end") << 18 << 0 << "Edited by the host";
    }
    void editClear()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, text);
        Help* help = Help::get();
        QApplication::setActiveWindow(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        TextArea* area = help->TextArea1();
        area->setFocus();
        area->setText("Edited by the host");
        area->setSelStart(start);
        area->setSelLength(length);
        menu::dispatch("EditClear");
        QCOMPARE(area->Text(), text);
        QCOMPARE(area->SelLength(), 0);
        if (length > 0) {
            menu::dispatch("EditUndo");
            QCOMPARE(area->Text(), QString("Edited by the host"));
        }
    }

    // Tab is no text here: it moves the focus along the window's order, the text area then the
    // button beyond its edge, and round again; Shift+Tab goes back.
    void tabMovesFocus()
    {
        Help* help = Help::get();
        QApplication::setActiveWindow(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        help->TextArea1()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(help->TextArea1()));
        QTest::keyClick(help->TextArea1(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(help->PushButton1()));
        QVERIFY(!help->TextArea1()->Text().contains('\t'));
        QTest::keyClick(help->PushButton1(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(help->TextArea1()));
        QTest::keyClick(help->TextArea1(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(help->PushButton1()));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
