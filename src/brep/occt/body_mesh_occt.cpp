#include "brep/body_mesh.h"

#include "brep/occt/planar_polygon.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomFill.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Poly_Triangulation.hxx>
#include <Message_ProgressIndicator.hxx>
#include <ShapeFix_Shape.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace vellomar {
namespace {

constexpr double kTolerance = 1e-7;
// The work one body may take: the kernel's healing and meshing are stopped after this time (real
// bodies take milliseconds), and a body of more triangles is left out.
constexpr std::chrono::seconds kMostMeshingTime{10};
constexpr size_t kMostTriangles = 2'000'000;

// Tells the kernel's algorithms to stop once the body's time is up.
class Deadline : public Message_ProgressIndicator {
public:
    Deadline() : end_(std::chrono::steady_clock::now() + kMostMeshingTime) {}
    Standard_Boolean UserBreak() override { return passed(); }
    bool passed() const { return std::chrono::steady_clock::now() > end_; }

protected:
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

private:
    std::chrono::steady_clock::time_point end_;
};

gp_Pnt pnt(const AcisPoint& p) { return gp_Pnt(p[0], p[1], p[2]); }
gp_Vec vec(const AcisPoint& p) { return gp_Vec(p[0], p[1], p[2]); }
double length(const AcisPoint& p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }

// A direction for gp_Dir, or none for a zero vector.
std::optional<gp_Dir> direction(const AcisPoint& p) {
    if (length(p) < 1e-12) return std::nullopt;
    return gp_Dir(p[0], p[1], p[2]);
}

// An x axis perpendicular to `normal`, from `wanted` when it is usable.
gp_Dir xAxis(const gp_Dir& normal, const AcisPoint& wanted) {
    gp_Vec x = vec(wanted);
    x -= gp_Vec(normal) * x.Dot(gp_Vec(normal));
    if (x.Magnitude() > 1e-9) return gp_Dir(x);
    gp_Dir other = std::abs(normal.X()) < 0.9 ? gp_Dir(1, 0, 0) : gp_Dir(0, 1, 0);
    return gp_Dir(gp_Vec(normal).Crossed(gp_Vec(other)));
}

// OCCT counts the end knots once more than ACIS. A periodic spline is built as the open one its
// control points make (it closes on itself all the same): the reader checked that the knots rise,
// that no multiplicity passes the degree and that the control points are as many as the knots ask.
void fillBasis(const AcisSpline& basis, TColStd_Array1OfReal& knots, TColStd_Array1OfInteger& multiplicities) {
    const int n = static_cast<int>(basis.knots.size());
    knots.Resize(1, n, false);
    multiplicities.Resize(1, n, false);
    for (int i = 0; i < n; ++i) {
        knots(i + 1) = basis.knots[static_cast<size_t>(i)];
        const int m = basis.multiplicities[static_cast<size_t>(i)];
        multiplicities(i + 1) = i == 0 || i == n - 1 ? m + 1 : m;
    }
}

size_t poleCount(const AcisSpline& basis) {
    size_t sum = 0;
    for (int m : basis.multiplicities) sum += static_cast<size_t>(m);
    return sum + 1 - static_cast<size_t>(basis.degree);
}

Handle(Geom_Curve) makeCurve(const AcisCurve& curve);

Handle(Geom_Curve) makeEllipse(const AcisPoint& centre, const AcisPoint& normal, const AcisPoint& major, double ratio) {
    AcisCurve ellipse;
    ellipse.kind = AcisCurve::Kind::Ellipse;
    ellipse.origin = centre;
    ellipse.direction = normal;
    ellipse.major = major;
    ellipse.ratio = ratio;
    return makeCurve(ellipse);
}

Handle(Geom_Curve) makeCurve(const AcisCurve& curve) {
    switch (curve.kind) {
    case AcisCurve::Kind::Straight: {
        auto dir = direction(curve.direction);
        if (!dir) return nullptr;
        return new Geom_Line(pnt(curve.origin), *dir);
    }
    case AcisCurve::Kind::Ellipse: {
        auto normal = direction(curve.direction);
        const double radius = length(curve.major);
        if (!normal || radius < 1e-12 || curve.ratio <= 0) return nullptr;
        gp_Dir x = xAxis(*normal, curve.major);
        if (std::abs(curve.ratio - 1) < 1e-12) return new Geom_Circle(gp_Ax2(pnt(curve.origin), *normal, x), radius);
        if (curve.ratio < 1)
            return new Geom_Ellipse(gp_Ax2(pnt(curve.origin), *normal, x), radius, radius * curve.ratio);
        // OCCT's major axis is the longer one: the same ellipse, a quarter turn on.
        gp_Dir y = gp_Dir(gp_Vec(*normal).Crossed(gp_Vec(x)));
        return new Geom_Ellipse(gp_Ax2(pnt(curve.origin), *normal, y), radius * curve.ratio, radius);
    }
    case AcisCurve::Kind::Spline: {
        const AcisSplineCurve& s = curve.spline;
        TColgp_Array1OfPnt poles(1, static_cast<int>(s.poles.size()));
        for (size_t i = 0; i < s.poles.size(); ++i) poles(static_cast<int>(i) + 1) = pnt(s.poles[i]);
        TColStd_Array1OfReal knots;
        TColStd_Array1OfInteger multiplicities;
        fillBasis(s.basis, knots, multiplicities);
        if (s.poles.size() != poleCount(s.basis) || (!s.weights.empty() && s.weights.size() != s.poles.size()))
            return nullptr;
        if (s.weights.empty()) return new Geom_BSplineCurve(poles, knots, multiplicities, s.basis.degree, false);
        TColStd_Array1OfReal weights(1, static_cast<int>(s.weights.size()));
        for (size_t i = 0; i < s.weights.size(); ++i) weights(static_cast<int>(i) + 1) = s.weights[i];
        return new Geom_BSplineCurve(poles, weights, knots, multiplicities, s.basis.degree, false);
    }
    default: return nullptr;
    }
}

// The points of a face's edges, to settle what the surface data leaves open (which way a cone
// opens, how far an elliptical cone reaches).
std::vector<gp_Pnt> facePoints(const AcisModel& model, const AcisFace& face) {
    std::vector<gp_Pnt> points;
    for (const auto& loop : face.loops)
        for (const AcisCoedge& coedge : loop) {
            const AcisEdge& edge = model.edges[static_cast<size_t>(coedge.edge)];
            points.push_back(pnt(model.points[static_cast<size_t>(edge.startVertex)]));
        }
    return points;
}

Handle(Geom_Surface) makeCone(const AcisSurface& s, const std::vector<gp_Pnt>& points) {
    auto normal = direction(s.normal);
    const double radius = length(s.major);
    if (!normal || radius < 1e-12 || s.ratio <= 0) return nullptr;
    gp_Dir x = xAxis(*normal, s.major);
    gp_Ax3 axes(pnt(s.origin), *normal, x);
    const bool circular = std::abs(s.ratio - 1) < 1e-9;
    if (std::abs(s.sine) < 1e-12) {
        if (circular) return new Geom_CylindricalSurface(axes, radius);
        Handle(Geom_Curve) base = makeEllipse(s.origin, s.normal, s.major, s.ratio);
        if (base.IsNull()) return nullptr;
        return new Geom_SurfaceOfLinearExtrusion(base, *normal);
    }
    if (std::abs(s.cosine) < 1e-12) return new Geom_Plane(gp_Ax3(pnt(s.origin), *normal, x));
    const double angle = std::atan(s.sine / s.cosine);
    // The half angle's sign says which way the cone opens; the face's points tell it.
    auto misfit = [&](double a) {
        double sum = 0;
        for (const gp_Pnt& p : points) {
            gp_Vec d(pnt(s.origin), p);
            const double h = d.Dot(gp_Vec(*normal));
            const double r = (d - gp_Vec(*normal) * h).Magnitude();
            sum += std::abs(r - (radius + h * std::tan(a)));
        }
        return sum;
    };
    const double chosen = misfit(angle) <= misfit(-angle) ? angle : -angle;
    if (circular) {
        if (chosen >= 0) return new Geom_ConicalSurface(axes, chosen, radius);
        // Narrowing along the axis: the same cone about the axis turned round.
        return new Geom_ConicalSurface(gp_Ax3(pnt(s.origin), normal->Reversed(), x), -chosen, radius);
    }
    // An elliptical cone: the surface ruled between its base ellipse and a scaled one where the
    // face ends.
    double low = 0, high = 0;
    for (const gp_Pnt& p : points) {
        const double h = gp_Vec(pnt(s.origin), p).Dot(gp_Vec(*normal));
        low = std::min(low, h);
        high = std::max(high, h);
    }
    const double reach = std::max(std::abs(low), std::abs(high)) * 1.5 + radius * 1e-3;
    const double farScale = 1 + reach * std::tan(chosen) / radius;
    if (farScale <= 0) return nullptr;
    AcisPoint farCentre{s.origin[0] + reach * normal->X(), s.origin[1] + reach * normal->Y(),
                        s.origin[2] + reach * normal->Z()};
    AcisPoint farMajor{s.major[0] * farScale, s.major[1] * farScale, s.major[2] * farScale};
    AcisPoint nearCentre{s.origin[0] - reach * normal->X(), s.origin[1] - reach * normal->Y(),
                         s.origin[2] - reach * normal->Z()};
    const double nearScale = 1 - reach * std::tan(chosen) / radius;
    if (nearScale <= 0) return nullptr;
    AcisPoint nearMajor{s.major[0] * nearScale, s.major[1] * nearScale, s.major[2] * nearScale};
    Handle(Geom_Curve) a = makeEllipse(nearCentre, s.normal, nearMajor, s.ratio);
    Handle(Geom_Curve) b = makeEllipse(farCentre, s.normal, farMajor, s.ratio);
    if (a.IsNull() || b.IsNull()) return nullptr;
    return GeomFill::Surface(a, b);
}

Handle(Geom_Surface) makeSurface(const AcisSurface& s, const std::vector<gp_Pnt>& points) {
    switch (s.kind) {
    case AcisSurface::Kind::Plane: {
        auto normal = direction(s.normal);
        if (!normal) return nullptr;
        return new Geom_Plane(gp_Ax3(pnt(s.origin), *normal, xAxis(*normal, s.major)));
    }
    case AcisSurface::Kind::Cone: return makeCone(s, points);
    case AcisSurface::Kind::Sphere: {
        auto pole = direction(s.normal);
        if (!pole || std::abs(s.radius) < 1e-12) return nullptr;
        return new Geom_SphericalSurface(gp_Ax3(pnt(s.origin), *pole, xAxis(*pole, s.major)), std::abs(s.radius));
    }
    case AcisSurface::Kind::Torus: {
        auto axis = direction(s.normal);
        if (!axis || s.minorRadius == 0) return nullptr;
        return new Geom_ToroidalSurface(gp_Ax3(pnt(s.origin), *axis, xAxis(*axis, s.major)), std::abs(s.radius),
                                        std::abs(s.minorRadius));
    }
    case AcisSurface::Kind::Spline: {
        const AcisSplineSurface& sp = s.spline;
        if (sp.u.knots.size() < 2 || sp.v.knots.size() < 2) return nullptr;
        const int nu = static_cast<int>(poleCount(sp.u)), nv = static_cast<int>(poleCount(sp.v));
        if (sp.poles.size() != static_cast<size_t>(nu) * static_cast<size_t>(nv) ||
            (!sp.weights.empty() && sp.weights.size() != sp.poles.size()))
            return nullptr;
        TColgp_Array2OfPnt poles(1, nu, 1, nv);
        TColStd_Array2OfReal weights(1, nu, 1, nv);
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                const size_t k = static_cast<size_t>(i * nv + j);
                poles(i + 1, j + 1) = pnt(sp.poles[k]);
                weights(i + 1, j + 1) = sp.weights.empty() ? 1.0 : sp.weights[k];
            }
        TColStd_Array1OfReal knotsU, knotsV;
        TColStd_Array1OfInteger multsU, multsV;
        fillBasis(sp.u, knotsU, multsU);
        fillBasis(sp.v, knotsV, multsV);
        return new Geom_BSplineSurface(poles, weights, knotsU, knotsV, multsU, multsV, sp.u.degree, sp.v.degree,
                                       false, false);
    }
    default: return nullptr;
    }
}

