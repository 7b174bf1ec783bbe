#include "platform/SpellingHighlighter.h"

#include <QTextEdit>
#include <algorithm>

namespace platform {

namespace {

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
bool isApostrophe(QChar c) { return c == u'\'' || c == u'\u2019'; }

const QTextCharFormat& markFormat()
{
    static const QTextCharFormat format = [] {
        QTextCharFormat f;
        f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        f.setUnderlineColor(Qt::red);
        return f;
    }();
    return format;
}

} // namespace

QList<Word> wordsIn(const QString& line)
{
    QList<Word> words;
    const int n = static_cast<int>(line.size());
    int i = 0;
    while (i < n) {
        if (!isWordCharacter(line[i])) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n) {
            if (isWordCharacter(line[end]))
                ++end;
            else if (isApostrophe(line[end]) && end + 1 < n && line[end - 1].isLetter() && line[end + 1].isLetter())
                end += 2;
            else
                break;
        }
        words.append({i, end - i});
        i = end;
    }
    return words;
}

SpellingHighlighter::SpellingHighlighter(QTextEdit* area, const QString& knownText, bool typing)
    : QSyntaxHighlighter(static_cast<QObject*>(nullptr)) // installed below, after noteEdit
    , area_(area)
{
    setParent(area);
    setKnownText(knownText);
    // Ahead of the highlighter's own handler, so that a block is marked knowing which word the
    // host is typing.
    edits_ = connect(area->document(), &QTextDocument::contentsChange, this, &SpellingHighlighter::noteEdit);
    caret_ = connect(area, &QTextEdit::cursorPositionChanged, this, &SpellingHighlighter::noteCaret);
    setDocument(area->document());
    const QTextCursor caret = area->textCursor();
    if (typing && !caret.hasSelection() && wordAround(caret.position()))
        editing_ = caret.position();
}

SpellingHighlighter::~SpellingHighlighter()
{
    // The base class takes its marks off as it goes, which the document reports as a change:
    // this part of the object is gone by then.
    disconnect(edits_);
    disconnect(caret_);
}

void SpellingHighlighter::setDictionary(std::shared_ptr<const SpellDictionary> dictionary)
{
    dictionary_ = std::move(dictionary);
    rehighlight();
}

void SpellingHighlighter::setKnownText(const QString& text)
{
    knownWords_.clear();
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (const Word& w : wordsIn(line))
            knownWords_.insert(line.mid(w.start, w.length).toLower());
    if (dictionary_)
        rehighlight();
}

bool SpellingHighlighter::misspelled(const QString& word) const
{
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    return !knownWords_.contains(word.toLower()) && !dictionary_->knows(word);
}

void SpellingHighlighter::highlightBlock(const QString& line)
{
    if (!dictionary_)
        return;
    const int blockStart = currentBlock().position();
    for (const Word& w : wordsIn(line)) {
        const int start = blockStart + w.start;
        if (editing_ >= start && editing_ <= start + w.length)
            continue;
        if (misspelled(line.mid(w.start, w.length)))
            setFormat(w.start, w.length, markFormat());
    }
}

std::optional<Word> SpellingHighlighter::wordAround(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const int at = position - block.position();
    for (const Word& w : wordsIn(block.text()))
        if (at >= w.start && at <= w.start + w.length)
            return Word{block.position() + w.start, w.length};
    return std::nullopt;
}

std::optional<Word> SpellingHighlighter::markedWordAt(int position) const
{
    const std::optional<Word> word = wordAround(position);
    if (!word)
        return std::nullopt;
    const QTextBlock block = document()->findBlock(word->start);
    const int start = word->start - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.start == start && range.length == word->length
            && range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            return word;
    return std::nullopt;
}

void SpellingHighlighter::noteEdit(int position, int removed, int added)
{
    int left = editing_; // where the word being typed is now
    if (left >= position + removed)
        left += added - removed;
    else if (left > position)
        left = position;

    const QTextCursor caret = area_->textCursor();
    const int at = caret.position();
    const bool typedAtCaret = typing_ && !caret.hasSelection() && at >= position && at <= position + added;
    editing_ = typedAtCaret && wordAround(at) ? at : -1;

    // The changed blocks are marked again by the highlighter itself; a word left unfinished in
    // another block (an undo elsewhere) is marked here.
    if (left >= 0) {
        const QTextBlock block = document()->findBlock(left);
        if (block.isValid() && (block.position() > position + added || block.position() + block.length() <= position))
            rehighlightBlock(block);
    }
}

void SpellingHighlighter::noteCaret()
{
    if (editing_ < 0)
        return;
    const QTextCursor caret = area_->textCursor();
    const std::optional<Word> word = wordAround(editing_);
    const int at = caret.position();
    if (word && !caret.hasSelection() && at >= word->start && at <= word->start + word->length) {
        editing_ = at; // still in the word
        return;
    }
    const QTextBlock block = document()->findBlock(editing_);
    editing_ = -1;
    rehighlightBlock(block);
}

} // namespace platform
