#pragma once

#include <string>
#include <string_view>

namespace vellomar {
struct OutputContext;
class LayerSink;
class LayerUse;

// Reads the drawing up to the end of its LAYER table and writes the texture library
// (ctx.files.library()): the includes of colors.inc and
// textures.inc, then one declaration per layer of the table in table order, a texture whose
// pigment is the named colour of the layer's colour number, the glass material for layer "GLASS",
// nothing for layer "0". Each layer is declared under its identifier (povIdentifier). A negative
// colour number (a layer that is off) counts as its absolute value. The declared layers are noted
// in `layers`. The full output gives colours 10 to 255 their palette colour (the basic output
// makes them White), a layer's true colour (group 420) before its index, and declares layer "0"
// (as V_0) like any other.
//
// The input stands just after the table's "ENDTAB" item afterwards. A drawing without TABLES
// section or LAYER table gets a library of the two includes and the glass material; the scan then
// stops as soon as it has read the item that opens the BLOCKS or ENTITIES section (the records'
// section() tells), so that the block pass and the entity loop go on from there. Every layer read
// also goes to `alsoTo`, when there is one.
void writeTextureFile(OutputContext& ctx, LayerUse& layers, LayerSink* alsoTo = nullptr);

// A library that is kept rather than written anew must be there for the files that include it
// (the scene, the block files): a BadInput error that says so otherwise.
void requireKeptLibrary(const std::string& libraryPath);

// The declaration of the glass material under the given identifier: six lines, each ending with
// CR LF as the library prints them.
std::string glassMaterial(std::string_view identifier);

} // namespace vellomar
