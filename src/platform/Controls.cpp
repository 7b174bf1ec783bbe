#include "platform/Controls.h"

#include "platform/DesignLook.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPaintEngine>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cstdlib>

namespace platform {

void placeControl(QWidget* control, int left, int top, int width, int height)
{
    // Design coordinates are the window's; a nested control's parent may be another control.
    QPoint origin;
    for (QWidget* p = control->parentWidget(); p && p->property("zentrivoControl").toBool(); p = p->parentWidget())
        origin += p->pos();
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

void markControl(QWidget* control, const QString& name)
{
    control->setProperty("zentrivoControl", true);
    control->setFont(designFont()); // its own, so that a theme's default font changes nothing
    if (!name.isEmpty())
        control->setObjectName(name);
}

void setTextSize(QWidget* control, int size)
{
    QFont f = control->font();
    f.setPixelSize(size);
    control->setFont(f);
}

void setBold(QWidget* control, bool bold)
{
    QFont f = control->font();
    f.setBold(bold);
    control->setFont(f);
}

void setFontFamily(QWidget* control, const QString& family)
{
    QFont f = control->font();
    f.setFamily(family);
    control->setFont(f);
}

Label* makeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height, const QString& text,
                 int size, bool bold, int align)
{
    auto* label = new Label(parent, name);
    if (size > 0)
        label->setTextSize(size);
    label->setBold(bold);
    label->setTextAlign(align);
    label->setText(text);
    placeControl(label, left, top, width, height);
    return label;
}

PushButton* makeButton(QWidget* parent, const QString& name, int left, int top, int width, int height,
                       const QString& caption)
{
    auto* button = new PushButton(parent, name);
    setBold(button, true);
    button->setCaption(caption);
    placeControl(button, left, top, width, height);
    return button;
}

} // namespace platform

Label::Label(QWidget* parent, const QString& name)
    : QLabel(parent)
{
    platform::markControl(this, name);
    setTextFormat(Qt::PlainText);
    setTextColor(QColor(0, 0, 0));
}

int Label::TextSize() const { return font().pixelSize(); }

void Label::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void Label::setTextAlign(int align)
{
    const Qt::Alignment h = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

PushButton::PushButton(QWidget* parent, const QString& name)
    : QPushButton(parent)
{
    platform::markControl(this, name);
    setAutoDefault(false);
}

RadioButton::RadioButton(QWidget* parent, const QString& name)
    : QRadioButton(parent)
{
    platform::markControl(this, name);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Action();
    });
}

Slider::Slider(QWidget* parent, const QString& name)
    : QSlider(Qt::Horizontal, parent)
{
    platform::markControl(this, name);
    setTickPosition(QSlider::NoTicks);
    setTracking(true);
}

Rectangle::Rectangle(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    platform::markControl(this, name);
}

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // At a fractional scaling the panel may start part-way into a device pixel, and a pen centred
    // on its outermost line would fall half outside and be clipped away. So paint whole device
    // pixels, those the panel owns: its exact edges rounded, or where the toolkit's clip reaches
    // an edge, the clip's own rounding of it. The border is one point thick, at least one pixel.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF exact = toDevice.mapRect(QRectF(rect()));
    int left = qRound(exact.left()), top = qRound(exact.top());
    int right = qRound(exact.right()), bottom = qRound(exact.bottom()); // one past the last pixel
    const QRect clip = painter.paintEngine()->systemClip().boundingRect();
    if (!clip.isEmpty()) {
        const auto snap = [](int& edge, int clipEdge) {
            if (std::abs(edge - clipEdge) <= 1)
                edge = clipEdge;
        };
        snap(left, clip.left());
        snap(top, clip.top());
        snap(right, clip.right() + 1);
        snap(bottom, clip.bottom() + 1);
    }
    const QRect owned(left, top, right - left, bottom - top);
    const int line = std::max(1, qRound(toDevice.m11()));
    painter.setTransform(toDevice.inverted());
    painter.fillRect(owned, BorderColor);
    painter.fillRect(owned.adjusted(line, line, -line, -line), FillColor);
}

