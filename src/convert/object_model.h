#pragma once

#include "convert/affine.h"
#include "foundation/numbers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vellomar {

// A parametric object as data: the primitives, groups and modifiers of the program's parameter
// lists, in no output's terms. Numbers that a scene copies keep the text of their item (each
// checked to be a number); those views point into the parameter list and hold while the object
// is read. Points are in the drawing's axes (x, y, z).

// A point given by three items, each a number.
struct ItemPoint {
    std::string_view x, y, z;
};

// A light source; its colour is a colour name of colors.inc, or empty for white. Without a fade
// distance above 0 it does not fade, and the fade power was not looked at.
struct LightSource {
    ItemPoint position;
    std::string_view colour;
    bool fades = false;
    std::string_view fadeDistance, fadePower;
};

// A text of glyphs standing on its insertion point, as thick as `thickness`; the string in UTF-8 in
// the full output, as the drawing writes it in the basic output.
struct TextObject {
    std::string string;
    std::string_view thickness;
    ItemPoint position;
};

// A box from its first corner to the opposite one at the first corner's elevation plus its height.
struct Box {
    ItemPoint corner;
    std::string_view oppositeX, oppositeY;
    double top = 0;
};

struct Sphere {
    ItemPoint centre;
    std::string_view radius;
};

// A cone from its base to its apex, whose radius is 0; its ends lie apart.
struct Cone {
    ItemPoint base;
    std::string_view radius;
    ItemPoint apex;
};

// A cylinder between two ends that lie apart.
struct Cylinder {
    ItemPoint first, second;
    std::string_view radius;
};

struct Torus {
    std::string_view major, minor;
};

// A point of a profile's outline as its text is written: each value read as a single and written back.
struct ProfilePoint {
    char x[kMaxNumberText];
    char y[kMaxNumberText];
    uint8_t xSize, ySize;

    std::string_view xText() const { return {x, xSize}; }
    std::string_view yText() const { return {y, ySize}; }
};

// A prism (an outline swept from height `base` to `top`) or a lathe (an outline turned about its
// axis): the outline's points in their order, joined by a linear or a quadratic spline.
struct Profile {
    bool prism = false;
    bool linear = false;
    std::string_view base; // the prism's
    double top = 0;        // the prism's
    std::vector<ProfilePoint> points;
};

using Primitive = std::variant<LightSource, TextObject, Box, Sphere, Cone, Cylinder, Torus, Profile>;

// A group of objects: "merge", "difference", "intersection" or "union", as the list names it.
struct ObjectGroup {
    std::string_view keyword;
};

// The photons an object (or a light: `forLight`, which takes no target and collects nothing)
// sends or takes: the spacing of its target and whether it refracts and reflects them, each a
// number or a word for on or off.
struct Photons {
    bool forLight = false;
    std::string_view target, refraction, reflection;
    bool collectOff = false;
};

// A move by a vector of the drawing.
struct Translate {
    Vec3 by{0, 0, 0};
};

// A turn by `degrees`, as the list gives the angle, about one of the drawing's axes (0 x, 1 y, 2 z).
struct Rotate {
    int axis = 0;
    double degrees = 0;
};

// A scale by a factor (its number), a mirror in the drawing's x or y axis, or by one of the axis
// vectors x, y, z (`factor` holds its letter).
struct Scale {
    enum class Kind : uint8_t { Factor, MirrorX, MirrorY, AxisVector };
    Kind kind = Kind::Factor;
    std::string_view factor;
};

using Modifier = std::variant<Photons, Translate, Rotate, Scale>;

// Where a parametric object goes while its list is read: each object opened, then (for a group)
// its children, each opened and closed in their turn, then its modifiers, then closed. So a group
// larger than memory should hold is handed on child by child.
class ObjectSink {
public:
    virtual ~ObjectSink() = default;
    virtual void openPrimitive(const Primitive& primitive) = 0;
    virtual void openGroup(const ObjectGroup& group) = 0;
    // One modifier of the object opened last, after its parameters or children.
    virtual void modifier(const Modifier& modifier) = 0;
    virtual void close() = 0;
};

} // namespace vellomar