// The parameter of a point on a curve.
double parameterOf(const Handle(Geom_Curve)& curve, const gp_Pnt& p) {
    if (auto line = Handle(Geom_Line)::DownCast(curve)) return ElCLib::Parameter(line->Lin(), p);
    if (auto circle = Handle(Geom_Circle)::DownCast(curve)) return ElCLib::Parameter(circle->Circ(), p);
    if (auto ellipse = Handle(Geom_Ellipse)::DownCast(curve)) return ElCLib::Parameter(ellipse->Elips(), p);
    GeomAPI_ProjectPointOnCurve projection(p, curve);
    if (projection.NbPoints() == 0) throw Standard_Failure("a vertex does not lie on its edge's curve");
    return projection.LowerDistanceParameter();
}

// Builds the OCCT topology of one body: its vertices and edges shared by the faces that meet
// there, so that the mesh of one face meets the next without a gap.
class BodyBuilder {
public:
    BodyBuilder(const AcisModel& model, std::vector<UnreadFace>& unread)
        : model_(model), unread_(unread), vertices_(model.points.size()), edges_(model.edges.size()),
          edgeBuilt_(model.edges.size(), false) {}

    // The face, or a null face when it cannot be built (named in `unread`).
    TopoDS_Face face(const AcisFace& face) {
        const AcisSurface* surface =
            face.surface >= 0 ? &model_.surfaces[static_cast<size_t>(face.surface)] : nullptr;
        std::string type = surface ? std::string(surface->type) : "no surface";
        try {
            Handle(Geom_Surface) geometry = surface ? makeSurface(*surface, facePoints(model_, face)) : nullptr;
            if (geometry.IsNull()) return leaveOut(type, "its surface data cannot be read");
            TopoDS_Face built;
            if (face.loops.empty()) {
                // Only a closed surface, or a spline within its knots, bounds itself.
                if (surface->kind == AcisSurface::Kind::Plane || surface->kind == AcisSurface::Kind::Cone)
                    return leaveOut(type, "it has no boundary");
                built = BRepBuilderAPI_MakeFace(geometry, kTolerance).Face();
            } else {
                builder_.MakeFace(built, geometry, kTolerance);
                for (const auto& loop : face.loops) {
                    TopoDS_Wire wire;
                    builder_.MakeWire(wire);
                    bool empty = true;
                    for (const AcisCoedge& coedge : loop) {
                        const TopoDS_Edge* edge = this->edge(coedge.edge);
                        if (!edge) continue; // a degenerate edge: the healing adds its own
                        builder_.Add(wire, coedge.reversed ? edge->Reversed() : TopoDS_Shape(*edge));
                        empty = false;
                    }
                    // A loop of only a degenerate edge marks a cone's apex: nothing to bound.
                    if (!empty) builder_.Add(built, wire);
                }
            }
            const bool reversedSurface = surface->kind == AcisSurface::Kind::Sphere && surface->radius < 0;
            if (face.reversed != (reversedSurface != surface->reversed)) built.Reverse();
            return built;
        } catch (const Standard_Failure& failure) {
            return leaveOut(type, failure.GetMessageString());
        } catch (const std::exception& failure) {
            return leaveOut(type, failure.what());
        }
    }

private:
    TopoDS_Face leaveOut(const std::string& type, const std::string& why) {
        unread_.push_back({type, why});
        return TopoDS_Face();
    }

