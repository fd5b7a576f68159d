#pragma once

#include "foundation/text_hash.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// The layers whose surfaces the objects of a run name, and the layers its texture library declares.
// DXF lets an entity stand on a layer that the LAYER table does not hold (or the drawing has no
// table at all); the scene file gives every such layer a fallback surface, so that each surface
// line names a declared identifier.
class LayerUse {
public:
    // A layer named by an object written into the include file or a block file; empty text for none.
    void noteUsed(std::string_view layer);
    // The texture library is written in this run; the layers it declares follow.
    void noteLibraryWritten() { libraryWritten_ = true; }
    void noteDeclared(std::string_view layer);
    bool declares(std::string_view layer) const { return declared_.contains(layer); }

    // The layers that need a fallback, in the order of their first use: every used layer the
    // library of this run does not declare, or every used layer when an earlier library is reused
    // (the fallbacks are guarded, so a layer that library declares keeps its surface).
    std::vector<std::string> undeclared() const;

private:
    std::vector<std::string> used_; // first-use order
    TextSet usedSet_; // asked once per object
    std::set<std::string, std::less<>> declared_;
    std::string last_; // consecutive objects mostly share a layer
    bool libraryWritten_ = false;
};

} // namespace vellomar
