#include "output/object_writer.h"

#include "convert/face.h"
#include "convert/insert.h"
#include "convert/xdata_object.h"
#include "dxf/group_value.h"
#include "output/block_files.h"
#include "output/layer_use.h"
#include "shell/located_host.h"
#include "shell/output_file.h"
#include "shell/run_context.h"

namespace vellomar {

void ObjectWriter::write(OutputFile& out, const std::string& text, std::string_view layer) {
    out.print(text);
    ctx_.state.objectCount += 1;
    if (!text.empty()) layers_.noteUsed(layer);
}

void ObjectWriter::writeFace(OutputFile& out, std::string_view record) {
    face_.clear();
    std::optional<std::string_view> layer = appendConvert3DFace(face_, record, ctx_.host);
    if (layer) ctx_.state.faceCount += 1;
    write(out, face_, layer.value_or(std::string_view()));
}

void ObjectWriter::writeInsert(OutputFile& out, std::string_view record) {
    if (!blocks_.admits(record, ctx_.reader.recordLine(), ctx_.host)) return;
    write(out, convertInsert(record, ctx_.host, blocks_.identifier(getGroupValue("2", record))),
          getGroupValue("8", record));
}

void ObjectWriter::writeXDataObject(OutputFile& out, std::string_view type, std::string_view record,
                                    std::string_view list) {
    std::string_view layer = getGroupValue("8", record);
    LocatedHost host(ctx_.host, type, ctx_.reader.recordLine());
    write(out, convertXDataObject(list, layer, ctx_.state, host), layer);
}

} // namespace vellomar