    const TopoDS_Vertex& vertex(int index) {
        TopoDS_Vertex& v = vertices_[static_cast<size_t>(index)];
        if (v.IsNull()) builder_.MakeVertex(v, pnt(model_.points[static_cast<size_t>(index)]), kTolerance);
        return v;
    }

    // The edge in its own direction (start vertex to end vertex), or null for one without a curve.
    const TopoDS_Edge* edge(int index) {
        const AcisEdge& e = model_.edges[static_cast<size_t>(index)];
        TopoDS_Edge& built = edges_[static_cast<size_t>(index)];
        if (edgeBuilt_[static_cast<size_t>(index)]) return built.IsNull() ? nullptr : &built;
        edgeBuilt_[static_cast<size_t>(index)] = true;
        if (e.curve < 0) return nullptr;
        Handle(Geom_Curve) curve = makeCurve(model_.curves[static_cast<size_t>(e.curve)]);
        if (curve.IsNull()) throw Standard_Failure("an edge's curve cannot be read");
        const gp_Pnt start = pnt(model_.points[static_cast<size_t>(e.startVertex)]);
        const gp_Pnt end = pnt(model_.points[static_cast<size_t>(e.endVertex)]);
        // Along the curve's direction the edge runs from its start, or from its end when reversed.
        const bool againstCurve = e.reversed != model_.curves[static_cast<size_t>(e.curve)].reversed;
        const int firstVertex = againstCurve ? e.endVertex : e.startVertex;
        const int lastVertex = againstCurve ? e.startVertex : e.endVertex;
        double first = parameterOf(curve, againstCurve ? end : start);
        double last = parameterOf(curve, againstCurve ? start : end);
        if (curve->IsPeriodic()) {
            const double period = curve->Period();
            if (e.startVertex == e.endVertex || start.Distance(end) < kTolerance) last = first + period;
            while (last <= first + 1e-12) last += period;
            while (last > first + period + 1e-12) last -= period;
        } else if (last <= first) {
            throw Standard_Failure("an edge runs against its curve");
        }
        builder_.MakeEdge(built, curve, kTolerance);
        TopoDS_Vertex v1 = vertex(firstVertex), v2 = vertex(lastVertex);
        builder_.UpdateVertex(v1, std::max(kTolerance, 1.01 * curve->Value(first).Distance(BRep_Tool::Pnt(v1))));
        builder_.UpdateVertex(v2, std::max(kTolerance, 1.01 * curve->Value(last).Distance(BRep_Tool::Pnt(v2))));
        builder_.Add(built, v1.Oriented(TopAbs_FORWARD));
        builder_.Add(built, v2.Oriented(TopAbs_REVERSED));
        builder_.Range(built, first, last);
        if (againstCurve) built.Reverse();
        return &built;
    }

