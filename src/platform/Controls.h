// The standard controls of the program's windows, as thin layers over Qt widgets. Each keeps the
// design values a window sets on it (text size, bold, colours, alignment) in one place, so that
// ControlScaler can rescale them.
#pragma once

#include <QAbstractTableModel>
#include <QBasicTimer>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QWidget>

namespace platform {
// Places a control by window (content-area) coordinates, whatever its parent.
void placeControl(QWidget* control, int left, int top, int width, int height);
// Marks a widget as a control of its window: the rescaling (ControlDesign) moves exactly these.
void markControl(QWidget* control, const QString& name);
// Sets a font size in design points, which are the screen's device-independent pixels.
void setTextSize(QWidget* control, int size);
void setBold(QWidget* control, bool bold);
void setFontFamily(QWidget* control, const QString& family);
} // namespace platform

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& name = {});
    QString Text() const { return text(); }
    void setText(const QString& text) { QLabel::setText(text); }
    int TextSize() const;
    void setTextSize(int size) { platform::setTextSize(this, size); }
    bool Bold() const { return font().bold(); }
    void setBold(bool bold) { platform::setBold(this, bold); }
    QColor TextColor() const { return palette().color(QPalette::WindowText); }
    void setTextColor(const QColor& color);
    // 0 left, 1 centre, 2 right.
    void setTextAlign(int align);
};

class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent, const QString& name = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // The default button is the one the Return key presses (see Window).
    bool Default() const { return isDefault(); }
    void setDefault(bool on) { QPushButton::setDefault(on); }
};

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent, const QString& name = {});
    bool Value() const { return isChecked(); }
    // Choosing a button in code raises its Action like a click does.
    void setValue(bool value) { setChecked(value); }
signals:
    void Action();
};

class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent, const QString& name = {});
    int Value() const { return value(); }
    void setValue(int v) { QSlider::setValue(v); }
};

// A white box with a one-point black border.
class Rectangle : public QWidget {
    Q_OBJECT
public:
    explicit Rectangle(QWidget* parent, const QString& name = {});
    QColor FillColor = QColor(255, 255, 255);
    QColor BorderColor = QColor(0, 0, 0);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent, const QString& name = {});
};

// The cells of a list box, kept as plain texts.
class ListboxModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListboxModel(int columns, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void addRow(const QStringList& cells);
    void clear();
    void setRows(QList<QStringList> rows);
    void setColumnAlignment(int column, Qt::Alignment alignment);

private:
    int columns_;
    QList<QStringList> rows_;
    QList<Qt::Alignment> alignments_;
};

class Listbox : public QTableView {
    Q_OBJECT
public:
    Listbox(QWidget* parent, const QString& name, int columns);

    int ListCount() const { return model_->rowCount(); }
    // The text of a cell; a row or column outside the list reads as empty.
    QString Cell(int row, int column) const { return model_->cell(row, column); }
    void setCell(int row, int column, const QString& text) { model_->setCell(row, column, text); }
    void AddRow(const QStringList& cells) { model_->addRow(cells); }
    void DeleteAllRows() { model_->clear(); }
    // Rows separated by CR, cells by TAB, as in a list box's design-time initial value.
    void setInitialValue(const QString& text);
    void setHasHeading(bool on);
    // Widths as percentages of the list's width, e.g. "18%,20%,22%,16%"; the last column takes the rest.
    void setColumnWidths(const QString& widths);
    void setColumnAlignment(int column, Qt::Alignment alignment) { model_->setColumnAlignment(column, alignment); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColumnWidths();
    ListboxModel* model_;
    QList<double> widthPercents_;
    QBasicTimer repaintPause_; // runs while rows come in faster than the list repaints
    qint64 lastPaintNs_ = 0;
};

namespace platform {
// A label with its design values: place, text, text size (0: the toolkit's default), bold and
// alignment (0 left, 1 centre, 2 right).
Label* makeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height, const QString& text,
                 int size, bool bold, int align);
// A bold push button with its place and caption.
PushButton* makeButton(QWidget* parent, const QString& name, int left, int top, int width, int height,
                       const QString& caption);
} // namespace platform
