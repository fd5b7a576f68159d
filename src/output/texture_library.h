#pragma once

namespace vellomar {
struct RunContext;

// Reads the drawing up to the end of its LAYER table and writes the texture library.
void writeTextureFile(RunContext& ctx);
} // namespace vellomar