    const AcisModel& model_;
    std::vector<UnreadFace>& unread_;
    BRep_Builder builder_;
    std::vector<TopoDS_Vertex> vertices_;
    std::vector<TopoDS_Edge> edges_;
    std::vector<bool> edgeBuilt_;
};

AcisPoint point(const gp_XYZ& p) { return {p.X(), p.Y(), p.Z()}; }

double bodyDiagonal(const AcisModel& model) {
    AcisPoint low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
    for (const AcisPoint& p : model.points)
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
    auto include = [&](const AcisPoint& p) {
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
    };
    // Splines reach as far as their control points, between the edges that bound them too.
    for (const AcisSurface& s : model.surfaces)
        if (s.kind == AcisSurface::Kind::Spline)
            for (const AcisPoint& p : s.spline.poles) include(p);
    for (const AcisCurve& c : model.curves)
        if (c.kind == AcisCurve::Kind::Spline)
            for (const AcisPoint& p : c.spline.poles) include(p);
    for (const AcisSurface& s : model.surfaces) { // faces without edges: a sphere, a torus
        const double r = std::abs(s.radius) + std::abs(s.minorRadius);
        if (s.kind != AcisSurface::Kind::Sphere && s.kind != AcisSurface::Kind::Torus) continue;
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], s.origin[i] - r);
            high[i] = std::max(high[i], s.origin[i] + r);
        }
    }
    if (low[0] > high[0]) return 1;
    const double d = length({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    return d > 0 ? d : 1;
}

// Appends the triangles the mesher left on a face, with normals from its surface.
void appendFaceMesh(const TopoDS_Face& face, int colour, BodyMesh& mesh) {
    TopLoc_Location location;
    Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
    if (triangulation.IsNull() || triangulation->NbTriangles() == 0) return;
    const gp_Trsf& place = location.Transformation();
    const bool reversed = face.Orientation() == TopAbs_REVERSED;
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    const uint32_t base = static_cast<uint32_t>(mesh.points.size());
    for (int i = 1; i <= triangulation->NbNodes(); ++i) {
        gp_Pnt p = triangulation->Node(i).Transformed(place);
        mesh.points.push_back(point(p.XYZ()));
        gp_Dir normal(0, 0, 1);
        bool found = false;
        if (triangulation->HasUVNodes()) {
            const gp_Pnt2d uv = triangulation->UVNode(i);
            GeomLProp_SLProps props(surface, uv.X(), uv.Y(), 1, 1e-9);
            if (props.IsNormalDefined()) {
                normal = props.Normal().Transformed(place);
                found = true;
            }
        }
        if (!found) normal = gp_Dir(0, 0, 1); // put right below from the triangles around it
        if (reversed) normal.Reverse();
        mesh.normals.push_back(found ? point(normal.XYZ()) : AcisPoint{0, 0, 0});
    }
    for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
        int a, b, c;
        triangulation->Triangle(i).Get(a, b, c);
        if (reversed) std::swap(b, c);
        // A triangle with two corners in one place (where a sphere's seam meets its pole) has no
        // area and would meet its neighbours twice.
        const auto& pa = mesh.points[base + static_cast<uint32_t>(a - 1)];
        const auto& pb = mesh.points[base + static_cast<uint32_t>(b - 1)];
        const auto& pc = mesh.points[base + static_cast<uint32_t>(c - 1)];
        if (pa == pb || pb == pc || pa == pc) continue;
        mesh.triangles.push_back({base + static_cast<uint32_t>(a - 1), base + static_cast<uint32_t>(b - 1),
                                  base + static_cast<uint32_t>(c - 1)});
        mesh.triangleColours.push_back(colour);
    }
}

