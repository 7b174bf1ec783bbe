// Graphics over a QPainter on a QPrinter: the real drawing surface of a print job. The job ends
// when the object goes.
#pragma once

#include "platform/Graphics.h"

#include <QHash>
#include <QPainter>
#include <memory>

class QPrinter;

namespace platform {

class PrinterGraphics : public Graphics {
public:
    explicit PrinterGraphics(std::unique_ptr<QPrinter> printer);
    ~PrinterGraphics() override;

    // False when the printer could not be opened (for example an output file that cannot be
    // written).
    bool isActive() const override;

    void TextFont(const QString& family) override;
    void TextSize(double points) override;
    void Bold(bool on) override;
    void ForeColor(const QColor& color) override;
    void DrawString(const QString& text, double x, double y, double wrapWidth = 0) override;
    void DrawRect(double x, double y, double width, double height) override;
    void NextPage() override;
    QPaintDevice* layoutDevice() override;
    void DrawDocumentPart(const QTextDocument& document, const QRectF& part, double x, double y) override;

private:
    void applyStyle();

    // What decides whether a text fits its wrap width on one line.
    struct LineKey {
        QString family;
        double size;
        bool bold;
        double wrapWidth;
        QString text;
        bool operator==(const LineKey&) const = default;
        friend size_t qHash(const LineKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.family, k.size, k.bold, k.wrapWidth, k.text);
        }
    };
    QHash<LineKey, bool> fitsOneLine_;

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    double scale_ = 1; // device dots per point
};

} // namespace platform
