#include "platform/StyledTextPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextLayout>

namespace platform {

namespace {

// Visits every laid-out line with its top and bottom in document units.
template <typename Visit> void forEachLine(const QTextDocument& document, Visit visit)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const double origin = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            visit(block, line, origin + line.y(), origin + line.y() + line.height());
        }
    }
}

} // namespace

StyledTextPrinter::StyledTextPrinter(Graphics& graphics, const QTextDocument& text, double width)
    : graphics_(graphics)
    , document_(text.clone())
{
    QPaintDevice* device = graphics.layoutDevice();
    dotsPerPoint_ = dotsPerPoint(*device);
    document_->setDefaultFont(graphics.currentFont());
    document_->setDocumentMargin(0);
    QTextOption option = document_->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document_->setDefaultTextOption(option);
    document_->documentLayout()->setPaintDevice(device);
    document_->setTextWidth(width * dotsPerPoint_);
    document_->size(); // finishes the layout

    if (document_->isEmpty())
        return;
    forEachLine(*document_, [this](const QTextBlock&, const QTextLine&, double top, double bottom) {
        lines_.push_back({top, bottom});
    });
}

void StyledTextPrinter::DrawBlock(double x, double y, double height)
{
    if (Eof())
        return;
    const double top = lines_[next_].top;
    const double limit = top + height * dotsPerPoint_;
    std::size_t end = next_ + 1; // the first line always goes, however tall it is
    // A little slack for rounding in the layout, far below a dot.
    while (end < lines_.size() && lines_[end].bottom <= limit + 1e-6)
        ++end;
    const double bottom = lines_[end - 1].bottom;
    next_ = end;
    const double partWidth = std::max(document_->textWidth(), document_->size().width());
    graphics_.DrawDocumentPart(*document_, QRectF(0, top, partWidth, bottom - top), x, y);
}

} // namespace platform