GroupBox::GroupBox(QWidget* parent, const QString& name)
    : QGroupBox(parent)
{
    platform::markControl(this, name);
}

ListboxModel::ListboxModel(int columns, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(columns)
{
    alignments_.fill(Qt::AlignLeft | Qt::AlignVCenter, columns);
}

int ListboxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ListboxModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ListboxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignments_.value(index.column()));
    return {};
}

QString ListboxModel::cell(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_)
        return {};
    return rows_[row].value(column);
}

void ListboxModel::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_)
        return;
    QStringList& r = rows_[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void ListboxModel::addRow(const QStringList& cells)
{
    beginInsertRows({}, int(rows_.size()), int(rows_.size()));
    rows_.append(cells.mid(0, columns_));
    endInsertRows();
}

void ListboxModel::clear() { setRows({}); }

void ListboxModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    for (QStringList& r : rows)
        if (r.size() > columns_)
            r = r.mid(0, columns_);
    rows_ = std::move(rows);
    endResetModel();
}

void ListboxModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= columns_)
        return;
    alignments_[column] = alignment;
    if (!rows_.isEmpty())
        emit dataChanged(index(0, column), index(int(rows_.size()) - 1, column));
}

Listbox::Listbox(QWidget* parent, const QString& name, int columns)
    : QTableView(parent)
    , model_(new ListboxModel(columns, this))
{
    platform::markControl(this, name);
    setModel(model_);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(false);
    setWordWrap(false);
}

void Listbox::setInitialValue(const QString& text)
{
    QList<QStringList> rows;
    for (const QString& row : text.split(QLatin1Char('\r')))
        rows.append(row.split(QLatin1Char('\t')));
    model_->setRows(std::move(rows));
}

void Listbox::setHasHeading(bool on) { horizontalHeader()->setVisible(on); }

void Listbox::setColumnWidths(const QString& widths)
{
    widthPercents_.clear();
    for (const QString& part : widths.split(QLatin1Char(','), Qt::SkipEmptyParts))
        widthPercents_.append(QString(part).remove(QLatin1Char('%')).trimmed().toDouble());
    applyColumnWidths();
}

void Listbox::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

// A list filled row by row with the event loop running in between would repaint itself once per
// row, which costs far more than the rows. While rows come in, the list repaints at most once a
// frame: updates pause at a new row and resume (with one repaint) when the frame is over. Where a
// repaint takes long (a slow machine), the pause grows so that repainting stays a tenth of the
// time.
void Listbox::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    if (repaintPause_.isActive() || !updatesEnabled())
        return; // already pausing, or paused by someone else who will resume
    constexpr qint64 FrameMs = 16;
    const qint64 pauseMs = std::max(FrameMs, 9 * lastPaintNs_ / 1000000);
    setUpdatesEnabled(false);
    repaintPause_.start(int(std::min<qint64>(pauseMs, 1000)), Qt::PreciseTimer, this);
}

void Listbox::paintEvent(QPaintEvent* event)
{
    QElapsedTimer clock;
    clock.start();
    QTableView::paintEvent(event);
    lastPaintNs_ = clock.nsecsElapsed();
}

void Listbox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != repaintPause_.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    repaintPause_.stop();
    setUpdatesEnabled(true); // repaints the whole list once
}

void Listbox::applyColumnWidths()
{
    const int columns = model_->columnCount();
    if (columns <= 0)
        return;
    const int total = viewport()->width();
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        int w;
        if (c < widthPercents_.size())
            w = int(total * widthPercents_[c] / 100.0);
        else if (widthPercents_.isEmpty())
            w = total / columns;
        else
            w = (total - used) / (columns - c); // the columns without a width share the rest
        setColumnWidth(c, w);
        used += w;
    }
}
