// A multi-line text control with styled text, selection by start and length in characters, and
// styling of the selection.
#pragma once

#include <QColor>
#include <QTextEdit>

class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent, const QString& name = {});

    // The plain text; every line end is one character ("\n").
    QString Text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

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

private:
    int clamp(int position) const;
};
