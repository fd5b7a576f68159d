#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A drawing as the program's users write one, made from the fuzzer's bytes: faces, a polyface
// mesh, a MESH, a polygon mesh and parametric objects of every keyword (the primitives, text,
// lights, prisms, lathes, groups of them), with modifiers, each list of the form its keyword takes
// and its numbers any numbers. Every such drawing that converts must give a scene POV-Ray parses.
namespace vellomar::fuzzing {

std::string randomDrawing(const uint8_t* data, size_t size);

} // namespace vellomar::fuzzing
