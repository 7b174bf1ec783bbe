// A drawing surface that keeps every call instead of drawing, and a swap of the print dialog that
// hands it out (or cancels).
#pragma once

#include "platform/Graphics.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

struct DrawCall {
    enum Kind { String, Rect, NewPage, Document };
    Kind kind = String;
    int page = 1; // the page the call drew on, from 1
    QString text; // String: the text; Document: the lines drawn, joined with "\n"
    double x = 0, y = 0;
    double wrap = 0;              // String
    double width = 0, height = 0; // Rect; Document: height only, in points
    QString family;               // String: the style in force; Document: the text's base style
    double size = 0;
    bool bold = false;
    QColor color;
};

struct PrintRecording {
    QList<DrawCall> calls;
    int pages() const;                                           // pages drawn on, counting an empty last page
    QList<DrawCall> of(DrawCall::Kind kind, int page = 0) const; // page 0: every page
    QStringList texts(int page = 0) const;                       // DrawString texts in order
};

class RecordingGraphics : public platform::Graphics {
public:
    explicit RecordingGraphics(PrintRecording& into);

    void TextFont(const QString& family) override { family_ = family; }
    void TextSize(double points) override { size_ = points; }
    void Bold(bool on) override { bold_ = on; }
    void ForeColor(const QColor& color) override { color_ = color; }
    void DrawString(const QString& text, double x, double y, double wrapWidth = 0) override;
    void DrawRect(double x, double y, double width, double height) override;
    void NextPage() override;
    QPaintDevice* layoutDevice() override { return &device_; }
    void DrawDocumentPart(const QTextDocument& document, const QRectF& part, double x, double y) override;

private:
    DrawCall styled(DrawCall::Kind kind) const;

    PrintRecording& into_;
    int page_ = 1;
    QImage device_; // lays text out at a printer's resolution
};

// While it lives, the print dialog hands out a RecordingGraphics into `recording`, nothing when
// `cancel` is set, or, when `printerFails` is set, a real printer whose output cannot be opened
// (a file in a folder that does not exist); `dialogs` counts how often it was opened.
class RecordedPrinting {
public:
    RecordedPrinting();
    ~RecordedPrinting();
    PrintRecording recording;
    bool cancel = false;
    bool printerFails = false;
    int dialogs = 0;
};
