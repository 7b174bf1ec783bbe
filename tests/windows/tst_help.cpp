#include "app/MenuBars.h"
#include "platform/MenuBar.h"
#include "platform/SpellingHighlighter.h"
#include "printing/HelpPrintout.h"
#include "support/RecordingGraphics.h"
#include "support/TestSupport.h"
#include "windows/Help.h"
#include "windows/HelpText.h"

#include <QMenu>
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
            const QColor color
                = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black);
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

// The words shown with the spelling mark, in order; a mark in another colour than red is
// reported with a "?" after the word.
QStringList spellingMarks(const QTextDocument& document)
{
    QStringList words;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << block.text().mid(range.start, range.length)
                        + (range.format.underlineColor() == QColor(Qt::red) ? "" : "?");
    return words;
}

// The help window, active, with the focus in its text area.
TextArea* openForTyping()
{
    Help* help = Help::get();
    QApplication::setActiveWindow(help);
    if (!QTest::qWaitForWindowActive(help))
        return nullptr;
    help->TextArea1()->setFocus();
    return help->TextArea1();
}

// Types the text key by key, letters beyond Latin-1 too.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

// Waits until what the host typed is checked against the dictionary.
bool dictionaryReady(const TextArea* area)
{
    return QTest::qWaitFor([area] { return area->spelling() && area->spelling()->dictionary(); });
}

