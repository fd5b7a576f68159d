#include "convert/layer_table.h"

#include "dxf/record.h"
#include "dxf/record_source.h"

namespace vellomar {
namespace {

// The block pass and the entity loop read on from where the texture pass stops, and the input
// never rewinds: the pass must not read into the sections they need.
bool atBlocksOrEntities(const RecordSource& records) {
    const std::string& section = records.section();
    return section == "BLOCKS" || section == "ENTITIES";
}

// Reads on to the item of type `opener` ("SECTION", "TABLE") whose name (group 2) is `name`. False
// when the BLOCKS or ENTITIES section begins first.
bool findNamed(RecordSource& records, std::string_view opener, std::string_view name) {
    for (;;) {
        const Record& record = records.next();
        if (atBlocksOrEntities(records)) return false;
        if (record.type() == opener && record.value(2) == name) return true;
    }
}

} // namespace

bool findLayerTable(RecordSource& records) {
    return findNamed(records, "SECTION", "TABLES") && findNamed(records, "TABLE", "LAYER");
}

void readLayerTable(RecordSource& records, LayerSink& sink) {
    for (;;) {
        const Record& record = records.next();
        if (record.type() == "ENDTAB" || atBlocksOrEntities(records)) return;
        const bool layerRecord = record.type() == "LAYER";
        for (size_t i = 0; i < record.size(); ++i) {
            if (record[i].code != 2) continue;
            LayerEntry layer;
            layer.name = record[i].value;
            layer.colourAfterFlags = i + 2 < record.size() ? record[i + 2].value : std::string_view();
            layer.layerRecord = layerRecord;
            if (layerRecord) {
                const Group* index = record.find(62);
                layer.hasColourIndex = index != nullptr;
                if (index) layer.colourIndex = index->value;
                layer.trueColour = record.value(420);
            }
            sink.addLayer(layer);
        }
    }
}

} // namespace vellomar