// Normals the surface could not give (at a cone's apex, a sphere's pole): the triangles' own.
void fillMissingNormals(BodyMesh& mesh, size_t firstPoint, size_t firstTriangle) {
    for (size_t t = firstTriangle; t < mesh.triangles.size(); ++t) {
        const auto& tri = mesh.triangles[t];
        const gp_Vec ab(pnt(mesh.points[tri[0]]), pnt(mesh.points[tri[1]]));
        const gp_Vec ac(pnt(mesh.points[tri[0]]), pnt(mesh.points[tri[2]]));
        gp_Vec n = ab.Crossed(ac);
        if (n.Magnitude() < 1e-300) continue;
        n.Normalize();
        for (uint32_t v : tri) {
            if (v < firstPoint) continue;
            AcisPoint& normal = mesh.normals[v];
            if (length(normal) > 0.5 && std::abs(length(normal) - 1) < 1e-6) continue;
            normal = {normal[0] + n.X() * 1e-3, normal[1] + n.Y() * 1e-3, normal[2] + n.Z() * 1e-3};
        }
    }
    for (size_t v = firstPoint; v < mesh.normals.size(); ++v) {
        AcisPoint& n = mesh.normals[v];
        const double l = length(n);
        if (l > 0 && std::abs(l - 1) > 1e-6) n = {n[0] / l, n[1] / l, n[2] / l};
        else if (l == 0) n = {0, 0, 1};
    }
}

