#include "platform/TextArea.h"

#include "platform/Controls.h"
#include "platform/SpellingHighlighter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

TextArea::TextArea(QWidget* parent, const QString& name)
    : QTextEdit(parent)
{
    platform::markControl(this, name);
}

int TextArea::clamp(int position) const
{
    // The document's last position is the one after its final character.
    return std::clamp(position, 0, document()->characterCount() - 1);
}

int TextArea::SelStart() const { return textCursor().selectionStart(); }

int TextArea::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextArea::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(clamp(start));
    setTextCursor(c);
}

void TextArea::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(clamp(start + std::max(length, 0)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextArea::setSelBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    textCursor().mergeCharFormat(format);
}

void TextArea::setSelTextColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    textCursor().mergeCharFormat(format);
}

void TextArea::setHideSelection(bool hide)
{
    QPalette p = palette();
    const QPalette active = p;
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               hide ? active.color(QPalette::Inactive, QPalette::Base)
                    : active.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               hide ? active.color(QPalette::Inactive, QPalette::Text)
                    : active.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

void TextArea::setText(const QString& text)
{
    settingText_ = true;
    setPlainText(text);
    settingText_ = false;
    setText_ = document()->toRawText();
    if (spelling_)
        spelling_->setKnownText(setText_);
}

void TextArea::setAutomaticallyCheckSpelling(bool check)
{
    if (check == checkSpelling_)
        return;
    checkSpelling_ = check;
    disconnect(firstChange_);
    delete spelling_;
    spelling_ = nullptr;
    if (check)
        firstChange_ = connect(document(), &QTextDocument::contentsChange, this, &TextArea::startSpelling);
}

void TextArea::startSpelling(int position, int removed, int added)
{
    if (settingText_)
        return;
    // A change of style alone (the help's headings are styled once the text is set) changes no
    // word. Before the first change the document holds the text as set.
    if (removed == added) {
        QTextCursor changed(document());
        changed.setPosition(position);
        changed.setPosition(position + added, QTextCursor::KeepAnchor);
        if (changed.selectedText() == QStringView(setText_).mid(position, added))
            return;
    }
    disconnect(firstChange_);
    spelling_ = new platform::SpellingHighlighter(this, setText_, typing_);
    platform::requestSpellDictionary(spelling_, [this](std::shared_ptr<const platform::SpellDictionary> dictionary) {
        if (dictionary) {
            spelling_->setDictionary(std::move(dictionary));
        } else { // nothing to check with: no marks, no work at each key
            delete spelling_;
            spelling_ = nullptr;
        }
    });
}

// Typing and deleting leave the word at the caret unfinished; the toolkit's other keys (undo,
// paste) change text as the menu commands do.
void TextArea::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool types = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    const bool deletes = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    setTyping(types || deletes);
    QTextEdit::keyPressEvent(event);
    setTyping(false);
}

void TextArea::inputMethodEvent(QInputMethodEvent* event)
{
    setTyping(true);
    QTextEdit::inputMethodEvent(event);
    setTyping(false);
}

void TextArea::setTyping(bool typing)
{
    typing_ = typing;
    if (spelling_)
        spelling_->setTyping(typing);
}

void TextArea::contextMenuEvent(QContextMenuEvent* event)
{
    // The toolkit's own menu, as QTextEdit builds it (it takes a position in the document).
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu* menu = createStandardContextMenu(event->pos() + scrolled);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    addSuggestions(menu, byMouse ? cursorForPosition(event->pos()).position() : textCursor().position());
    menu->popup(event->globalPos());
}

// A marked word's corrections head the menu, as in a native text area; choosing one replaces the
// word, as one step to undo.
void TextArea::addSuggestions(QMenu* menu, int position)
{
    if (!spelling_ || !spelling_->dictionary())
        return;
    const std::optional<platform::Word> word = spelling_->markedWordAt(position);
    if (!word)
        return;
    QTextCursor range(document());
    range.setPosition(word->start);
    range.setPosition(word->start + word->length, QTextCursor::KeepAnchor);
    const QString misspelled = range.selectedText();
    const QStringList suggestions = spelling_->dictionary()->suggestions(misspelled);
    QAction* standard = menu->actions().value(0);
    for (const QString& suggestion : suggestions) {
        auto* action = new QAction(QString(suggestion).replace(QLatin1Char('&'), QLatin1String("&&")), menu);
        connect(action, &QAction::triggered, this, [this, range, misspelled, suggestion]() mutable {
            if (range.selectedText() != misspelled) // changed while the menu was open
                return;
            range.insertText(suggestion);
            setTextCursor(range);
        });
        menu->insertAction(standard, action);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(QStringLiteral("No Suggestions"), menu);
        none->setEnabled(false);
        menu->insertAction(standard, none);
    }
    menu->insertSeparator(standard);
}
