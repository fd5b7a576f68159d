/*
 * Gives each drawing name a spelling that POV-Ray accepts and that stays the same from run to run.
 * appendPovIdentifier chooses between three forms: unchanged, escaped behind "V_", or shortened
 * with a hash; secondPovIdentifier and escapedPovName skip the unchanged one. Whether a name may
 * stay unchanged is decided by isFreeIdentifier, which asks TakenNames, a merged look-up built
 * from the three tables on first use. The form is picked from a length computed before anything is
 * written, so the size functions and the append functions have to agree byte for byte.
 */
#include "output/pov_identifier.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <unordered_set>

namespace vellomar {
namespace {

// The reserved words of POV-Ray 3.7 (the identifier-shaped entries of its tokenizer's table). All
// are lower case, so no name beginning with an upper-case letter can be one.
constexpr std::string_view kReservedWords[] = {
    "aa_level", "aa_threshold", "abs", "absorption", "accuracy", "acos", "acosh", "adaptive", "adc_bailout",
    "agate", "agate_turb", "albedo", "all", "all_intersections", "alpha", "altitude", "always_sample",
    "ambient", "ambient_light", "angle", "anisotropy", "aoi", "aperture", "append", "arc_angle",
    "area_illumination", "area_light", "array", "asc", "ascii", "asin", "asinh", "assumed_gamma", "atan",
    "atan2", "atanh", "autostop", "average", "b_spline", "background", "bezier_spline", "bicubic_patch",
    "bitwise_and", "bitwise_or", "bitwise_xor", "black_hole", "blob", "blue", "blur_samples", "bmp", "bokeh",
    "bounded_by", "box", "boxed", "bozo", "break", "brick", "brick_size", "brightness", "brilliance",
    "bump_map", "bump_size", "bumps", "camera", "case", "caustics", "ceil", "cells", "charset", "checker",
    "chr", "circular", "clipped_by", "clock", "clock_on", "collect", "color", "color_map", "colour",
    "colour_map", "component", "composite", "concat", "cone", "confidence", "conic_sweep", "conserve_energy",
    "contained_by", "control0", "control1", "coords", "cos", "cosh", "count", "crackle", "crand", "cube",
    "cubic", "cubic_spline", "cubic_wave", "cutaway_textures", "cylinder", "cylindrical", "datetime", "debug",
    "declare", "default", "defined", "degrees", "density", "density_file", "density_map", "dents",
    "deprecated", "df3", "difference", "diffuse", "dimension_size", "dimensions", "direction", "disc",
    "dispersion", "dispersion_samples", "dist_exp", "distance", "div", "double_illuminate", "dtag",
    "eccentricity", "else", "elseif", "emission", "end", "error", "error_bound", "evaluate", "exp",
    "expand_thresholds", "exponent", "exr", "exterior", "extinction", "face_indices", "facets", "fade_color",
    "fade_colour", "fade_distance", "fade_power", "falloff", "falloff_angle", "false", "fclose", "file_exists",
    "filter", "finish", "fisheye", "flatness", "flip", "floor", "focal_point", "fog", "fog_alt", "fog_offset",
    "fog_type", "fopen", "for", "form", "frequency", "fresnel", "function", "gamma", "gather", "gif",
    "global_lights", "global_settings", "gradient", "granite", "gray", "gray_threshold", "green", "hdr",
    "height_field", "hexagon", "hf_gray_16", "hierarchy", "hollow", "hypercomplex", "if", "ifdef", "iff",
    "ifndef", "image_map", "image_pattern", "importance", "include", "inside", "inside_vector", "int",
    "interior", "interior_texture", "internal", "interpolate", "intersection", "intervals", "inverse", "ior",
    "irid", "irid_wavelength", "isosurface", "jitter", "jpeg", "julia", "julia_fractal", "lambda", "lathe",
    "leopard", "light_group", "light_source", "linear_spline", "linear_sweep", "ln", "load_file", "local",
    "location", "log", "look_at", "looks_like", "low_error_factor", "macro", "magnet", "major_radius",
    "mandel", "map_type", "marble", "material", "material_map", "matrix", "max", "max_extent", "max_gradient",
    "max_intersections", "max_iteration", "max_sample", "max_trace", "max_trace_level", "maximum_reuse",
    "media", "media_attenuation", "media_interaction", "merge", "mesh", "mesh2", "mesh_camera", "metallic",
    "method", "metric", "min", "min_extent", "minimum_reuse", "mm_per_unit", "mod", "mortar", "natural_spline",
    "nearest_count", "no", "no_bump_scale", "no_image", "no_radiosity", "no_reflection", "no_shadow",
    "noise_generator", "normal", "normal_indices", "normal_map", "normal_vectors", "now", "number_of_sides",
    "number_of_tiles", "number_of_waves", "object", "octaves", "off", "offset", "omega", "omnimax", "on",
    "once", "onion", "open", "orient", "orientation", "orthographic", "ovus", "panoramic", "parallel",
    "parametric", "pass_through", "pattern", "pavement", "perspective", "pgm", "phase", "phong", "phong_size",
    "photons", "pi", "pigment", "pigment_map", "pigment_pattern", "planar", "plane", "png", "point_at", "poly",
    "poly_wave", "polygon", "polynomial", "pot", "pow", "ppm", "precision", "precompute", "premultiplied",
    "pretrace_end", "pretrace_start", "prism", "prod", "projected_through", "pwr", "quadratic_spline",
    "quadric", "quartic", "quaternion", "quick_color", "quick_colour", "quilted", "radial", "radians",
    "radiosity", "radius", "rainbow", "ramp_wave", "rand", "range", "ratio", "read", "reciprocal",
    "recursion_limit", "red", "reflection", "reflection_exponent", "refraction", "render", "repeat", "rgb",
    "rgbf", "rgbft", "rgbt", "right", "ripples", "rotate", "roughness", "samples", "save_file", "scale",
    "scallop_wave", "scattering", "seed", "select", "shadowless", "sin", "sine_wave", "sinh", "sint16be",
    "sint16le", "sint32be", "sint32le", "sint8", "size", "sky", "sky_sphere", "slice", "slope", "slope_map",
    "smooth", "smooth_triangle", "solid", "sor", "spacing", "specular", "sphere", "sphere_sweep", "spherical",
    "spiral1", "spiral2", "spline", "split_union", "spotlight", "spotted", "sqr", "sqrt", "square", "srgb",
    "srgbf", "srgbft", "srgbt", "statistics", "steps", "str", "strcmp", "strength", "strlen", "strlwr",
    "strupr", "sturm", "substr", "subsurface", "sum", "superellipsoid", "switch", "sys", "t", "tan", "tanh",
    "target", "text", "texture", "texture_list", "texture_map", "tga", "thickness", "threshold", "tiff",
    "tightness", "tile2", "tiles", "tiling", "tolerance", "toroidal", "torus", "trace", "transform",
    "translate", "translucency", "transmit", "triangle", "triangle_wave", "triangular", "true", "ttf",
    "turb_depth", "turbulence", "type", "u", "u_steps", "uint16be", "uint16le", "uint8", "ultra_wide_angle",
    "undef", "union", "up", "use_alpha", "use_color", "use_colour", "use_index", "utf8", "uv_indices",
    "uv_mapping", "uv_vectors", "v", "v_steps", "val", "variance", "vaxis_rotate", "vcross", "vdot", "version",
    "vertex_vectors", "vlength", "vnormalize", "vrotate", "vstr", "vturbulence", "warning", "warp",
    "water_level", "waves", "while", "width", "wood", "wrinkles", "write", "x", "xyz", "y", "yes", "z",
};

// Identifiers that the texture library's includes declare: colors.inc, textures.inc and the
// finish.inc that textures.inc pulls in, their include guards, and the switch they test.
constexpr std::string_view kIncludeIdentifiers[] = {
    "Aluminum", "Apocalypse", "Aquamarine", "BakersChoc", "Black", "Blood_Marble", "Blood_Marble_Map",
    "Blood_Sky", "Blue", "BlueViolet", "Blue_Agate", "Blue_Agate_Map", "Blue_Sky", "Blue_Sky2", "Blue_Sky3",
    "Blue_Sky_Map", "Brass", "Brass_Metal", "Brass_Texture", "Brass_Valley", "BrightGold", "Bright_Blue_Sky",
    "Bright_Bronze", "Bronze", "Bronze2", "Bronze_Metal", "Bronze_Texture", "Brown", "Brown_Agate",
    "Brown_Agate_Map", "Brushed_Aluminum", "CH2RGB", "CHSL2RGB", "CHSV2RGB", "CRGB2H", "CRGB2HSL", "CRGB2HSV",
    "CadetBlue", "Candy_Cane", "Cherry_Wood", "Chrome_Metal", "Chrome_Texture", "Clear", "Clouds",
    "Colors_Inc_Temp", "CoolCopper", "Copper", "Copper_Metal", "Copper_Texture", "Coral", "Cork",
    "CornflowerBlue", "Cyan", "DMFDarkOak", "DMFLightOak", "DMFWood1", "DMFWood2", "DMFWood3", "DMFWood4",
    "DMFWood5", "DMFWood6", "DarkBrown", "DarkGreen", "DarkOliveGreen", "DarkOrchid", "DarkPurple",
    "DarkSlateBlue", "DarkSlateGray", "DarkSlateGrey", "DarkTan", "DarkTurquoise", "DarkWood",
    "Dark_Green_Glass", "Dark_Wood", "DimGray", "DimGrey", "DkGreenCopper", "Dull", "DustyRose", "EMBWood1",
    "FBM_Clouds", "Feldspar", "Finish_Inc_Temp", "Firebrick", "Flesh", "ForestGreen", "Glass", "Glass2",
    "Glass3", "Glass_Finish", "Glass_Interior", "Glossy", "Gold", "Gold_Metal", "Gold_Nugget", "Gold_Texture",
    "Goldenrod", "Gray", "Gray05", "Gray10", "Gray15", "Gray20", "Gray25", "Gray30", "Gray35", "Gray40",
    "Gray45", "Gray50", "Gray55", "Gray60", "Gray65", "Gray70", "Gray75", "Gray80", "Gray85", "Gray90",
    "Gray95", "Green", "GreenCopper", "GreenYellow", "Green_Glass", "Grey", "Hex_Tiles_Ptrn", "HuntersGreen",
    "IndianRed", "Irregular_Bricks_Ptrn", "Jade", "Jade_Map", "Khaki", "LightBlue", "LightGray", "LightGrey",
    "LightSteelBlue", "LightWood", "Light_Purple", "Lightning1", "Lightning2", "Lightning_CMap1",
    "Lightning_CMap2", "LimeGreen", "Luminous", "M_Dark_Green_Glass", "M_Glass", "M_Glass2", "M_Glass3",
    "M_Green_Glass", "M_NB_Beerbottle_Glass", "M_NB_Glass", "M_NB_Old_Glass", "M_NB_Winebottle_Glass",
    "M_Orange_Glass", "M_Ruby_Glass", "M_Vicks_Bottle_Glass", "M_Water", "M_Yellow_Glass", "Magenta",
    "MandarinOrange", "Maroon", "Med_Purple", "MediumAquamarine", "MediumBlue", "MediumForestGreen",
    "MediumGoldenrod", "MediumOrchid", "MediumSeaGreen", "MediumSlateBlue", "MediumSpringGreen",
    "MediumTurquoise", "MediumVioletRed", "MediumWood", "Metal", "Metallic_Finish", "Mica", "MidnightBlue",
    "Mirror", "NBbeerbottle", "NBglass", "NBoldglass", "NBwinebottle", "Navy", "NavyBlue", "NeonBlue",
    "NeonPink", "NewMidnightBlue", "NewTan", "New_Brass", "New_Penny", "OldGold", "Orange", "OrangeRed",
    "Orange_Glass", "Orchid", "PaleGreen", "Peel", "Phong_Dull", "Phong_Glossy", "Phong_Shiny", "Pine_Wood",
    "Pink", "PinkAlabaster", "Pink_Granite", "Pink_Granite_Map", "Plum", "Polished_Brass", "Polished_Chrome",
    "Quartz", "Red", "Red_Marble", "Red_Marble_Map", "RichBlue", "Rosewood", "Ruby_Glass", "Rust",
    "Rusty_Iron", "Salmon", "Sandalwood", "Sapphire_Agate", "Sapphire_Agate_Map", "Scarlet", "SeaGreen",
    "SemiSweetChoc", "Shadow_Clouds", "Shiny", "Sienna", "Silver", "Silver1", "Silver1_Colour", "Silver2",
    "Silver2_Colour", "Silver3", "Silver3_Colour", "SilverFinish", "Silver_Metal", "Silver_Texture", "SkyBlue",
    "SlateBlue", "Soft_Silver", "SpicyPink", "SpringGreen", "Spun_Brass", "Star_Ptrn", "Starfield",
    "SteelBlue", "SummerSky", "Tan", "Tan_Wood", "Textures_Inc_Temp", "Thistle", "Tiles_Ptrn", "Tinny_Brass",
    "Tom_Wood", "Turquoise", "VLightGray", "VLightGrey", "VeryDarkBrown", "Very_Light_Purple",
    "Vicks_Bottle_Glass", "View_POV_Include_Stack", "Violet", "VioletRed", "Water", "Water_Int", "Wheat",
    "White", "White_Marble", "White_Marble_Map", "White_Wood", "X_Gradient", "Y_Gradient", "Yellow",
    "YellowGreen", "Yellow_Glass", "Yellow_Pine",
};

// Identifiers of the converter's own output (the camera, the ReadPath macro and its locals) and the
// built-in values that POV-Ray lets a scene redeclare, which the macro reads.
constexpr std::string_view kOwnIdentifiers[] = {
    "F1", "RayXCam", "RayXWireRadius", "ReadPath", "clock_delta", "final_clock", "final_frame", "frame_number", "image_height",
    "image_width", "initial_clock", "initial_frame", "input_file_name", "intCFrame", "intFrame", "strFileName",
    "strThisFile", "strType", "vecPath",
};

// The binary search in contains relies on this order, and a word added in the wrong place stops
// the build. The comparison goes by character value: digits, upper case, "_", then lower case,
// which is why "BlueViolet" stands before "Blue_Agate".
static_assert(std::is_sorted(std::begin(kReservedWords), std::end(kReservedWords)));
static_assert(std::is_sorted(std::begin(kIncludeIdentifiers), std::end(kIncludeIdentifiers)));
static_assert(std::is_sorted(std::begin(kOwnIdentifiers), std::end(kOwnIdentifiers)));

// No entry of the three tables begins with this, so a prefixed name cannot meet a taken one. An
// entry that did would break that rule, since changed names are not looked up again.
constexpr std::string_view kPrefix = "V_";
// Upper-case digits are part of the identifiers' fixed spelling; changing them would rename what
// block files of earlier runs declare.
constexpr char kHex[] = "0123456789ABCDEF";

// Plain ASCII ranges instead of std::isalpha: the answer does not depend on the locale, and a byte
// of a UTF-8 character, negative where char is signed, simply counts as no letter and gets
// escaped.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Taking the array by reference keeps its size in the type, so the whole table is searched without
// a separate count. The match is exact, including case.
template <size_t N> bool contains(const std::string_view (&table)[N], std::string_view name) {
    return std::binary_search(std::begin(table), std::end(table), name);
}

// Every surface line asks about its layer: one hashed look-up over all three tables, behind a
// filter that most layer names miss.
class TakenNames {
public:
    // Each name goes into both the set and the filter. A clear filter bit therefore proves that a
    // name is not taken, while a set bit only says that it may be.
    TakenNames() {
        using Table = std::span<const std::string_view>;
        // The arrays differ in size and so in type; as spans they fit into one list.
        for (Table table : {Table(kReservedWords), Table(kIncludeIdentifiers), Table(kOwnIdentifiers)}) {
            for (std::string_view name : table) {
                names_.insert(name);
                filter_.set(filterKey(name));
            }
        }
    }

