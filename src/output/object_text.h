#pragma once

#include "convert/object_model.h"
#include "convert/surface.h"

#include <string>
#include <string_view>

namespace vellomar {
class TextSink;
struct ConversionOptions;
struct ConvertContext;

// A parametric object's POV-Ray text, written as the object is read: each object's opening line
// and parameter lines at its level (points "<x, z, y>": the drawing is Z-up, POV-Ray Y-up), its
// children one level deeper, the surface line of its layer (only at the outermost level of the
// text, and never for a light), its modifier lines, and its closing brace. A turn is written with
// the opposite angle, about POV-Ray's y axis for the drawing's z axis; the photons block ends
// without a line end, so what follows goes on from there. Items are copied as the model holds
// them. With a text sink, the text built so far goes into its file as it grows.
class ObjectText : public ObjectSink {
public:
    // The text is appended to `out` from `level` on; the layer and colour are the entity's.
    ObjectText(std::string& out, int level, std::string_view layer, const EntityColour& colour, EntityScope scope,
               const ConversionOptions& options, TextSink* sink = nullptr);

    void openPrimitive(const Primitive& primitive) override;
    void openGroup(const ObjectGroup& group) override;
    void modifier(const Modifier& modifier) override;
    void close() override;

private:
    void open(std::string_view opening);
    void line(std::string_view text);
    void pointLine(const ItemPoint& point, std::string_view after);
    void writeSurfaceOnce();
    void spill();

    void write(const LightSource& light);
    void write(const TextObject& text);
    void write(const Box& box);
    void write(const Sphere& sphere);
    void write(const Cone& cone);
    void write(const Cylinder& cylinder);
    void write(const Torus& torus);
    void write(const Profile& profile);
    void write(const Photons& photons);
    void write(const Translate& translate);
    void write(const Rotate& rotate);
    void write(const Scale& scale);

    std::string& out_;
    int level_;
    std::string_view layer_;
    EntityColour colour_;
    EntityScope scope_;
    const ConversionOptions& options_;
    TextSink* sink_;
    bool surfacePending_ = false;
};

// The angle written for a rotation of the drawing: the opposite of the drawing's angle.
double negateNumber(double value);

// The parametric object of the list as text, on the given layer in the context's colour and
// scope, at the level ctx.state.indentLevel (left as it was found, also when an error passes).
// Empty text for a keyword the converter does not know; a faulty list is an error, as reading it
// gives.
std::string convertXDataObject(std::string_view list, std::string_view layer, const ConvertContext& ctx);

// The modifier lines of the modifier groups from body item `p` on, at the level
// ctx.state.indentLevel; `owner` is the object's keyword.
std::string convertModifiers(std::string_view body, int p, std::string_view owner, const ConvertContext& ctx);

} // namespace vellomar
