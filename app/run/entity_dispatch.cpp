#include "run/entity_dispatch.h"

#include "dxf/param_list.h"
#include "dxf/record.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "output/camera.h"
#include "output/output_context.h"
#include "output/path_file.h"

#include <array>

namespace vellomar {
namespace {

using Job = EntityDispatch::Job;

bool isPathKeyword(std::string_view keyword) {
    return keyword == "cpath" || keyword == "tpath" || keyword == "svpath";
}

// A polyline's flags; DXF's default for a missing group 70 is 0.
int polylineFlags(const Record& record) {
    std::string_view flags = record.value(70);
    return flags.empty() ? 0 : toInt16(flags);
}

void convertFace(Job& job) { job.objects.writeFace(job.out, job.record, job.scope); }

void convertInsertEntity(Job& job) { job.objects.writeInsert(job.out, job.record, job.scope); }

// Camera paths among the drawing's entities, polygon meshes everywhere; other polylines (and the
// vertices of a path inside a block) are passed over.
void convertPolyline(Job& job) {
    if (job.scope == EntityScope::Drawing && carriesExtendedData(job.record)) {
        std::string list = getXDataList(job.record);
        if (isPathKeyword(getListItem(list, 0))) {
            writePathFile(job.record, list, job.ctx);
            job.objects.write(job.out, {});
            return;
        }
    }
    if (polylineFlags(job.record) & 16) job.objects.writePolyMesh(job.out, job.record, job.scope);
}

// Parametric objects, and among the drawing's entities the camera and its target point. Ordinary
// text labels and points carry none of the program's data: passed over.
void convertXDataEntity(Job& job) {
    if (!carriesExtendedData(job.record)) return;
    std::string list = getXDataList(job.record);
    std::string_view keyword = getListItem(list, 0);
    SceneState& state = job.ctx.state;
    if (job.scope == EntityScope::Drawing && keyword == "camera") {
        state.cameraDeclared = setCamera(list, state);
    } else if (job.scope == EntityScope::Drawing && keyword == "tpoint") {
        state.targetPointFound = true;
        const Record& record = job.record;
        state.targetPoint = {std::string(record.type()), std::string(record.value(10)), std::string(record.value(20)),
                             std::string(record.value(30))};
    } else {
        job.objects.writeXDataObject(job.out, job.record, list, job.scope);
    }
}

struct EntityKind {
    std::string_view type;
    void (*handler)(Job&);
};

constexpr std::array<EntityKind, 6> kEntityKinds = {{
    {"3DFACE", convertFace},
    {"INSERT", convertInsertEntity},
    {"POLYLINE", convertPolyline},
    {"3DSOLID", convertXDataEntity},
    {"TEXT", convertXDataEntity},
    {"POINT", convertXDataEntity},
}};

} // namespace

void EntityDispatch::convert(const Record& record, OutputFile& out, EntityScope scope) {
    std::string_view type = record.type();
    for (const EntityKind& kind : kEntityKinds) {
        if (kind.type != type) continue;
        const long line = record.line();
        type_.assign(type);
        Job job{ctx_, objects_, record, out, scope};
        try {
            kind.handler(job);
        } catch (ConversionError& error) {
            error.locate(type_, line);
            throw;
        }
        return;
    }
}

} // namespace vellomar
