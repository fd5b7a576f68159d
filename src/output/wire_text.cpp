/*
 * Turns an outline into a POV-Ray union by first reducing its points to their written text and
 * then joining neighbours with cylinders and spheres.
 */
#include "output/wire_text.h"

#include "convert/outline.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "output/pov_point.h"

#include <vector>

namespace vellomar {

bool appendWireText(std::string& out, const Outline& outline, std::string_view surfaceLine) {
    // The points as written, those equal to the one before them left out.
    std::vector<std::string> points;
    // Text is compared rather than coordinates, since two different points may be written alike
    // and would still give a cylinder of no length.
    for (const Vec3& p : outline.points) {
        std::string text;
        appendPovPoint(text, formatDouble(p[0]), formatDouble(p[1]), formatDouble(p[2]));
        if (points.empty() || text != points.back()) points.push_back(std::move(text));
    }
    // With two points the closing segment would only retrace the first. A closed square grows from
    // 4 points to 5 here, giving 4 cylinders, 3 spheres between them and one more where the ends
    // meet.
    if (outline.closed && points.size() > 2 && points.back() != points.front()) points.push_back(points.front());
    if (points.size() < 2) return false;
    const std::string radius(kWireRadius);
    out += "#ifdef (" + radius + ") union {\n";
    for (size_t i = 1; i < points.size(); ++i) {
        if (i > 1) {
            appendIndent(out, 1);
            out += "sphere { " + points[i - 1] + ", " + radius + " }\n";
        }
        appendIndent(out, 1);
        out += "cylinder { " + points[i - 1] + ", " + points[i] + ", " + radius + " }\n";
    }
    if (outline.closed) {
        appendIndent(out, 1);
        out += "sphere { " + points.front() + ", " + radius + " }\n";
    }
    out += surfaceLine;
    out += "} #end";
    return true;
}

} // namespace vellomar
