/*
 * Builds the fixed font and palette the windows are drawn with, whatever the desktop theme says.
 * designPalette starts from the nine-colour palette constructor, then overrides single roles and
 * the disabled group. applyDesignLook sets both the palette and the font on a window so that its
 * child widgets inherit them.
 */
#include "platform/DesignLook.h"

#include <QWidget>

namespace platform {

QFont designFont()
{
    QFont font(QStringLiteral("Helvetica"));
    // The size is set in pixels, so ControlDesign::record finds a positive pixelSize and apply
    // scales it in pixels.
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

QPalette designPalette()
{
    const QColor window(239, 239, 239), white(255, 255, 255), black(0, 0, 0);
    // Disabled captions ("Test" and "Call Back" before a series begins) keep 4.5:1 on the window.
    const QColor disabledText(105, 105, 105);
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base,
    // window. Buttons and windows share the light grey, and fields are white.
    QPalette p(black, window, white, QColor(160, 160, 160), QColor(200, 200, 200), black, white, white, window);
    p.setColor(QPalette::ButtonText, black);
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setColor(QPalette::Midlight, QColor(227, 227, 227));
    p.setColor(QPalette::Shadow, QColor(118, 118, 118));
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, white);
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    p.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, black);
    p.setColor(QPalette::PlaceholderText, QColor(105, 105, 105));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    // Disabled fields take the window colour, so an unusable field looks unlike an editable white
    // one.
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

void applyDesignLook(QWidget* window)
{
    window->setPalette(designPalette());
    window->setFont(designFont());
}

} // namespace platform
