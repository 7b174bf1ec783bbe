#include "platform/TextArea.h"

#include "platform/Controls.h"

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
               hide ? active.color(QPalette::Inactive, QPalette::Base) : active.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               hide ? active.color(QPalette::Inactive, QPalette::Text)
                    : active.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}
