#include "run/entity_dispatch.h"

#include "brep/body_mesh.h"
#include "convert/acis_entity.h"
#include "convert/camera_path.h"
#include "convert/drawing_camera.h"
#include "convert/extruded_circle.h"
#include "convert/extruded_line.h"
#include "convert/extruded_polyline.h"
#include "convert/face.h"
#include "convert/hidden_entity.h"
#include "convert/insert.h"
#include "convert/mesh_entity.h"
#include "convert/mesh_normals.h"
#include "convert/object_model.h"
#include "convert/outline.h"
#include "convert/poly_mesh.h"
#include "convert/polyface.h"
#include "convert/solid.h"
#include "convert/xdata_extents.h"
#include "convert/xdata_object.h"
#include "dxf/param_list.h"
#include "dxf/record.h"
#include "foundation/errors.h"
#include "foundation/located_reporter.h"
#include "foundation/numbers.h"
#include "output/camera.h"
#include "output/output_context.h"
#include "output/path_file.h"
#include "view/view_scene_builder.h"

namespace vellomar {
namespace {

using Job = EntityDispatch::Job;

// A polyline's flags; DXF's default for a missing group 70 is 0.
int polylineFlags(const Record& record) {
    std::string_view flags = record.value(70);
    return flags.empty() ? 0 : toInt16(flags);
}

// The model goes to the writer and, when the front end shows one, to the 3D view.
void convertFace(Job& job) {
    if (!convert3DFace(job.record, job.mesh)) {
        job.objects.writeFaceWithoutArea(job.out);
        return;
    }
    if (job.ctx.view) job.ctx.view->addMesh(job.mesh, job.scope);
    job.objects.writeFace(job.out, job.mesh, job.scope);
}

// A polygon mesh goes to the writer and the full output's view as its converter reads it.
class BothGrids : public GridSink {
public:
    BothGrids(GridSink& file, GridSink& view) : file_(file), view_(view) {}
    void beginGrid(const GridShape& grid) override {
        file_.beginGrid(grid);
        view_.beginGrid(grid);
    }
    void addVertex(const Point3& point, std::string_view x, std::string_view y, std::string_view z) override {
        file_.addVertex(point, x, y, z);
        view_.addVertex(point, x, y, z);
    }
    void endGrid(bool hasTriangles) override {
        file_.endGrid(hasTriangles);
        view_.endGrid(hasTriangles);
    }

private:
    GridSink& file_;
    GridSink& view_;
};

// The polygon mesh is handed on vertex by vertex as it is read; the basic output has no closing cells.
void convertPolygonMesh(Job& job) {
    const bool basic = job.ctx.options.basicOutput;
    const Surface surface = readSurface(job.record);
    GridSink& file = job.objects.beginPolyMesh(job.out, surface, job.scope);
    bool converted;
    if (job.ctx.view && !basic) {
        BothGrids both(file, job.ctx.view->gridFor(surface, job.scope));
        converted = convertPolyMesh(job.record, job.ctx.records, both, true);
    } else {
        converted = convertPolyMesh(job.record, job.ctx.records, file, !basic);
    }
    job.objects.endPolyMesh(job.out, converted);
}

// The mesh filled from an entity, with the normals of smooth shading, to the writer and the view.
void writeSurfaceMesh(Job& job) {
    addSmoothNormals(job.mesh, job.ctx.options.creaseAngle);
    job.objects.writeMesh(job.out, job.mesh, job.scope);
    if (job.ctx.view) job.ctx.view->addMesh(job.mesh, job.scope);
}

// A surface of the full output: its mesh, with the normals of smooth shading, or nothing when it
// gives no triangle.
void convertToMesh(Job& job, SurfaceConverter convert) {
    job.mesh.clear();
    if (!convert(job.record, job.ctx.records, job.mesh)) return;
    writeSurfaceMesh(job);
}

// The lines of the full output: the walls of one with a thickness, a thin tube of the others.
template <OutlineReader read, bool caps = false>
void convertOutline(Job& job) {
    if (job.ctx.options.basicOutput) return;
    read(job.record, job.ctx.records, job.outline);
    if (job.outline.extrusion.thickness == 0) job.objects.writeWire(job.out, job.outline, job.scope);
    else if (sweepOutline(job.outline, job.mesh, caps)) writeSurfaceMesh(job);
}

// MINSERT copies the 3D view places for one reference, at most.
constexpr size_t kViewCopies = 10000;

void convertInsertEntity(Job& job) {
    const InputPlace place = job.record.place();
    if (!job.objects.admitsInsert(job.record.value(2), place)) return;
    const BlockReference reference = readBlockReference(job.record);
    job.objects.writeInsert(job.out, reference, place, job.scope);
    if (job.ctx.view)
        job.ctx.view->addPlacements(reference.block, placementMaps(reference, kViewCopies), reference.surface,
                                    job.scope);
}

// Camera paths among the drawing's entities, polygon meshes everywhere, and in the full output
// polyface meshes and the other polylines as lines (walls with a thickness, tubes without); in the
// basic output the others are passed over, and so are the vertices of a path inside a block.
void convertPolyline(Job& job) {
    if (job.scope == EntityScope::Drawing && carriesExtendedData(job.record)) {
        std::string list = getXDataList(job.record);
        if (findPathKind(getListItem(list, 0))) {
            job.passable = false;
            writePathFile(readCameraPath(job.record, list), job.ctx);
            job.objects.write(job.out, {});
            return;
        }
    }
    constexpr int kPolygonMesh = 16, kPolyface = 64;
    const int flags = polylineFlags(job.record);
    if (flags & kPolygonMesh) convertPolygonMesh(job);
    else if (job.ctx.options.basicOutput) return;
    else if (flags & kPolyface) convertToMesh(job, convertPolyface);
    else convertOutline<readPolylineOutline>(job);
}

// The surfaces of the full output that are one record each.
template <SurfaceConverter convert>
void convertSurface(Job& job) {
    if (!job.ctx.options.basicOutput) convertToMesh(job, convert);
}

// Surfaces that the drawing keeps as ACIS data or in a proxy: counted for the warning at the end.
void noteUnreadSurface(Job& job) {
    if (job.ctx.options.basicOutput) return;
    std::string_view type = job.record.type();
    auto& counts = job.ctx.state.unreadSurfaces;
    auto found = counts.find(type);
    if (found == counts.end()) counts.emplace(type, 1);
    else found->second += 1;
}

// ACIS solids and surfaces in the full output, meshed where the build has the kernel for it; a
// build without it passes them over and says once why.
// One warning for the entity, naming each kind of surface whose faces were left out, and why
// whole bodies were.
std::string unreadFacesMessage(const std::vector<UnreadFace>& unread) {
    std::string kinds, bodies;
    size_t faces = 0, bodyCount = 0;
    std::vector<std::string> seen;
    for (const UnreadFace& face : unread) {
        const bool body = face.surfaceType == kUnreadBody;
        (body ? bodyCount : faces) += 1;
        std::string kind = body ? face.why : face.surfaceType + " (" + face.why + ")";
        bool known = false;
        for (const std::string& k : seen) known = known || k == kind;
        if (known) continue;
        seen.push_back(kind);
        std::string& list = body ? bodies : kinds;
        list += (list.empty() ? "" : ", ") + kind;
    }
    std::string message;
    if (faces > 0) message = std::to_string(faces) + " face(s) left out, on " + kinds;
    if (bodyCount > 0) message += (message.empty() ? "" : "; ") + std::to_string(bodyCount) + " body(s) left out: " + bodies;
    return message;
}

// The entity's bodies meshed: its SAB data, from R2013 on, comes from the drawing's ACDSDATA
// section. Faces that cannot be read are left out with one warning, an entity whose data is
// broken with one too.
void convertAcisBodies(Job& job) {
    const Record& record = job.record;
    LocatedReporter reporter(job.ctx.reporter, record.type(), record.place());
    const std::string handle(record.value(5));
    const std::string named = handle.empty() ? std::string() : "handle " + handle + ": ";
    AcdsData* acds = job.ctx.acdsData;
    auto sabOf = [&](std::string& bytes) { return acds && acds->find(handle, bytes); };
    SceneState& state = job.ctx.state;
    switch (job.acis.read(record, sabOf)) {
    case AcisEntityReader::Outcome::NoData:
        if (acds && acds->unreachable() && !state.pipedAcisDataTold) {
            job.ctx.reporter.warn("the ACIS solids and surfaces of this drawing are passed over: from DXF R2013 on their "
                                  "data stands after the entities, which a drawing read from a pipe cannot reach; "
                                  "convert it from a file");
            state.pipedAcisDataTold = true;
        }
        noteUnreadSurface(job);
        return;
    case AcisEntityReader::Outcome::Unreadable:
        reporter.warn(named + "passed over: its ACIS data cannot be read (" + job.acis.problem() + ")");
        return;
    case AcisEntityReader::Outcome::Meshed: break;
    }
    if (!job.acis.unreadFaces().empty()) reporter.warn(named + unreadFacesMessage(job.acis.unreadFaces()));
    if (job.acis.mesh().triangles.empty()) return;
    job.objects.writeBody(job.out, job.acis.model(), job.acis.mesh(), job.scope);
    if (job.ctx.view) job.ctx.view->addMesh(job.acis.model(), job.scope);
}

// ACIS solids and surfaces in the full output, meshed where the build has the kernel for it; a
// build without it passes them over and says once why.
void convertAcisEntity(Job& job) {
    if (job.ctx.options.basicOutput) return;
    if (bodyMeshingAvailable()) {
        convertAcisBodies(job);
        return;
    }
    noteUnreadSurface(job);
    if (job.ctx.state.solidKernelMissingTold) return;
    job.ctx.state.solidKernelMissingTold = true;
    job.ctx.reporter.warn("ACIS solids and surfaces are passed over, as they cannot be meshed here: " +
                          bodyMeshingProblem());
}

// A parametric object goes to the writer as it is read and, among the drawing's own entities, its
// lights to the 3D view: each where its position puts it, once the light is read whole (its
// modifiers are not followed).
class LightMarkers : public ObjectSink {
public:
    LightMarkers(ObjectSink& text, ViewSceneBuilder& view) : text_(text), view_(view) {}

