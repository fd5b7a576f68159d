#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// POV-Ray 3.7 stops at a longer one with "String too long".
inline constexpr size_t kMaxPovIdentifier = 255;

// The POV-Ray identifier under which a drawing's name (a layer, a block, the object) is declared
// and referenced. Every place that writes such a name goes through here, so declarations and
// references always agree.
//
// A name is written unchanged when it is a free identifier (see below). Every other name becomes
// "V_" followed by the name with its letters and digits kept, each "_" doubled, and every other
// byte written as "_" and two upper-case hex digits: "My Layer" -> "V_My_20Layer", "WALL-1" ->
// "V_WALL_2D1", "2ND" -> "V_2ND", "box" -> "V_box", "Red" -> "V_Red", "$Model_Space" ->
// "V__24Model__Space", "" -> "V_". The result is always a valid identifier; distinct names give
// distinct identifiers, because a changed name can be read back from its escapes and no unchanged
// name begins with "V_".
//
// POV-Ray takes identifiers of up to kMaxPovIdentifier characters. A name whose identifier would
// be longer becomes "V_", the first whole escapes of its escaped form (at most 64 characters), "_Z"
// and the 16 upper-case hex digits of the 64-bit FNV-1a hash of the name. It never equals the
// identifier of a shorter name (no escaped form holds "_Z"); two long names share one only if they
// share the hash.
std::string povIdentifier(std::string_view name);
void appendPovIdentifier(std::string& out, std::string_view name);

// A second identifier for a name: its escaped form (shortened as above when it would be too long)
// followed by "_B" ("DOOR" -> "V_DOOR_B", "pi" -> "V_pi_B"). It differs from every name's povIdentifier and from every other name's second
// identifier. A block that shares its name with a layer is declared under it, since POV-Ray has one
// name space and the layer keeps the name for its texture.
std::string secondPovIdentifier(std::string_view name);

// The escaped form of a name ("V_" and its escapes, as above) even where it is a free identifier,
// shortened as above when it would be longer than `maxSize` (at least 84): an ASCII name for a
// file whose name POV-Ray could not open.
std::string escapedPovName(std::string_view name, size_t maxSize);

// Whether a name can stand unchanged: a letter or "_" followed by letters, digits and "_" (ASCII),
// not a reserved word of POV-Ray 3.7, not an identifier of colors.inc, textures.inc (with
// finish.inc) or of the converter's own output, and not beginning with "V_".
bool isFreeIdentifier(std::string_view name);

// Whether a word is one of POV-Ray 3.7's reserved words (keywords, directives, functions and
// built-in values, all lower case).
bool isPovReservedWord(std::string_view word);

} // namespace vellomar
