#pragma once

#include <QString>

namespace vellomar::gui {

// The object name the name prompt proposes for a scene file's name: one that POV-Ray takes as it
// stands, so that it is declared unchanged. The name itself when it is one; otherwise each
// character that cannot stand in a name becomes "_", and a name that would still not stand (a
// digit first, a word of POV-Ray's own, "V_" first) gets a "_" in front: "my-house" -> "my_house",
// "2nd floor" -> "_2nd_floor", "box" -> "_box". Empty or too long names fall back or are cut.
QString proposedObjectName(const QString& sceneName);

} // namespace vellomar::gui
