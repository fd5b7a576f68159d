/*
 * Turns the parts of a parametric object, handed over one by one, into indented POV-Ray text at
 * the end of the caller's string. An opening call writes the head and raises the level, modifiers
 * are written at that level, and close lowers it again before the brace, so each opening needs its
 * own close. The surface line waits behind a flag until the first modifier or the close of the
 * outermost object. With a sink, the growing string is passed on between steps; the two free
 * functions at the end use none and return the whole string.
 */
#include "output/object_text.h"

#include "convert/convert_context.h"
#include "output/layer_surface.h"
#include "convert/modifiers.h"
#include "output/pov_point.h"
#include "output/pov_string.h"
#include "convert/xdata_object.h"
#include "dxf/list_cursor.h"
#include "foundation/conversion_options.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "foundation/text_sink.h"

namespace vellomar {
namespace {

// POV-Ray's axis for an axis of the drawing (0 x, 1 y, 2 z): y and z change places.
constexpr std::string_view kPovAxes[] = {"x", "z", "y"};

} // namespace

// The string and the options are held by reference and the layer as a view, so all three must
// outlive this object.
ObjectText::ObjectText(std::string& out, int level, std::string_view layer, const EntityColour& colour,
                       EntityScope scope, const ConversionOptions& options, TextSink* sink)
    : out_(out), level_(level), layer_(layer), colour_(colour), scope_(scope), options_(options), sink_(sink) {}

void ObjectText::openPrimitive(const Primitive& primitive) {
    // Only an object at the outermost level of its text names its layer's surface; a light has none.
    if (level_ + 1 < 2) surfacePending_ = !std::holds_alternative<LightSource>(primitive);
    // The level test has to come before this call, because the write of a primitive leaves level_
    // one higher.
    std::visit([this](const auto& kind) { write(kind); }, primitive);
}

void ObjectText::openGroup(const ObjectGroup& group) {
    if (level_ + 1 < 2) surfacePending_ = true;
    appendIndent(out_, level_);
    out_ += group.keyword;
    out_ += " {\n";
    ++level_;
}

void ObjectText::modifier(const Modifier& modifier) {
    // The surface goes ahead of the modifiers because POV-Ray applies a transformation to the
    // texture already given, so the pattern moves with the object.
    writeSurfaceOnce();
    std::visit([this](const auto& kind) { write(kind); }, modifier);
    spill();
}

void ObjectText::close() {
    // An object without modifiers gets its surface line here, while level_ is still that of its
    // contents.
    writeSurfaceOnce();
    --level_;
    appendIndent(out_, level_);
    out_ += "}\n";
    spill();
}

// A group at level 0 holding a sphere shows the delay: the sphere closes at level 2, so the flag
// stays set, and the group's own modifier or close at level 1 writes the line, once.
void ObjectText::writeSurfaceOnce() {
    // The surface line follows the children of a group, which stand one level deeper.
    if (!surfacePending_ || level_ >= 2) return;
    appendSurfaceLine(out_, layer_, colour_, level_, options_, scope_);
    surfacePending_ = false;
}

void ObjectText::spill() {
    if (sink_) sink_->spill(out_);
}

void ObjectText::open(std::string_view opening) {
    appendIndent(out_, level_);
    out_ += opening;
    out_ += '\n';
    ++level_;
}

void ObjectText::line(std::string_view text) {
    appendIndent(out_, level_);
    out_ += text;
    out_ += '\n';
}

// A line that begins with the point.
void ObjectText::pointLine(const ItemPoint& point, std::string_view after) {
    // No line end is added here: `after` brings it, or the caller adds it after a radius on the
    // same line.
    appendIndent(out_, level_);
    appendPovPoint(out_, point.x, point.y, point.z);
    out_ += after;
}

void ObjectText::write(const LightSource& light) {
    open("light_source {");
    pointLine(light.position, "\n");
    appendIndent(out_, level_);
    out_ += "color ";
    out_ += light.colour.empty() ? std::string_view("White") : light.colour;
    out_ += '\n';
    if (light.fades) {
        appendIndent(out_, level_);
        out_ += "fade_distance ";
        out_ += light.fadeDistance;
        out_ += '\n';
        appendIndent(out_, level_);
        out_ += "fade_power ";
        out_ += light.fadePower;
        out_ += '\n';
    }
}

void ObjectText::write(const TextObject& text) {
    open("text {");
    line("ttf");
    appendIndent(out_, level_);
    out_ += '"';
    out_ += options_.fontFile;
    out_ += "\"\n";
    line(povString(text.string));
    line(text.thickness);
    line("0");
    appendIndent(out_, level_);
    // A POV-Ray text object starts at the origin, so its place is a translate. It stands before
    // the modifiers, which therefore act on text already moved.
    out_ += "translate ";
    appendPovPoint(out_, text.position.x, text.position.y, text.position.z);
    out_ += '\n';
}

void ObjectText::write(const Box& box) {
    open("box {");
    pointLine(box.corner, ",\n");
    // The opposite corner mixes copied text with a number, so its order is set by hand: opposite X
    // 4, opposite Y 6 and top 2.5 give x 4, y 2.5, z 6.
    appendIndent(out_, level_);
    out_ += '<';
    out_ += box.oppositeX;
    out_ += ", ";
    appendDouble(out_, box.top);
    out_ += ", ";
    out_ += box.oppositeY;
    out_ += ">\n";
}

void ObjectText::write(const Sphere& sphere) {
    open("sphere {");
    pointLine(sphere.centre, ", ");
    out_ += sphere.radius;
    out_ += '\n';
}

void ObjectText::write(const Cone& cone) {
    open("cone {");
    pointLine(cone.base, ", ");
    out_ += cone.radius;
    out_ += '\n';
    // The second radius is zero, which brings the cone to a point at its apex.
    pointLine(cone.apex, ", 0.0\n");
}

void ObjectText::write(const Cylinder& cylinder) {
    open("cylinder {");
    pointLine(cylinder.first, ", \n");
    pointLine(cylinder.second, ", ");
    out_ += cylinder.radius;
    out_ += '\n';
}

// The radii share the opening line, so this raises level_ itself instead of calling open. No
// centre is written: POV-Ray's torus lies round the origin in its x-z plane, the drawing's XY
// plane, and modifiers place it.
void ObjectText::write(const Torus& torus) {
    appendIndent(out_, level_);
    out_ += "torus {";
    out_ += torus.major;
    out_ += ", ";
    out_ += torus.minor;
    out_ += '\n';
    ++level_;
}

// The outline closed by its first point; a quadratic spline is led by the last point as its
// control point.
void ObjectText::write(const Profile& profile) {
    appendIndent(out_, level_);
    out_ += profile.prism ? "prism" : "lathe";
    out_ += profile.linear ? " { linear_spline " : " { quadratic_spline ";
    // A prism is swept along POV-Ray's y, the drawing's Z, between these two heights; a lathe
    // takes none.
    if (profile.prism) {
        out_ += profile.base;
        out_ += ", ";
        appendDouble(out_, profile.top);
        out_ += ", ";
    }
    // POV-Ray reads exactly this many points, so the count must agree with the lines below. Points
    // A, B, C give 4 for a linear spline (A, B, C, A) and 5 for a quadratic one (C, A, B, C, A).
    // The outline must hold at least one point.
    appendInteger(out_, static_cast<long long>(profile.points.size() + (profile.linear ? 1 : 2)));
    out_ += ",\n";
    ++level_;
    // Hides the member of the same name: these points are flat, so x and y keep their order.
    auto pointLine = [this](const ProfilePoint& point, std::string_view separator) {
        appendIndent(out_, level_);
        out_ += '<';
        out_ += point.xText();
        out_ += separator;
        out_ += point.yText();
        out_ += ">\n";
    };
    if (!profile.linear) pointLine(profile.points.back(), ",");
    for (const ProfilePoint& point : profile.points) {
        pointLine(point, ", ");
        // Passing the text on after each point keeps a long outline from piling up in memory when
        // there is a sink.
        spill();
    }
    pointLine(profile.points.front(), ", ");
}

// POV-Ray 3.7's object photons block: the spacing multiplier is "target", and an object that
// ignores photons does not collect them. A light's block takes only refraction and reflection.
void ObjectText::write(const Photons& photons) {
    // The block opens and closes within this call, so its lines use level_ + 1 and level_ itself
    // stays unchanged.
    appendIndent(out_, level_);
    out_ += "photons {\n";
    if (!photons.forLight) {
        appendIndent(out_, level_ + 1);
        out_ += "target ";
        out_ += photons.target;
        out_ += '\n';
    }
    appendIndent(out_, level_ + 1);
    out_ += "refraction ";
    out_ += photons.refraction;
    out_ += '\n';
    appendIndent(out_, level_ + 1);
    out_ += "reflection ";
    out_ += photons.reflection;
    out_ += '\n';
    if (photons.collectOff) {
        appendIndent(out_, level_ + 1);
        out_ += "collect off\n";
    }
    appendIndent(out_, level_);
    out_ += '}'; // no line end: the next line goes on from here
}

void ObjectText::write(const Translate& translate) {
    appendIndent(out_, level_);
    out_ += "translate <";
    appendDouble(out_, translate.by[0]);
    out_ += ", ";
    // Y and z change places: a move by (1, 2, 3) in the drawing is written as 1, 3, 2.
    appendDouble(out_, translate.by[2]);
    out_ += ", ";
    appendDouble(out_, translate.by[1]);
    out_ += ">\n";
}

void ObjectText::write(const Rotate& rotate) {
    appendIndent(out_, level_);
    out_ += "rotate ";
    // The axis indexes the table directly and must be 0, 1 or 2. Exchanging two axes reverses the
    // sense of a turn, hence the negated angle: 30 degrees about the drawing's z become y times
    // -30.
    out_ += kPovAxes[rotate.axis];
    out_ += '*';
    appendDouble(out_, negateNumber(rotate.degrees));
    out_ += '\n';
}

// The drawing's mirror "X" turns POV-Ray's y round, "Y" its z; a factor or an axis vector is copied.
void ObjectText::write(const Scale& scale) {
    appendIndent(out_, level_);
    switch (scale.kind) {
    case Scale::Kind::MirrorX: out_ += "scale <1, -1, 1>"; break;
    case Scale::Kind::MirrorY: out_ += "scale <1, 1, -1>"; break;
    case Scale::Kind::Factor:
    case Scale::Kind::AxisVector:
        out_ += "scale ";
        out_ += scale.factor;
        break;
    }
    out_ += '\n';
}

// Subtracting from zero, unlike a unary minus, turns 0.0 into 0.0 and not -0.0, so no negative
// zero reaches the text.
double negateNumber(double value) { return 0.0 - value; }

std::string convertXDataObject(std::string_view list, std::string_view layer, const ConvertContext& ctx) {
    std::string out;
    out.reserve(list.size() + list.size() / 2); // about the size of the text; spares most regrowth
    // The writer counts levels in its own copy, which is why the context's indent level stays as
    // it was.
    ObjectText text(out, ctx.state.indentLevel, layer, ctx.colour, ctx.scope, ctx.options);
    readXDataObject(list, ctx, text);
    return out;
}

std::string convertModifiers(std::string_view body, int p, std::string_view owner, const ConvertContext& ctx) {
    std::string out;
    ListCursor items(body);
    // Nothing has been opened on this writer, so no surface line is pending and the layer can be
    // left empty.
    ObjectText text(out, ctx.state.indentLevel, {}, ctx.colour, ctx.scope, ctx.options);
    readModifiers(items, p, owner, ctx, text);
    return out;
}

} // namespace vellomar