int colourIndex(BodyMesh& mesh, const std::optional<AcisColour>& colour) {
    if (!colour) return -1;
    for (size_t i = 0; i < mesh.colours.size(); ++i)
        if (mesh.colours[i] == *colour) return static_cast<int>(i);
    mesh.colours.push_back(*colour);
    return static_cast<int>(mesh.colours.size() - 1);
}

// A convex polygon fanned from its first corner, with the face's normal.
void appendPolygon(const std::vector<AcisPoint>& corners, const gp_Dir& normal, int colour, BodyMesh& mesh) {
    const uint32_t base = static_cast<uint32_t>(mesh.points.size());
    for (const AcisPoint& p : corners) {
        mesh.points.push_back(p);
        mesh.normals.push_back(point(normal.XYZ()));
    }
    const gp_Vec ab(pnt(corners[0]), pnt(corners[1])), ac(pnt(corners[0]), pnt(corners[2]));
    const bool flip = ab.Crossed(ac).Dot(gp_Vec(normal)) < 0;
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
        if (flip) mesh.triangles.push_back({base, base + i + 1, base + i});
        else mesh.triangles.push_back({base, base + i, base + i + 1});
        mesh.triangleColours.push_back(colour);
    }
}

// Orients the faces of a solid alike: two faces that meet at an edge run it in opposite
// directions. ACIS says which way each face looks through its surface's conventions, which differ
// between kinds of surface; the edges the faces share say it for all alike. `faceStarts` holds
// the first triangle of each face (each face has vertices of its own).
void orientFacesAlike(BodyMesh& mesh, const std::vector<size_t>& faceStarts) {
    const size_t faces = faceStarts.size();
    if (faces < 2) return;
    struct Use {
        uint32_t face;
        bool forward; // runs the edge from its lesser corner to its greater
    };
    std::map<std::pair<AcisPoint, AcisPoint>, std::vector<Use>> edges;
    for (size_t f = 0; f < faces; ++f) {
        const size_t end = f + 1 < faces ? faceStarts[f + 1] : mesh.triangles.size();
        for (size_t t = faceStarts[f]; t < end; ++t)
            for (int k = 0; k < 3; ++k) {
                const AcisPoint& a = mesh.points[mesh.triangles[t][k]];
                const AcisPoint& b = mesh.points[mesh.triangles[t][(k + 1) % 3]];
                const bool forward = a < b;
                auto& uses = edges[forward ? std::make_pair(a, b) : std::make_pair(b, a)];
                if (uses.size() < 4) uses.push_back({static_cast<uint32_t>(f), forward});
            }
    }
    // Faces meeting at an edge, and whether one must turn for them to agree.
    std::vector<std::vector<std::pair<uint32_t, bool>>> neighbours(faces);
    for (const auto& [edge, uses] : edges) {
        if (uses.size() != 2 || uses[0].face == uses[1].face) continue;
        const bool turn = uses[0].forward == uses[1].forward;
        neighbours[uses[0].face].push_back({uses[1].face, turn});
        neighbours[uses[1].face].push_back({uses[0].face, turn});
    }
    std::vector<int> flip(faces, -1);
    std::vector<uint32_t> queue;
    for (size_t start = 0; start < faces; ++start) {
        if (flip[start] >= 0) continue;
        flip[start] = 0;
        queue.assign(1, static_cast<uint32_t>(start));
        while (!queue.empty()) {
            const uint32_t f = queue.back();
            queue.pop_back();
            for (const auto& [g, turn] : neighbours[f]) {
                if (flip[g] >= 0) continue;
                flip[g] = flip[f] ^ static_cast<int>(turn);
                queue.push_back(g);
            }
        }
    }
    for (size_t f = 0; f < faces; ++f) {
        if (flip[f] != 1) continue;
        const size_t end = f + 1 < faces ? faceStarts[f + 1] : mesh.triangles.size();
        for (size_t t = faceStarts[f]; t < end; ++t) {
            std::swap(mesh.triangles[t][1], mesh.triangles[t][2]);
        }
        // The face's vertices are its own, one after another.
        uint32_t low = UINT32_MAX, high = 0;
        for (size_t t = faceStarts[f]; t < end; ++t)
            for (uint32_t v : mesh.triangles[t]) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        for (uint32_t v = low; v <= high && low != UINT32_MAX; ++v)
            mesh.normals[v] = {-mesh.normals[v][0], -mesh.normals[v][1], -mesh.normals[v][2]};
    }
}

