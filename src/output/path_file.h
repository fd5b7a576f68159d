#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct RunContext;

// Writes the vertices of a camera, target or sky-vector path polyline into its path file and
// returns empty text; reads the vertex records and the SEQEND through the run's reader.
std::string writePathFile(std::string_view record, std::string_view keyword, RunContext& ctx);
} // namespace vellomar
