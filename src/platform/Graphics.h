// The drawing surface of one print job. Coordinates are points (72 per inch) from the top-left
// corner of the printable page; the y of a text is its baseline.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QTextDocument;

namespace platform {

class Graphics {
public:
    virtual ~Graphics() = default;

    // False when the surface could not be opened (a printer that failed): nothing is drawn then.
    virtual bool isActive() const { return true; }

    // The text style for everything drawn afterwards. A new surface starts with Helvetica 12,
    // plain, black.
    virtual void TextFont(const QString& family) = 0;
    virtual void TextSize(double points) = 0;
    virtual void Bold(bool on) = 0;
    virtual void ForeColor(const QColor& color) = 0;

    // Draws text with its first baseline at (x, y). A positive wrapWidth breaks the text into
    // lines no wider than that, each further line below the previous one; 0 draws one line.
    virtual void DrawString(const QString& text, double x, double y, double wrapWidth = 0) = 0;

    // The outline of the rectangle, drawn inside it with the current colour.
    virtual void DrawRect(double x, double y, double width, double height) = 0;

    // Finishes the current page; drawing goes on on a new one.
    virtual void NextPage() = 0;

    // The device on which rich text is laid out before it is drawn here, and its dots per point.
    virtual QPaintDevice* layoutDevice() = 0;

    // Draws the part of a laid-out document (in the document's own units, see layoutDevice)
    // with the part's top-left corner at (x, y); nothing outside the part is drawn.
    virtual void DrawDocumentPart(const QTextDocument& document, const QRectF& part, double x, double y) = 0;

    // The current text style as a font for layoutDevice().
    QFont currentFont() const;

protected:
    QString family_ = QStringLiteral("Helvetica");
    double size_ = 12;
    bool bold_ = false;
    QColor color_ = Qt::black;
};

// Dots of a paint device per point.
double dotsPerPoint(const QPaintDevice& device);

} // namespace platform
