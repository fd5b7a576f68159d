#pragma once

namespace vellomar {
struct RunContext;

// Reads the BLOCKS section, records the block names and writes one include file per named block;
// leaves the input just after the section (or at the start of ENTITIES when there is none).
void writeBlockFiles(RunContext& ctx);
} // namespace vellomar
