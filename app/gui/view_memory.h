#pragma once

#include "foundation/view_request.h"

#include <QString>

#include <optional>

namespace vellomar::gui {

// The view chosen for each drawing with "Use this view", kept between program starts (by the
// drawing's absolute path), so that its later conversions and renders use it too.
class ViewMemory {
public:
    std::optional<ViewRequest> viewFor(const QString& drawing) const;
    void remember(const QString& drawing, const ViewRequest& view);
    void forget(const QString& drawing);
};

} // namespace vellomar::gui
