// A multi-line text control with styled text, selection by start and length in characters, and
// styling of the selection.
#pragma once

#include <QColor>
#include <QTextEdit>

class QMenu;

namespace platform {
class SpellingHighlighter;
}

class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent, const QString& name = {});

    // The plain text; every line end is one character ("\n").
    QString Text() const { return toPlainText(); }
    void setText(const QString& text);

    // The selection, in characters from 0; setting the start leaves nothing selected.
    int SelStart() const;
    int SelLength() const;
    void setSelStart(int start);
    void setSelLength(int length);

    // Styles the selected text.
    void setSelBold(bool bold);
    void setSelTextColor(const QColor& color);

    // The selection stays visible only while the control is active.
    void setHideSelection(bool hide);

    // Marks the words the host types that the English dictionary does not know, and offers its
    // corrections in the context menu (see SpellingHighlighter). The dictionary is loaded at the
    // host's first change: the text as set here carries no marks, and reading costs nothing.
    bool AutomaticallyCheckSpelling() const { return checkSpelling_; }
    void setAutomaticallyCheckSpelling(bool check);
    // Null until the host's first change, and again when no dictionary can be had.
    platform::SpellingHighlighter* spelling() const { return spelling_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int clamp(int position) const;
    void startSpelling(int position, int removed, int added);
    void addSuggestions(QMenu* menu, int position);
    void setTyping(bool typing);

    bool checkSpelling_ = false;
    bool settingText_ = false;
    bool typing_ = false; // handling a key that types or deletes
    QString setText_;     // the text as set in code, whose words are never marked
    platform::SpellingHighlighter* spelling_ = nullptr;
    QMetaObject::Connection firstChange_;
};
