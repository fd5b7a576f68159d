#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vellomar {

// The views CAD offers by name: from above, from the south, from the east, and the four isometric
// ones from above between two sides (south-east is the full output's default view).
enum class StandardView { Top, Front, Side, IsoSE, IsoSW, IsoNE, IsoNW };

inline constexpr std::array<StandardView, 7> kStandardViews = {StandardView::Top,   StandardView::Front,
                                                               StandardView::Side,  StandardView::IsoSE,
                                                               StandardView::IsoSW, StandardView::IsoNE,
                                                               StandardView::IsoNW};

// "top", "front", "side", "iso-se", "iso-sw", "iso-ne", "iso-nw".
std::string_view standardViewName(StandardView view);
std::optional<StandardView> standardViewNamed(std::string_view name);

// The camera the user chose for the full output's scene instead of the default view, in the
// drawing's axes. It replaces the default view, and a camera the drawing defines too: the user
// asked for it by name.
struct ViewRequest {
    using Point = std::array<double, 3>;
    enum class Kind {
        Standard, // a standard view framed on the extents of what is drawn
        Aimed,    // from a point towards another, its angle framing the extents
        Exact,    // every setting given, as the window's view shows it
    };
    Kind kind = Kind::Standard;
    StandardView standard = StandardView::IsoSE;
    Point location{}, lookAt{};
    // Exact only: the camera's up direction (across the view) and its angle across the picture, in
    // degrees, as POV-Ray's camera takes it.
    Point sky{0, 0, 1};
    double angle = 40;

    bool operator==(const ViewRequest&) const = default;

    static ViewRequest of(StandardView view) {
        ViewRequest request;
        request.standard = view;
        return request;
    }
    static ViewRequest aimed(const Point& location, const Point& lookAt) {
        ViewRequest request;
        request.kind = Kind::Aimed;
        request.location = location;
        request.lookAt = lookAt;
        return request;
    }
    static ViewRequest exact(const Point& location, const Point& lookAt, const Point& sky, double angle) {
        ViewRequest request = aimed(location, lookAt);
        request.kind = Kind::Exact;
        request.sky = sky;
        request.angle = angle;
        return request;
    }
};

} // namespace vellomar