double signedVolume(const BodyMesh& mesh, size_t firstTriangle) {
    double volume = 0;
    for (size_t t = firstTriangle; t < mesh.triangles.size(); ++t) {
        const auto& tri = mesh.triangles[t];
        const gp_Vec a = vec(mesh.points[tri[0]]), b = vec(mesh.points[tri[1]]), c = vec(mesh.points[tri[2]]);
        volume += a.Dot(b.Crossed(c));
    }
    return volume / 6;
}

// Whether every edge of the body's faces is shared by two of them (the polygons' edges counted by
// their corners, the kernel's by its edges).
bool hasFreeEdges(const TopoDS_Shape& shape) {
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(faces.FindKey(i));
        if (BRep_Tool::Degenerated(edge)) continue;
        if (faces(i).Extent() < 2) return true;
    }
    return false;
}

void turnInsideOut(BodyMesh& mesh, size_t firstTriangle) {
    for (size_t i = firstTriangle; i < mesh.triangles.size(); ++i) std::swap(mesh.triangles[i][1], mesh.triangles[i][2]);
}

// Takes out what a body had added to the mesh, and says why it was left out.
void leaveBodyOut(BodyMesh& mesh, size_t firstPoint, size_t firstTriangle, std::vector<UnreadFace>& unread,
                  const std::string& why) {
    mesh.points.resize(firstPoint);
    mesh.normals.resize(firstPoint);
    mesh.triangles.resize(firstTriangle);
    mesh.triangleColours.resize(firstTriangle);
    mesh.closed = false;
    unread.push_back({kUnreadBody, why});
}

