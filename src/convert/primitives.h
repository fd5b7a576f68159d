#pragma once

#include "convert/object_branch.h"

namespace vellomar {

// The parametric objects of fixed layout, as branches of the parametric-object frame. Points of
// the drawing are written "<x, z, y>"; items are copied as they stand unless noted.
int appendLightSource(std::string& out, ObjectParts& object, const ConvertContext& ctx);
// The string goes into a POV-Ray string escaped; the font file is the front end's.
int appendText(std::string& out, ObjectParts& object, const ConvertContext& ctx);
int appendBox(std::string& out, ObjectParts& object, const ConvertContext& ctx);
int appendSphere(std::string& out, ObjectParts& object, const ConvertContext& ctx);
int appendCone(std::string& out, ObjectParts& object, const ConvertContext& ctx);
int appendCylinder(std::string& out, ObjectParts& object, const ConvertContext& ctx);
int appendTorus(std::string& out, ObjectParts& object, const ConvertContext& ctx);

} // namespace vellomar
