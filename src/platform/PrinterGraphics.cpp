#include "platform/PrinterGraphics.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace platform {

// The painter works in device dots, not in a scaled coordinate system: fonts given in points are
// then sized for the printer's resolution by Qt itself, and their metrics stay exact.
PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer))
{
    scale_ = dotsPerPoint(*printer_);
    if (painter_.begin(printer_.get()))
        applyStyle();
}

PrinterGraphics::~PrinterGraphics()
{
    if (painter_.isActive())
        painter_.end();
}

bool PrinterGraphics::isActive() const { return painter_.isActive(); }

void PrinterGraphics::applyStyle()
{
    if (!painter_.isActive())
        return;
    // One point wide, like the outlines of the cells on the cards are meant to look on paper.
    QPen pen(color_);
    pen.setWidthF(scale_);
    painter_.setPen(pen);
    painter_.setFont(currentFont());
}

void PrinterGraphics::TextFont(const QString& family)
{
    family_ = family;
    applyStyle();
}

void PrinterGraphics::TextSize(double points)
{
    size_ = points;
    applyStyle();
}

void PrinterGraphics::Bold(bool on)
{
    bold_ = on;
    applyStyle();
}

void PrinterGraphics::ForeColor(const QColor& color)
{
    color_ = color;
    applyStyle();
}

namespace {

// Whether a plain one-line draw gives what the wrapping layout draws: that layout breaks at control
// characters and separators, and leaves out the spaces at the end of a line.
bool plainLine(const QString& text)
{
    if (!text.isEmpty() && text.back().isSpace())
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

} // namespace

// Laying a text out for wrapping costs several times as much as drawing it. A sheet of cards
// draws the same few texts over and over, and nearly every text fits its wrap width, so whether it
// fits is decided once per style, width and text by the wrapping layout itself; a text known to
// fit is drawn as the single line that layout would give.
void PrinterGraphics::DrawString(const QString& text, double x, double y, double wrapWidth)
{
    if (!painter_.isActive())
        return;
    const QPointF at(x * scale_, y * scale_);
    if (wrapWidth <= 0) {
        painter_.drawText(at, text);
        return;
    }
    LineKey key{family_, size_, bold_, wrapWidth, text};
    const auto known = fitsOneLine_.constFind(key);
    if (known != fitsOneLine_.cend() && *known) {
        painter_.drawText(at, text);
        return;
    }
    QTextLayout layout(text, painter_.font(), printer_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth * scale_);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    if (known == fitsOneLine_.cend()) {
        constexpr qsizetype Remembered = 4096; // a long log printout draws mostly texts seen once
        if (fitsOneLine_.size() >= Remembered)
            fitsOneLine_.clear();
        fitsOneLine_.insert(std::move(key), layout.lineCount() == 1 && plainLine(text));
    }
    if (layout.lineCount() == 0)
        return;
    layout.draw(&painter_, at - QPointF(0, layout.lineAt(0).ascent()));
}

void PrinterGraphics::DrawRect(double x, double y, double width, double height)
{
    if (!painter_.isActive())
        return;
    // The pen is centred on the path: inset by half its width so the outline stays inside.
    const double half = painter_.pen().widthF() / 2;
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(
        QRectF(x * scale_ + half, y * scale_ + half, width * scale_ - 2 * half, height * scale_ - 2 * half));
}

void PrinterGraphics::NextPage()
{
    if (painter_.isActive())
        printer_->newPage();
}

QPaintDevice* PrinterGraphics::layoutDevice() { return printer_.get(); }

void PrinterGraphics::DrawDocumentPart(const QTextDocument& document, const QRectF& part, double x, double y)
{
    if (!painter_.isActive())
        return;
    painter_.save();
    painter_.translate(x * scale_ - part.left(), y * scale_ - part.top());
    painter_.setClipRect(part);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = part;
    context.palette.setColor(QPalette::Text, color_);
    document.documentLayout()->draw(&painter_, context);
    painter_.restore();
}

} // namespace platform
