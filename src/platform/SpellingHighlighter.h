// Marks the words of a text area that the English dictionary does not know with a red wavy
// underline, as the host types them.
#pragma once

#include "platform/SpellDictionary.h"

#include <QList>
#include <QSet>
#include <QSyntaxHighlighter>
#include <memory>
#include <optional>

class QTextEdit;

namespace platform {

// A word of a line of text: letters and digits, and an apostrophe between two letters ("don't").
struct Word {
    int start;
    int length;
};
QList<Word> wordsIn(const QString& line);

// Which words are marked:
// - a word the dictionary does not know, once the host has finished it: a word the host is typing
//   into or deleting from (the caret in it or at its end) waits until the caret leaves it, so a
//   half-typed word is not marked at every key; a word changed otherwise (a paste, an undo, a
//   correction from the menu) is checked at once;
// - never a word of the text the program itself put in the area, in any case: its names (the
//   program's, "ZTV") are not errors, and the text shows no marks until the host changes it;
// - never a word with a digit in it ("75th").
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Checks the area's text; the words of knownText are taken as right. Made at the host's first
    // change, which was typing or not.
    SpellingHighlighter(QTextEdit* area, const QString& knownText, bool typing);
    ~SpellingHighlighter() override;

    // Set while the area handles a key that types or deletes text.
    void setTyping(bool typing) { typing_ = typing; }

    // Marks nothing until the dictionary is set, then marks the whole text.
    void setDictionary(std::shared_ptr<const SpellDictionary> dictionary);
    const SpellDictionary* dictionary() const { return dictionary_.get(); }
    void setKnownText(const QString& text);

    // The range of the marked word at a position of the document, or none.
    std::optional<Word> markedWordAt(int position) const;

protected:
    void highlightBlock(const QString& line) override;

private:
    void noteEdit(int position, int removed, int added);
    void noteCaret();
    bool misspelled(const QString& word) const;
    // The word of the document around a position (the caret may be at its end), or none.
    std::optional<Word> wordAround(int position) const;

    QTextEdit* area_;
    QMetaObject::Connection edits_;
    QMetaObject::Connection caret_;
    QSet<QString> knownWords_; // in lower case
    std::shared_ptr<const SpellDictionary> dictionary_;
    bool typing_ = false;
    int editing_ = -1; // the caret in the word the host is typing, which waits; -1 for none
};

} // namespace platform
