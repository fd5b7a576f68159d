#include "output/insert_text.h"

#include "convert/insert.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "output/layer_surface.h"
#include "output/pov_identifier.h"

namespace vellomar {
namespace {

// AutoCAD leaves out scale factors of 1, insertion coordinates and spacings of 0.
constexpr std::string_view kDefaultScale = "1.0";
constexpr std::string_view kDefaultCoordinate = "0";

// The identifiers of a MINSERT's copy loops; a name that an escape never gives ("_r" is no hex pair).
constexpr std::string_view kColumnIndex = "V_Minsert_column";
constexpr std::string_view kRowIndex = "V_Minsert_row";

std::string_view orDefault(std::string_view text, std::string_view fallback) { return text.empty() ? fallback : text; }

// "<x, z, y>" and a line end: the drawing is Z-up, POV-Ray Y-up.
void appendVector(std::string& out, const std::array<std::string_view, 3>& texts, std::string_view fallback) {
    out += '<';
    out += orDefault(texts[0], fallback);
    out += ", ";
    out += orDefault(texts[2], fallback);
    out += ", ";
    out += orDefault(texts[1], fallback);
    out += ">\n";
}

void appendLine(std::string& out, int level, std::string_view text) {
    appendIndent(out, level);
    out += text;
    out += '\n';
}

void appendScale(std::string& out, int level, const BlockReference& reference) {
    appendIndent(out, level);
    out += "scale ";
    appendVector(out, reference.scaleText, kDefaultScale);
}

void appendRotation(std::string& out, int level, const BlockReference& reference) {
    appendIndent(out, level);
    out += "rotate y*";
    appendDouble(out, 0 - reference.rotation);
    out += '\n';
}

// POV-Ray's matrix takes the images of its x, y, z axes: the drawing's x, z, y (each written x, z, y).
void appendMatrix(std::string& out, int level, const Ocs& ocs) {
    appendIndent(out, level);
    out += "matrix <";
    for (const Vec3* axis : {&ocs.x, &ocs.z, &ocs.y}) {
        for (int i : {0, 2, 1}) {
            appendDouble(out, (*axis)[static_cast<size_t>(i)]);
            out += ", ";
        }
    }
    out += "0, 0, 0>\n";
}

// The copies of a MINSERT, each scaled and moved along the rows and columns of the unturned array.
void appendArray(std::string& out, const BlockReference& reference, std::string_view blockIdentifier) {
    appendLine(out, 2, "union {");
    appendLine(out, 3, "#for (" + std::string(kRowIndex) + ", 0, " + std::to_string(reference.rows - 1) + ")");
    appendLine(out, 3, "#for (" + std::string(kColumnIndex) + ", 0, " + std::to_string(reference.columns - 1) + ")");
    appendIndent(out, 3);
    out += "object { ";
    out += blockIdentifier;
    if (reference.scaled()) {
        out += " scale ";
        appendVector(out, reference.scaleText, kDefaultScale);
        out.pop_back();
    }
    out += " translate <";
    out += kColumnIndex;
    out += " * (";
    out += orDefault(reference.spacingText[0], kDefaultCoordinate);
    out += "), 0, ";
    out += kRowIndex;
    out += " * (";
    out += orDefault(reference.spacingText[1], kDefaultCoordinate);
    out += ")> }\n";
    appendLine(out, 3, "#end");
    appendLine(out, 3, "#end");
    appendLine(out, 2, "}");
}

} // namespace

std::string convertInsert(const BlockReference& reference, const ConversionOptions& options) {
    return convertInsert(reference, povIdentifier(reference.block),
                         layerSurfaceLine(reference.surface.layer, 2, options));
}

std::string convertInsert(const BlockReference& reference, std::string_view blockIdentifier,
                          std::string_view surfaceLine) {
    std::string text;
    appendLine(text, 1, "object {");
    if (reference.repeated()) {
        appendArray(text, reference, blockIdentifier);
        if (reference.turned) appendRotation(text, 2, reference);
    } else {
        appendLine(text, 2, blockIdentifier);
        const Vec3& scale = reference.scale;
        const bool uniform = scale[0] == scale[1] && scale[1] == scale[2];
        if (reference.turned && uniform) appendRotation(text, 2, reference);
        if (reference.scaled()) appendScale(text, 2, reference);
        if (reference.turned && !uniform) appendRotation(text, 2, reference);
    }
    appendIndent(text, 2);
    text += "translate ";
    appendVector(text, reference.insertionText, kDefaultCoordinate);
    if (!reference.ocs.isWorld) appendMatrix(text, 2, reference.ocs);
    text += surfaceLine;
    appendLine(text, 1, "}");
    return text;
}

} // namespace vellomar
