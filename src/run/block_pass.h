#pragma once

#include "output/block_declarations.h"

namespace vellomar {
struct OutputContext;
class LayerUse;

// Reads the BLOCKS section and writes one include file per block that gets a file: every named
// block, and the anonymous "*U" blocks (AutoCAD's groups and dynamic-block states, which INSERTs
// refer to). Their names go into state.blockNames in section order. Other names beginning with
// "*" get no file. A block file (blockFileName, in the scene's folder) includes the texture library
// (by its name; in the basic output by its absolute path where POV-Ray can open that) and declares the block's entities, converted as the entity loop converts
// them, as one object under the block's identifier; each object counts in state.objectCount.
// Without "Create new block files" the names are still recorded and the files of an earlier run
// are reused.
//
// The input stands just after the section's "ENDSEC" afterwards. A drawing without BLOCKS section
// is read only up to the item that opens its ENTITIES section. The pass may start inside BLOCKS or
// ENTITIES when the texture pass has stopped there. A section without "ENDSEC" and a block without
// "ENDBLK" are InputPastEnd errors with the place (DXF line or byte) where the next section or
// block begins.
// A block with the name of a layer that the texture library of this run declares is declared under
// a second identifier (secondPovIdentifier), so that the layer keeps its texture. Returns the
// declared blocks with their identifiers, for the references of the entity loop.
BlockDeclarations writeBlockFiles(OutputContext& ctx, LayerUse& layers);

} // namespace vellomar
