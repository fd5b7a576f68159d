#pragma once

#include "convert/extents.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vellomar {
class InputPlace;
class Reporter;

// What a block file declares: whether it draws anything, and the box around what it draws (in the
// block's own axes, its base point at the origin), kept once for all the references that place it.
struct BlockContent {
    Extents extents;
    bool drawsSomething = false;
    Extents wireExtents; // around the lines drawn as tubes, which the scene may leave out
};

// The blocks that are declared when a block reference is read. A reference to any other block
// would name an identifier that no block file declares, and POV-Ray would refuse the scene, so it
// is passed over: anonymous blocks other than "*U" ones (dimension, hatch and table pictures,
// layouts), blocks the drawing does not define, and, inside the BLOCKS section, blocks defined
// later than the one that refers to them.
class BlockDeclarations {
public:
    void add(std::string_view name, std::string identifier) { names_.emplace(name, Entry{std::move(identifier), {}}); }
    bool contains(std::string_view name) const { return names_.find(name) != names_.end(); }
    // The identifier the block is declared under (its povIdentifier when it is not declared).
    std::string identifier(std::string_view name) const;

    void setContent(std::string_view name, const BlockContent& content);
    // Empty for a block whose file was not written in this run.
    const BlockContent& content(std::string_view name) const;

    // True when the INSERT at `place` names a declared block, or names none (its converter reports
    // that). Otherwise the reference is passed over: the status line says so, and a warning names
    // the block once per block.
    bool admits(std::string_view name, const InputPlace& place, Reporter& reporter);

    // A warning, once per block, that a reference places a block that draws nothing.
    void warnIfEmpty(std::string_view name, const InputPlace& place, Reporter& reporter);

private:
    struct Entry {
        std::string identifier;
        BlockContent content;
    };
    std::map<std::string, Entry, std::less<>> names_;
    std::set<std::string, std::less<>> warned_;
    std::set<std::string, std::less<>> warnedEmpty_;
};

} // namespace vellomar
