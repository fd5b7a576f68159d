/*
 * Answers whether a word is a known colour by a binary search in a table fixed at compile time.
 * The search relies on the table's order, which the build itself checks, so a lookup needs no
 * set-up and changes no state.
 */
#include "convert/colour_names.h"

#include <algorithm>
#include <iterator>

namespace vellomar {
namespace {

// Every colour that colors.inc of POV-Ray 3.7 declares.
constexpr std::string_view kColourNames[] = {
    "Aquamarine", "BakersChoc", "Black", "Blue", "BlueViolet", "Brass", "BrightGold", "Bronze", "Bronze2",
    "Brown", "CadetBlue", "Clear", "CoolCopper", "Copper", "Coral", "CornflowerBlue", "Cyan", "DarkBrown",
    "DarkGreen", "DarkOliveGreen", "DarkOrchid", "DarkPurple", "DarkSlateBlue", "DarkSlateGray", "DarkSlateGrey",
    "DarkTan", "DarkTurquoise", "DarkWood", "DimGray", "DimGrey", "DkGreenCopper", "DustyRose", "Feldspar",
    "Firebrick", "Flesh", "ForestGreen", "Gold", "Goldenrod", "Gray", "Gray05", "Gray10", "Gray15", "Gray20",
    "Gray25", "Gray30", "Gray35", "Gray40", "Gray45", "Gray50", "Gray55", "Gray60", "Gray65", "Gray70", "Gray75",
    "Gray80", "Gray85", "Gray90", "Gray95", "Green", "GreenCopper", "GreenYellow", "Grey", "HuntersGreen",
    "IndianRed", "Khaki", "LightBlue", "LightGray", "LightGrey", "LightSteelBlue", "LightWood", "Light_Purple",
    "LimeGreen", "Magenta", "MandarinOrange", "Maroon", "Med_Purple", "MediumAquamarine", "MediumBlue",
    "MediumForestGreen", "MediumGoldenrod", "MediumOrchid", "MediumSeaGreen", "MediumSlateBlue",
    "MediumSpringGreen", "MediumTurquoise", "MediumVioletRed", "MediumWood", "Mica", "MidnightBlue", "Navy",
    "NavyBlue", "NeonBlue", "NeonPink", "NewMidnightBlue", "NewTan", "OldGold", "Orange", "OrangeRed", "Orchid",
    "PaleGreen", "Pink", "Plum", "Quartz", "Red", "RichBlue", "Salmon", "Scarlet", "SeaGreen", "SemiSweetChoc",
    "Sienna", "Silver", "SkyBlue", "SlateBlue", "SpicyPink", "SpringGreen", "SteelBlue", "SummerSky", "Tan",
    "Thistle", "Turquoise", "VLightGray", "VLightGrey", "VeryDarkBrown", "Very_Light_Purple", "Violet",
    "VioletRed", "Wheat", "White", "Yellow", "YellowGreen",
};
// A name added out of order stops the build here instead of making lookups miss. The order is that
// of the character codes, where capitals come before the underscore and the underscore before
// small letters: LightWood, Light_Purple, LimeGreen, but Med_Purple before MediumAquamarine.
static_assert(std::is_sorted(std::begin(kColourNames), std::end(kColourNames)));

} // namespace

// The whole word must match, capitals included: "Red" is found, "red" and "Red " are not, nor is
// "Gray42", since the numbered greys go in steps of five. An empty word gives false.
bool isColourName(std::string_view word) {
    return std::binary_search(std::begin(kColourNames), std::end(kColourNames), word);
}

} // namespace vellomar
