// The controls through which the host enters values: a one-line text field, an editable combo box
// and a pair of up/down arrows.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

class QToolButton;

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent, const QString& name = {});
    QString Text() const { return text(); }
    // Raises TextChange like typing does, whenever the text really changes.
    void setText(const QString& text) { QLineEdit::setText(text); }
    // 0 left, 1 centre, 2 right.
    void setTextAlign(int align);
signals:
    void TextChange();
};

// An editable combo box: the host picks an item or types any text; no completion, and typed
// texts are not added to the items.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent, const QString& name = {});
    QString Text() const { return currentText(); }
    void setText(const QString& text) { setEditText(text); }
};

// Two small arrow buttons, one above the other. They take no focus themselves; the field they step
// can lend them its keys.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent, const QString& name = {});
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    // The Up and Down keys pressed in `field` raise Up and Down as the arrows do, while the arrows
    // are enabled; so the host can step the field without a mouse.
    void takeKeysOf(QWidget* field);
signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QWidget* field_ = nullptr;
};
