/*
 * Appends colours to POV-Ray text as a colors.inc name or an rgb vector; whatever goes through the
 * palette is written by appendRgbColour in the end.
 */
#include "output/pov_colour.h"

#include "convert/aci_palette.h"
#include "foundation/numbers.h"

#include <cmath>
#include <string_view>

namespace vellomar {
namespace {

// The position in the table is the colour index, so the order is fixed and the range test in
// appendIndexColour must match the ten entries.
constexpr std::string_view kColourNames[] = {"Black", "Red",     "Yellow", "Green", "Turquoise",
                                             "Blue",  "Magenta", "White",  "Grey",  "DimGrey"};

// A channel of 0 to 255 as a fraction, to three places: finer than a render shows.
void appendChannel(std::string& out, uint32_t channel) { appendDouble(out, std::round(channel / 255.0 * 1000) / 1000); }

} // namespace

void appendIndexColour(std::string& out, int index) {
    if (index >= 0 && index < 10) {
        out += kColourNames[index];
        return;
    }
    appendRgbColour(out, aciRgb(index));
}

void appendPaletteColour(std::string& out, int index) { appendRgbColour(out, aciRgb(index)); }

void appendRgbColour(std::string& out, uint32_t rgb) {
    out += "rgb <";
    appendChannel(out, rgb >> 16 & 0xFF);
    out += ", ";
    appendChannel(out, rgb >> 8 & 0xFF);
    out += ", ";
    appendChannel(out, rgb & 0xFF);
    out += '>';
}

} // namespace vellomar
