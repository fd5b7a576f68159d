#pragma once

#include "convert/object_branch.h"

namespace vellomar {

// The "merge", "difference", "intersection" and "union" branch: the body holds the complete lists
// of the children one after another, then the group's own modifier groups. The body is cut into
// elements by counting braces over the whole body; every element that is no modifier group is
// read as a child one level deeper, in body order, after the group is opened. Returns the number
// of body items in front of the first modifier group (0 when there is none).
int readGroup(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);

// The number of places where `find` occurs in `text`; a further search starts one character after
// the previous match. 0 for an empty `find`.
int countOccurrences(std::string_view text, std::string_view find);

// How deep groups may nest inside each other; deeper is a BadInput error, not a stack overflow.
inline constexpr int kMaxGroupNesting = 1000;

} // namespace vellomar
