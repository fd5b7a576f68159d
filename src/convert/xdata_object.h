#pragma once

#include <string_view>

namespace vellomar {
class ObjectSink;
struct ConvertContext;

// Reads a parametric object (light, text, primitive, profile or group) from its parameter list
// into the sink: opened, its children, its modifiers, closed. A keyword it does not know gives
// nothing (the status still names it). `depth` counts the groups that hold the object. A list
// without a usable brace group is a BadInput error; an error leaves the object open in the sink.
void readXDataObject(std::string_view list, const ConvertContext& ctx, ObjectSink& sink, int depth = 0);
} // namespace vellomar
