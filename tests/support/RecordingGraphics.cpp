#include "support/RecordingGraphics.h"

#include "platform/PrintDialog.h"
#include "platform/PrinterGraphics.h"

#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
// The text of the laid-out lines that lie wholly inside part, one line of text per laid-out line:
// what the printer would show of that part.
QStringList linesInPart(const QTextDocument& document, const QRectF& part)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = layout->position().y() + line.y();
            if (top >= part.top() - 1e-6 && top + line.height() <= part.bottom() + 1e-6)
                lines.append(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}
} // namespace

int PrintRecording::pages() const
{
    int pages = 1;
    for (const DrawCall& call : calls)
        if (call.kind == DrawCall::NewPage)
            ++pages;
    return pages;
}

QList<DrawCall> PrintRecording::of(DrawCall::Kind kind, int page) const
{
    QList<DrawCall> found;
    for (const DrawCall& call : calls)
        if (call.kind == kind && (page == 0 || call.page == page))
            found.append(call);
    return found;
}

QStringList PrintRecording::texts(int page) const
{
    QStringList found;
    for (const DrawCall& call : of(DrawCall::String, page))
        found.append(call.text);
    return found;
}

RecordingGraphics::RecordingGraphics(PrintRecording& into)
    : into_(into)
    , device_(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = qRound(1200 / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

DrawCall RecordingGraphics::styled(DrawCall::Kind kind) const
{
    DrawCall call;
    call.kind = kind;
    call.page = page_;
    call.family = family_;
    call.size = size_;
    call.bold = bold_;
    call.color = color_;
    return call;
}

void RecordingGraphics::DrawString(const QString& text, double x, double y, double wrapWidth)
{
    DrawCall call = styled(DrawCall::String);
    call.text = text;
    call.x = x;
    call.y = y;
    call.wrap = wrapWidth;
    into_.calls.append(call);
}

void RecordingGraphics::DrawRect(double x, double y, double width, double height)
{
    DrawCall call = styled(DrawCall::Rect);
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    into_.calls.append(call);
}

void RecordingGraphics::NextPage()
{
    into_.calls.append(styled(DrawCall::NewPage));
    ++page_;
}

void RecordingGraphics::DrawDocumentPart(const QTextDocument& document, const QRectF& part, double x, double y)
{
    DrawCall call = styled(DrawCall::Document);
    const QFont base = document.defaultFont();
    call.family = base.family();
    call.size = base.pointSizeF();
    call.bold = base.bold();
    call.text = linesInPart(document, part).join(QLatin1Char('\n'));
    call.x = x;
    call.y = y;
    call.height = part.height() / platform::dotsPerPoint(device_);
    into_.calls.append(call);
}

RecordedPrinting::RecordedPrinting()
{
    platform::setPrintDialog([this]() -> std::unique_ptr<platform::Graphics> {
        ++dialogs;
        if (cancel)
            return nullptr;
        if (printerFails) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QStringLiteral("/nonexistent-zentrivo-folder/printout.pdf"));
            return std::make_unique<platform::PrinterGraphics>(std::move(printer));
        }
        return std::make_unique<RecordingGraphics>(recording);
    });
}

RecordedPrinting::~RecordedPrinting() { platform::setPrintDialog({}); }