void meshBody(const AcisModel& model, const AcisBody& body, bool solid, double deflection, BodyMesh& mesh,
              std::vector<UnreadFace>& unread) {
    const size_t firstPoint = mesh.points.size(), firstTriangle = mesh.triangles.size();
    BodyBuilder builder(model, unread);
    BRep_Builder assembly;
    TopoDS_Shell shell;
    assembly.MakeShell(shell);
    std::vector<int> kernelColours;
    std::vector<AcisPoint> corners;
    std::vector<size_t> faceStarts;
    size_t polygonEdges = 0, kernelFaces = 0, unreadBefore = unread.size();
    for (const AcisFace& face : body.faces) {
        const int colour = colourIndex(mesh, face.colour ? face.colour : body.colour);
        if (convexPlanarCorners(model, face, corners)) {
            const AcisSurface& plane = model.surfaces[static_cast<size_t>(face.surface)];
            gp_Dir normal = *direction(plane.normal);
            if (face.reversed) normal.Reverse();
            faceStarts.push_back(mesh.triangles.size());
            appendPolygon(corners, normal, colour, mesh);
            polygonEdges += corners.size();
            continue;
        }
        TopoDS_Face built = builder.face(face);
        if (built.IsNull()) continue;
        assembly.Add(shell, built);
        kernelColours.push_back(colour);
        ++kernelFaces;
    }
    bool closed = solid && unread.size() == unreadBefore;
    if (kernelFaces > 0) {
        Handle(Deadline) deadline = new Deadline;
        try {
            ShapeFix_Shape fix(shell);
            fix.Perform(deadline->Start());
            TopoDS_Shape healed = fix.Shape();
            IMeshTools_Parameters parameters;
            parameters.Deflection = deflection;
            parameters.Angle = kAngularDeflection;
            BRepMesh_IncrementalMesh(healed, parameters, deadline->Start());
            if (deadline->passed())
                throw std::runtime_error("it took more than " + std::to_string(kMostMeshingTime.count()) + " s");
            size_t index = 0;
            for (TopExp_Explorer faces(healed, TopAbs_FACE); faces.More(); faces.Next(), ++index) {
                const size_t before = mesh.triangles.size();
                faceStarts.push_back(before);
                appendFaceMesh(TopoDS::Face(faces.Current()), index < kernelColours.size() ? kernelColours[index] : -1,
                               mesh);
                if (mesh.triangles.size() == before) {
                    unread.push_back({"face", "the mesher gave it no triangles"});
                    closed = false;
                }
            }
            // A body partly of polygons and partly of the kernel's faces is closed when the
            // kernel's faces are, and the polygons close each other's edges.
            if (closed && polygonEdges == 0 && hasFreeEdges(healed)) closed = false;
        } catch (const Standard_Failure& failure) {
            leaveBodyOut(mesh, firstPoint, firstTriangle, unread,
                         std::string("the kernel could not mesh the body: ") + failure.GetMessageString());
            return;
        } catch (const std::exception& failure) {
            leaveBodyOut(mesh, firstPoint, firstTriangle, unread,
                         std::string("the kernel could not mesh the body: ") + failure.what());
            return;
        }
    }
    if (mesh.triangles.size() - firstTriangle > kMostTriangles) {
        leaveBodyOut(mesh, firstPoint, firstTriangle, unread,
                     "the body would take more than " + std::to_string(kMostTriangles) + " triangles");
        return;
    }
    fillMissingNormals(mesh, firstPoint, firstTriangle);
    if (solid) orientFacesAlike(mesh, faceStarts);
    if (body.transform) {
        const AcisTransform& t = *body.transform;
        for (size_t v = firstPoint; v < mesh.points.size(); ++v) {
            mesh.points[v] = t.apply(mesh.points[v]);
            AcisPoint n = t.applyToDirection(mesh.normals[v]);
            const double l = length(n);
            if (t.scale < 0) n = {-n[0], -n[1], -n[2]};
            mesh.normals[v] = l > 0 ? AcisPoint{n[0] / l, n[1] / l, n[2] / l} : mesh.normals[v];
        }
        if (t.mirrors()) turnInsideOut(mesh, firstTriangle);
    }
    // A solid faces outwards: one whose faces all face in is turned inside out.
    if (solid && signedVolume(mesh, firstTriangle) < 0) {
        turnInsideOut(mesh, firstTriangle);
        for (size_t v = firstPoint; v < mesh.normals.size(); ++v)
            mesh.normals[v] = {-mesh.normals[v][0], -mesh.normals[v][1], -mesh.normals[v][2]};
    }
    mesh.closed = mesh.closed && closed;
}

} // namespace

// The module's one entry point, which body_mesh.cpp looks up when it loads the module.
extern "C" __attribute__((visibility("default"))) void vellomarMeshAcisModel(const AcisModel* acis, bool solid,
                                                                             BodyMesh* out,
                                                                             std::vector<UnreadFace>* unreadFaces) {
    const AcisModel& model = *acis;
    BodyMesh& mesh = *out;
    std::vector<UnreadFace>& unread = *unreadFaces;
    mesh.clear();
    mesh.closed = solid && !model.bodies.empty();
    const double deflection = kRelativeDeflection * bodyDiagonal(model);
    for (const AcisBody& body : model.bodies) meshBody(model, body, solid, deflection, mesh, unread);
    if (mesh.triangles.empty()) mesh.closed = false;
}

} // namespace vellomar
