#pragma once

#include <string_view>

namespace vellomar {
class Record;
struct OutputContext;

// Writes the vertices of a camera, target or sky-vector path polyline (its record just read, with
// its parameter list) into its path file; reads the vertex records and the SEQEND from the run's
// records.
void writePathFile(const Record& polyline, std::string_view list, OutputContext& ctx);
} // namespace vellomar
