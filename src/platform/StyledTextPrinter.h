// Prints rich text page by page: the text is laid out once at a fixed width, and each DrawBlock
// draws as many whole lines as fit into the height it is given.
#pragma once

#include "platform/Graphics.h"

#include <QTextDocument>
#include <memory>
#include <vector>

namespace platform {

class StyledTextPrinter {
public:
    // Lays out a copy of text, width points wide, for graphics. The surface's current font and
    // colour become the text's base style; the text's own styled passages keep what they set.
    StyledTextPrinter(Graphics& graphics, const QTextDocument& text, double width);

    // Draws the next lines that fit into height points, top-left corner at (x, y). A line is never
    // cut in half; a single line taller than height is drawn alone, so printing always advances.
    void DrawBlock(double x, double y, double height);

    // True once every line has been drawn (at once for an empty text).
    bool Eof() const { return next_ >= lines_.size(); }

private:
    struct Line {
        double top;
        double bottom;
    };

    Graphics& graphics_;
    std::unique_ptr<QTextDocument> document_;
    std::vector<Line> lines_; // in the document's own units, top to bottom
    std::size_t next_ = 0;
    double dotsPerPoint_ = 1;
};

} // namespace platform
