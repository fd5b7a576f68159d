#pragma once

#include "convert/object_branch.h"

namespace vellomar {

// The parametric objects of fixed layout, as branches of the parametric-object frame: each item
// that a scene copies must be a number (a TypeMismatch naming it otherwise), as must the items
// whose values are worked out.
int readLightSource(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);
// The font file is the front end's, and must hold no double quote; the string is made UTF-8 in
// the full output.
int readText(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);
int readBox(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);
int readSphere(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);
// A cone's or cylinder's ends must lie apart: BadInput otherwise.
int readCone(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);
int readCylinder(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);
int readTorus(ObjectParts& object, const ConvertContext& ctx, ObjectSink& sink);

} // namespace vellomar
