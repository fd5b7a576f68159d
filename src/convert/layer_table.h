#pragma once

#include <string_view>

namespace vellomar {
class RecordSource;

// A layer as a record of the drawing's LAYER table names it (group 2), with the values its colour
// is read from: the value two groups after the name (after the flags, group 70, where the basic
// rules find the colour), and in a LAYER record its own colour groups, 62 (the index) and 420
// (the true colour), each empty where it has none. Views into the record, valid while it is.
struct LayerEntry {
    std::string_view name;
    std::string_view colourAfterFlags;
    bool layerRecord = false;
    bool hasColourIndex = false;
    std::string_view colourIndex;
    std::string_view trueColour;
};

// Where the layers go while the table is read.
class LayerSink {
public:
    virtual ~LayerSink() = default;
    virtual void addLayer(const LayerEntry& layer) = 0;
};

// Reads on to the LAYER table of the TABLES section. False when the BLOCKS or ENTITIES section
// begins first (a drawing without TABLES section or LAYER table): the input then stands just
// after the item that opens it, so that the passes after this one go on from there.
bool findLayerTable(RecordSource& records);

// Reads the table's records up to its "ENDTAB" (or to the item that opens the BLOCKS or ENTITIES
// section, for a table without one) and hands on one layer for every group 2 of each, in order.
void readLayerTable(RecordSource& records, LayerSink& sink);

} // namespace vellomar
