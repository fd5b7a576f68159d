#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vellomar {
struct RunContext;
class Host;
class LayerUse;

// The blocks that are declared when a block reference is read. A reference to any other block
// would name an identifier that no block file declares, and POV-Ray would refuse the scene, so it
// is passed over: anonymous blocks other than "*U" ones (dimension, hatch and table pictures,
// layouts), blocks the drawing does not define, and, inside the BLOCKS section, blocks defined
// later than the one that refers to them.
class BlockDeclarations {
public:
    void add(std::string_view name, std::string identifier) { names_.emplace(name, std::move(identifier)); }
    bool contains(std::string_view name) const { return names_.find(name) != names_.end(); }
    // The identifier the block is declared under (its povIdentifier when it is not declared).
    std::string identifier(std::string_view name) const;

    // True when the INSERT record names a declared block, or names none (its converter reports
    // that). Otherwise the reference is passed over: the status line says so, and a warning names
    // the block once per block.
    bool admits(std::string_view insertRecord, long dxfLine, Host& host);

private:
    std::map<std::string, std::string, std::less<>> names_;
    std::set<std::string, std::less<>> warned_;
};

// Reads the BLOCKS section and writes one include file per block that gets a file: every named
// block, and the anonymous "*U" blocks (AutoCAD's groups and dynamic-block states, which INSERTs
// refer to). Their names go into state.blockNames in section order. Other names beginning with
// "*" get no file. A block file (blockFileName, in the scene's folder) includes the texture library
// by its absolute path and declares the block's 3DFACEs, INSERTs and parametric objects as one
// object under the block's identifier; each object counts in state.objectCount. The setting
// "Create new block files" is read for every block: unticked, the names are still recorded and
// the files of an earlier run are reused.
//
// The input stands just after the section's "ENDSEC" afterwards. A drawing without BLOCKS section
// is read only up to the line that opens its ENTITIES section. The pass may start inside BLOCKS or
// ENTITIES when the texture pass has stopped there. A section without "ENDSEC" and a block without
// "ENDBLK" are InputPastEnd errors with the DXF line where the next section or block begins.
// A block with the name of a layer that the texture library of this run declares is declared under
// a second identifier (secondPovIdentifier), so that the layer keeps its texture. Returns the
// declared blocks with their identifiers, for the references of the entity loop.
BlockDeclarations writeBlockFiles(RunContext& ctx, LayerUse& layers);

} // namespace vellomar
