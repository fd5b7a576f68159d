#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct BlockReference;
struct ConversionOptions;

// A block reference as an object statement naming its block by its identifier (povIdentifier of
// its name, or the one its declaration took), placed as the reference says: a turn about the
// drawing's up axis is a turn the other way about POV-Ray's y axis, the object coordinate system
// a matrix line when it is not the drawing's. Scale factors and the insertion point are copied as
// the drawing writes them. Equal scale factors commute with the turn, which is then written
// first, before the scale line. A MINSERT's copies are a union of loops over its rows and
// columns. The surface line (ending in LF, or empty) stands before the closing brace.
std::string convertInsert(const BlockReference& reference, std::string_view blockIdentifier,
                          std::string_view surfaceLine);
// With the block's povIdentifier and the surface line of the reference's layer.
std::string convertInsert(const BlockReference& reference, const ConversionOptions& options);

} // namespace vellomar