    // The filter comes first because it costs no hashing of the name. A free name that happens to
    // share a key with a taken one passes it and is then turned down by the set, so the filter
    // affects speed and not the result.
    bool contains(std::string_view name) const { return filter_.test(filterKey(name)) && names_.contains(name); }

private:
    // Length (15 and more as one), first and last character: taken names leave most keys unset.
    static size_t filterKey(std::string_view name) {
        // The cap keeps the length within four bits, which with six bits for each character makes
        // a 16-bit key, the largest being 65535, the last bit of filter_.
        size_t length = name.size() < 15 ? name.size() : 15;
        // front() and back() must not be called on an empty view, so an empty name uses 0 for
        // both.
        unsigned char first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
        unsigned char last = name.empty() ? 0 : static_cast<unsigned char>(name.back());
        // For "box" this is 3 << 12 | 34 << 6 | 56 = 14520. Keeping six bits still tells upper
        // from lower case ('B' gives 2, 'b' gives 34).
        return length << 12 | static_cast<size_t>(first & 63) << 6 | (last & 63);
    }

    // The views point at string literals, which live as long as the program, so the set needs no
    // copies of the text.
    std::unordered_set<std::string_view> names_;
    // One bit for each possible key, all clear at the start; a wider key would need a larger
    // bitset.
    std::bitset<size_t{1} << 16> filter_;
};

// The set and filter are built on the first call and only read afterwards; initialising a local
// static is thread-safe in C++.
const TakenNames& takenNames() {
    static const TakenNames taken;
    return taken;
}

// The empty test has to come before name[0]. "2ND" fails on its first character, "WALL-1" on the
// "-" further in.
bool isValidIdentifier(std::string_view name) {
    if (name.empty() || !(isLetter(name[0]) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
}

} // namespace

// Looks only at POV-Ray's own words: "box" is one, "Box" is not, and neither is "Red", although
// isFreeIdentifier refuses "Red" because of colors.inc.
bool isPovReservedWord(std::string_view word) { return contains(kReservedWords, word); }

// The prefix is refused even where no table holds the name: a layer "V_box" left unchanged would
// collide with the escaped form of "box". Length is not tested here; appendPovIdentifier does that
// itself.
bool isFreeIdentifier(std::string_view name) {
    return isValidIdentifier(name) && !name.starts_with(kPrefix) && !takenNames().contains(name);
}

namespace {

constexpr std::string_view kSecondSuffix = "_B";
// "Z" is neither a hex digit nor "_", so this pair cannot be read as an escape.
constexpr std::string_view kHashMark = "_Z";
// Counts escaped characters after "V_". A shortened identifier thus has at most 2 + 64 + 2 + 16 =
// 84 characters, or 86 with the second suffix, well below kMaxPovIdentifier.
constexpr size_t kShortenedPrefix = 64;

// The escaped form of one byte of a name: letters and digits kept, "_" doubled, any other byte
// "_HH".
size_t escapedByteSize(char c) { return isLetter(c) || isDigit(c) ? 1 : c == '_' ? 2 : 3; }

// Must write exactly as many characters as escapedByteSize reports, since callers check the limits
// with that figure. A space becomes "_20", and a two-byte UTF-8 character such as C3 A9 becomes
// "_C3_A9".
void appendEscapedByte(std::string& out, char c) {
    if (isLetter(c) || isDigit(c)) {
        out += c;
    } else if (c == '_') {
        out += "__";
    } else {
        // Where char is signed, a byte above 0x7F is negative, and shifting it would give an index
        // outside kHex.
        unsigned char byte = static_cast<unsigned char>(c);
        out += '_';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
}

// Finds the length of the escaped form, prefix included, without building it: "WALL-1" gives 2 + 4
// + 3 + 1 = 10, the length of "V_WALL_2D1". An empty name gives 2.
size_t escapedSize(std::string_view name) {
    size_t size = kPrefix.size();
    for (char c : name) size += escapedByteSize(c);
    return size;
}

// "V_" and the name with letters and digits kept, "_" doubled and every other byte as "_HH".
void appendEscapedIdentifier(std::string& out, std::string_view name) {
    out += kPrefix;
    for (char c : name) appendEscapedByte(out, c);
}

// 64-bit FNV-1a: fixed, so that identifiers stay the same from one run and build to the next (block
// files of an earlier run are reused).
uint64_t nameHash(std::string_view name) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (char c : name) {
        // Without the cast a byte above 0x7F would be sign-extended where char is signed, changing
        // the upper bits too, and the hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        // Unsigned multiplication wraps modulo 2^64, which is what FNV-1a expects.
        hash *= 0x100000001b3u;
    }
    return hash;
}

// A name too long to be written as it is: "V_", its escaped form's first whole escapes (at most
// 64 characters), "_Z" and the 16 hex digits of its hash. No escaped name holds "_Z" (after the
// prefix every "_" begins "__" or "_HH"), so this never equals a name escaped in full.
void appendShortenedIdentifier(std::string& out, std::string_view name) {
    out += kPrefix;
    size_t written = 0;
    for (char c : name) {
        const size_t size = escapedByteSize(c);
        // Stops before an escape that would not fit whole: with 63 characters written, a "_" needs
        // two more and is left out, so the kept part ends at 63. Splitting it would leave a lone
        // "_" in front of the mark.
        if (written + size > kShortenedPrefix) break;
        appendEscapedByte(out, c);
        written += size;
    }
    out += kHashMark;
    // The hash covers the whole name, not just the kept part, so long names that differ only near
    // their end still get different identifiers unless their hashes collide.
    const uint64_t hash = nameHash(name);
    // Highest digit first, with leading zeros kept, so there are always 16 digits. The shift is
    // signed because the loop ends when it reaches -4.
    for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(hash >> shift) & 15];
}

} // namespace

// A free name of 254 letters stays as it is, although its escaped form would have 256 characters.
// A free name over the limit fails the second test as well, the prefix only making it longer, and
// is shortened: 300 letters end up as 84 characters.
void appendPovIdentifier(std::string& out, std::string_view name) {
    if (isFreeIdentifier(name) && name.size() <= kMaxPovIdentifier) out += name;
    else if (escapedSize(name) <= kMaxPovIdentifier) appendEscapedIdentifier(out, name);
    else appendShortenedIdentifier(out, name);
}

std::string secondPovIdentifier(std::string_view name) {
    std::string out;
    // Leaves room for the suffix. A name whose escaped form has 254 characters is written in full
    // by appendPovIdentifier but shortened here, since 254 + 2 is over 255.
    if (escapedSize(name) + kSecondSuffix.size() <= kMaxPovIdentifier) appendEscapedIdentifier(out, name);
    else appendShortenedIdentifier(out, name);
    // No escaped name ends in a lone "_" and one character: the escapes are "__" and "_HH"; a
    // shortened one ends in hex digits.
    out += kSecondSuffix;
    return out;
}

// The limit only decides whether to shorten; the shortened form has its own fixed bound of 84
// characters and does not look at maxSize, hence the smallest value a caller may pass.
std::string escapedPovName(std::string_view name, size_t maxSize) {
    std::string out;
    if (escapedSize(name) <= maxSize) appendEscapedIdentifier(out, name);
    else appendShortenedIdentifier(out, name);
    return out;
}

// Same result as appendPovIdentifier, in a new string; use the appending form when building a
// longer line.
std::string povIdentifier(std::string_view name) {
    std::string out;
    appendPovIdentifier(out, name);
    return out;
}

} // namespace vellomar
