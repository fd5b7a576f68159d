#include "window_geometry.h"

#include <algorithm>
#include <cmath>

namespace vellomar::gui {
namespace {

// The places in twips: check boxes 0, 240, 480, 720 (2295 x 255, overlapping by 15), the buttons at
// 1020 (1335 x 375, 105 apart), the status line at 1440 (255 high); client area 2775 x 1695.
constexpr int kBoxWidth = 2295, kBoxHeight = 255, kBoxPitch = 240;
constexpr int kButtonsTop = 1020, kButtonWidth = 1335, kButtonHeight = 375, kButtonGap = 105;
constexpr int kStatusTop = 1440, kStatusHeight = 255;
constexpr int kClientWidth = 2775;

} // namespace

int twipsToPixels(int twips, double dotsPerInch) {
    return static_cast<int>(std::lround(twips * dotsPerInch / 1440.0));
}

ControlPlacement placeControls(double dpiX, double dpiY, const CaptionNeeds& needs) {
    auto x = [&](int twips) { return twipsToPixels(twips, dpiX); };
    auto y = [&](int twips) { return twipsToPixels(twips, dpiY); };
    ControlPlacement placed;

    // How much each kind of control grows; what follows it moves on by as much.
    int boxWidth = std::max(x(kBoxWidth), needs.checkBox.width());
    int boxGrowth = std::max(0, needs.checkBox.height() - y(kBoxHeight));
    int buttonWidth = std::max(x(kButtonWidth), needs.button.width());
    int buttonWidthGrowth = buttonWidth - x(kButtonWidth);
    int buttonHeight = std::max(y(kButtonHeight), needs.button.height());
    int buttonHeightGrowth = buttonHeight - y(kButtonHeight);

    for (int i = 0; i < 4; ++i)
        placed.checkBoxes[i] = QRect(0, y(i * kBoxPitch) + i * boxGrowth, boxWidth, y(kBoxHeight) + boxGrowth);
    int buttonsTop = y(kButtonsTop) + 4 * boxGrowth;
    placed.select = QRect(0, buttonsTop, buttonWidth, buttonHeight);
    placed.convert = QRect(x(kButtonWidth + kButtonGap) + buttonWidthGrowth, buttonsTop, buttonWidth, buttonHeight);

    int clientWidth = std::max({x(kClientWidth), boxWidth, placed.convert.right() + 1});
    int statusTop = y(kStatusTop) + 4 * boxGrowth + buttonHeightGrowth;
    int statusHeight = std::max(y(kStatusHeight), needs.statusHeight);
    placed.status = QRect(0, statusTop, clientWidth, statusHeight);
    placed.client = QSize(clientWidth, statusTop + statusHeight);
    return placed;
}

QRect placeDialog(QSize wanted, QSize smallest, QRect around, QRect available, QSize frame, int margin) {
    QSize room = (available.size() - frame - QSize(2 * margin, 2 * margin)).expandedTo(QSize(1, 1));
    QSize size = wanted.boundedTo(room).expandedTo(smallest);
    QSize outer = size + frame;
    QPoint topLeft = around.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // Inside the free area, its top-left corner first where the dialog is larger than the area.
    topLeft.setX(std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - outer.width())));
    topLeft.setY(std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - outer.height())));
    return QRect(topLeft, size);
}

} // namespace vellomar::gui