// Opens the text area's context menu over a position of its text, as a right click there does.
QMenu* contextMenuAt(TextArea* area, int position)
{
    QTextCursor at(area->document());
    at.setPosition(position);
    const QPoint point = area->cursorRect(at).center() + QPoint(1, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, area->viewport()->mapToGlobal(point));
    QApplication::sendEvent(area->viewport(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
    const QString defaultDictionaryFolder = platform::spellDictionaryFolder();

private slots:
    void cleanup()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (Help* help = Help::existing())
            help->close();
        flushDeletes();
        if (platform::spellDictionaryFolder() != defaultDictionaryFolder)
            platform::setSpellDictionaryFolder(defaultDictionaryFolder);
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
                QVERIFY2(p.mid(heading.capturedLength(), 3).startsWith("  ") && p[heading.capturedLength() + 2] != ' ',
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
        // The styles belong to the text as shown: the host's Undo does not take them off.
        area->undo();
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

    // What the host types is checked once each word is finished; the program's own text, names
    // included, never shows a mark.
    void typedWordsAreChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("misspelt") << "speling " << QStringList{"speling"};
        QTest::newRow("right") << "spelling " << QStringList{};
        QTest::newRow("before punctuation") << "Teh end." << QStringList{"Teh"};
        QTest::newRow("apostrophes") << QString::fromUtf16(u"don't can\u2019t dont\u2019 ") << QStringList{"dont"};
        QTest::newRow("names from the help") << "Zentrivo ZTV zentrivo Ctrl " << QStringList{};
        QTest::newRow("with digits") << "75th 3rd x2y " << QStringList{};
        QTest::newRow("still being typed") << "the speling" << QStringList{};
        QTest::newRow("two, one still being typed") << "recieve speling" << QStringList{"recieve"};
    }
    void typedWordsAreChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, marked);
        TextArea* area = openForTyping();
        QVERIFY(area);
        QVERIFY(!area->spelling()); // nothing is loaded for reading
        typeText(area, typed);
        QVERIFY(dictionaryReady(area));
        // The help text's own names are unknown to the dictionary, and unmarked.
        QVERIFY(!area->spelling()->dictionary()->knows("Zentrivo"));
        QVERIFY(!area->spelling()->dictionary()->knows("ZTV"));
        QCOMPARE(spellingMarks(*area->document()), marked);
        QVERIFY(area->Text().endsWith(helpText()));
    }

    // A word waits while the host is in it, and is checked as the caret leaves: a correction
    // loses the mark, a word changed into a wrong one gets it.
    void markFollowsEditing()
    {
        TextArea* area = openForTyping();
        QVERIFY(area);
        QTest::keyClicks(area, "speling");
        QVERIFY(dictionaryReady(area));
        const QTextDocument& doc = *area->document();
        QCOMPARE(spellingMarks(doc), QStringList{});
        QTest::keyClick(area, Qt::Key_Space);
        QCOMPARE(spellingMarks(doc), QStringList{"speling"});
        QTest::keyClick(area, Qt::Key_Left); // passing over it leaves it marked
        QTest::keyClick(area, Qt::Key_Left);
        QCOMPARE(spellingMarks(doc), QStringList{"speling"});
        QTest::keyClick(area, Qt::Key_Backspace); // "spelig": being changed
        QCOMPARE(spellingMarks(doc), QStringList{});
        QTest::keyClicks(area, "n");
        area->setSelStart(4); // within the word
        QTest::keyClicks(area, "l");
        QCOMPARE(area->Text().left(9), QStringLiteral("spelling "));
        QTest::keyClick(area, Qt::Key_End);
        QCOMPARE(spellingMarks(doc), QStringList{});

        // A word of the help text changed by the host: "Introduction" to "Intrduction".
        area->setSelStart(9 + 4);
        QTest::keyClick(area, Qt::Key_Delete);
        QCOMPARE(area->Text().mid(9, 12), QStringLiteral("Intrduction:"));
        QCOMPARE(spellingMarks(doc), QStringList{}); // the caret is still in it
        QTest::keyClick(area, Qt::Key_Down);
        QCOMPARE(spellingMarks(doc), QStringList{"Intrduction"});
        // Undone from elsewhere: the word comes back whole, unmarked.
        area->undo();
        QCOMPARE(area->Text().mid(9, 13), QStringLiteral("Introduction:"));
        QCOMPARE(spellingMarks(doc), QStringList{});
    }

    // The context menu of a marked word offers the dictionary's corrections ahead of the
    // toolkit's own items; the one chosen replaces the word, as one step to undo.
    void suggestionReplacesWord()
    {
        TextArea* area = openForTyping();
        QVERIFY(area);
        QTest::keyClicks(area, "Teh speling ");
        QVERIFY(dictionaryReady(area));
        QCOMPARE(spellingMarks(*area->document()), QStringList({"Teh", "speling"}));

        QMenu* menu = contextMenuAt(area, 6);
        QVERIFY(menu);
        const QStringList texts = actionTexts(menu);
        const qsizetype separator = texts.indexOf("-");
        QVERIFY2(separator > 0 && texts.mid(0, separator).contains("spelling"), qPrintable(texts.join('|')));
        QVERIFY2(texts.mid(separator).join('|').contains("Select All"),
                 qPrintable(texts.join('|'))); // the standard menu
        menu->actions().at(static_cast<int>(texts.indexOf("spelling")))->trigger();
        menu->close();
        QVERIFY(area->Text().startsWith("Teh spelling Introduction:"));
        QCOMPARE(spellingMarks(*area->document()), QStringList{"Teh"});
        // Undone, the word is back, and marked though the caret is at its end: undoing is no
        // typing.
        QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(area->Text().startsWith("Teh speling Introduction:"));
        QCOMPARE(area->SelStart(), 11);
        QCOMPARE(spellingMarks(*area->document()), QStringList({"Teh", "speling"}));

        // A capitalised word's corrections are capitalised, the likeliest first.
        menu = contextMenuAt(area, 1);
        QVERIFY(menu);
        QCOMPARE(actionTexts(menu).first(), QStringLiteral("The"));
        menu->close();

        // An unmarked word gets the toolkit's menu alone.
        const int intro = static_cast<int>(area->Text().indexOf("Introduction"));
        menu = contextMenuAt(area, intro + 3);
        QVERIFY(menu);
        QVERIFY2(actionTexts(menu).first().startsWith("&Undo"), qPrintable(actionTexts(menu).join('|')));
    }

    // A window closed while the dictionary loads is not called back; the next one gets it.
    void closedWhileLoading()
    {
        platform::setSpellDictionaryFolder(defaultDictionaryFolder); // loads afresh
        TextArea* area = openForTyping();
        QVERIFY(area);
        QTest::keyClicks(area, "speling ");
        QVERIFY(area->spelling() && !area->spelling()->dictionary());
        Help::existing()->close();
        flushDeletes();
        area = openForTyping();
        QVERIFY(area);
        QTest::keyClicks(area, "wrold ");
        QVERIFY(dictionaryReady(area));
        QCOMPARE(spellingMarks(*area->document()), QStringList{"wrold"});
    }

    // No dictionary (none in the folder, or one that cannot be read): one line on standard
    // error, the help as usual, no marks, and the context menu of the toolkit alone.
    void withoutDictionary_data()
    {
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << QByteArray() << "no English dictionary \\(.*/en_US.dic\\)";
        QTest::newRow("empty files") << QByteArray("") << "the English dictionary .*/en_US.dic could not be read";
    }
    void withoutDictionary()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(QString, said);
        QTemporaryDir folder;
        if (!fileBytes.isNull()) {
            writeFileBytes(folder.filePath("en_US.aff"), fileBytes);
            writeFileBytes(folder.filePath("en_US.dic"), fileBytes);
        }
        platform::setSpellDictionaryFolder(folder.path());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^" + said + ".*: typed text is not spell-checked$"));
        TextArea* area = openForTyping();
        QVERIFY(area);
        QTest::keyClicks(area, "speling ");
        QVERIFY(area->spelling());
        QTRY_VERIFY(!area->spelling()); // given up once the dictionary is known to be missing
        QCOMPARE(spellingMarks(*area->document()), QStringList{});
        QMenu* menu = contextMenuAt(area, 2);
        QVERIFY(menu);
        QVERIFY2(actionTexts(menu).first().startsWith("&Undo"), qPrintable(actionTexts(menu).join('|')));
        QTest::keyClicks(area, "more ");
        QVERIFY(!area->spelling());
        QVERIFY(area->Text().startsWith("speling more Introduction:"));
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