    void openPrimitive(const Primitive& primitive) override {
        const LightSource* light = std::get_if<LightSource>(&primitive);
        if (depth_++ == 0 && light) {
            const ItemPoint& p = light->position;
            light_ = Vec3{toDouble(p.x), toDouble(p.y), toDouble(p.z)};
        }
        text_.openPrimitive(primitive);
    }
    void openGroup(const ObjectGroup& group) override {
        ++depth_;
        text_.openGroup(group);
    }
    void modifier(const Modifier& modifier) override { text_.modifier(modifier); }
    void close() override {
        text_.close();
        if (--depth_ == 0 && light_) view_.addMarker({ViewMarker::Kind::Light, *light_, *light_});
    }

private:
    ObjectSink& text_;
    ViewSceneBuilder& view_;
    int depth_ = 0;
    std::optional<Vec3> light_;
};

void convertXDataObject(Job& job, std::string_view list) {
    const Record& record = job.record;
    const bool basic = job.ctx.options.basicOutput;
    LocatedReporter reporter(job.ctx.reporter, record.type(), record.place());
    // The basic output gives objects no colour of their own.
    const EntityColour colour = basic ? EntityColour{} : readEntityColour(record);
    const ConvertContext convert{job.ctx.options, reporter, job.ctx.state, job.scope, colour};
    ObjectSink& text = job.objects.beginXDataObject(job.out, record.value(8), colour, job.scope);
    if (job.ctx.view && job.scope == EntityScope::Drawing) {
        LightMarkers lights(text, *job.ctx.view);
        readXDataObject(list, convert, lights);
    } else {
        readXDataObject(list, convert, text);
    }
    if (job.objects.endXDataObject(job.out) && !basic) job.objects.addDrawn(xdataExtents(record));
}

// Parametric objects, and among the drawing's entities the camera and its target point. Ordinary
// text labels and points carry none of the program's data: passed over, and a 3DSOLID without it
// is an ACIS solid.
void convertXDataEntity(Job& job) {
    if (!carriesExtendedData(job.record)) {
        if (job.record.type() == "3DSOLID") convertAcisEntity(job);
        return;
    }
    std::string list = getXDataList(job.record);
    std::string_view keyword = getListItem(list, 0);
    SceneState& state = job.ctx.state;
    if (job.scope == EntityScope::Drawing && (keyword == "camera" || keyword == "tpoint")) job.passable = false;
    if (job.scope == EntityScope::Drawing && keyword == "camera") {
        state.cameraDeclared = setCamera(readCamera(list), state);
    } else if (job.scope == EntityScope::Drawing && keyword == "tpoint") {
        state.targetPointFound = true;
        state.targetPoint = readTargetPoint(job.record);
    } else {
        convertXDataObject(job, list);
    }
}

struct EntityKind {
    std::string_view type;
    void (*handler)(Job&);
};

// Sized by its rows: a row added or taken out needs no count kept by hand.
constexpr EntityKind kEntityKinds[] = {
    {"3DFACE", convertFace},
    {"INSERT", convertInsertEntity},
    {"POLYLINE", convertPolyline},
    {"3DSOLID", convertXDataEntity},
    {"TEXT", convertXDataEntity},
    {"POINT", convertXDataEntity},
    {"MESH", convertSurface<convertMeshEntity>},
    {"LINE", convertOutline<readLineOutline>},
    {"ARC", convertOutline<readArcOutline>},
    {"CIRCLE", convertOutline<readCircleOutline, true>},
    {"LWPOLYLINE", convertOutline<readLwPolylineOutline>},
    {"SPLINE", convertOutline<readSplineOutline>},
    {"SOLID", convertSurface<convertSolid>},
    {"TRACE", convertSurface<convertSolid>},
    {"BODY", convertAcisEntity},
    {"REGION", convertAcisEntity},
    {"SURFACE", convertAcisEntity},
    {"EXTRUDEDSURFACE", convertAcisEntity},
    {"LOFTEDSURFACE", convertAcisEntity},
    {"REVOLVEDSURFACE", convertAcisEntity},
    {"SWEPTSURFACE", convertAcisEntity},
    {"PLANESURFACE", convertAcisEntity},
    {"NURBSURFACE", convertAcisEntity},
    {"ACAD_PROXY_ENTITY", noteUnreadSurface},
};

} // namespace

void EntityDispatch::convert(const Record& record, OutputFile& out, EntityScope scope) {
    std::string_view type = record.type();
    for (const EntityKind& kind : kEntityKinds) {
        if (kind.type != type) continue;
        if (!ctx_.options.basicOutput && isHiddenEntity(record)) return; // its vertices follow as items of no kind
        const InputPlace place = record.place();
        type_.assign(type);
        Job job{ctx_, objects_, mesh_, outline_, acis_, record, out, scope};
        const ObjectWriter::Checkpoint checkpoint = objects_.checkpoint(out);
        try {
            kind.handler(job);
        } catch (ConversionError& error) {
            error.locate(type_, place);
            if (!canPassOver(error, job)) throw;
            objects_.rollBack(out, checkpoint);
            passOver(error);
        }
        return;
    }
}

// The full output passes over an entity it cannot read; the basic output stops at it, and so does
// any run at a fault of the drawing's structure or of a file, after which nothing can be trusted.
bool EntityDispatch::canPassOver(const ConversionError& error, const Job& job) const {
    if (ctx_.options.basicOutput || error.structural() || !job.passable) return false;
    return error.kind() != ErrorKind::FileError && error.kind() != ErrorKind::InputPastEnd;
}

void EntityDispatch::passOver(const ConversionError& error) {
    ctx_.state.entitiesPassedOver += 1;
    if (ctx_.state.warnings.first("passed over a " + type_ + " that cannot be read"))
        ctx_.reporter.warn("passed over a " + type_ + " that cannot be read: " + error.what());
}

} // namespace vellomar
