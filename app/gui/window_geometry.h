#pragma once

#include <QRect>
#include <QSize>

namespace vellomar::gui {

// Twips (1440 to the inch) in pixels at the given logical dots per inch.
int twipsToPixels(int twips, double dotsPerInch);

// The room the controls' captions need at the window's font, in pixels: the largest of the four
// check boxes, of the two buttons, and the status line's height.
struct CaptionNeeds {
    QSize checkBox;
    QSize button;
    int statusHeight = 0;
};

// Where the controls stand in the client area, and its size.
struct ControlPlacement {
    QRect checkBoxes[4]; // chkTextures, chkNewTFile, chkNewBFile, chkBlockOnly
    QRect select;
    QRect convert;
    QRect status;
    QSize client;
};

// The controls at their places in twips; where a caption needs more room than that at the font
// in use, its control grows and the controls after it move on by as much, keeping their gaps.
ControlPlacement placeControls(double dpiX, double dpiY, const CaptionNeeds& needs);

// Where a dialog stands on the screen: its size no larger than the screen's free area less
// `margin` on each side and the window frame (`frame`: what the decorations add), though never
// below its smallest usable size; centred on `around` (the window that opens it) and then moved
// as little as needed to lie within the free area.
QRect placeDialog(QSize wanted, QSize smallest, QRect around, QRect available, QSize frame, int margin);

// The blank border around the controls, in twips.
inline constexpr int kMarginTwips = 120;

} // namespace vellomar::gui
