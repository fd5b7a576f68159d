/*
 * Writes the opening of a block's declaration on construction and its end in close(); the objects
 * go through out() in between.
 */
#include "output/block_file.h"

#include "foundation/indent.h"
#include "foundation/numbers.h"
#include "output/pov_string.h"

namespace vellomar {

BlockFile::BlockFile(OutputSet& outputs, const std::string& path, std::string_view libraryPath,
                     std::string_view identifier, const Vec3& basePoint)
    : out_(outputs, path), basePoint_(basePoint) {
    out_.print("#include " + povIncludeName(libraryPath) + "\n");
    out_.print("#declare " + std::string(identifier) + " = object { union {");
}

void BlockFile::close() {
    std::string end = indent(1) + "}\n";
    if (basePoint_ != Vec3{0, 0, 0}) {
        end += indent(1) + "translate <";
        // The scene's second axis is the drawing's third, so a base point (1, 2, 3) gives <-1, -3,
        // -2>.
        for (int axis : {0, 2, 1}) {
            // Subtracting from 0 keeps a zero coordinate from becoming -0.
            appendDouble(end, 0 - basePoint_[static_cast<size_t>(axis)]);
            end += axis == 1 ? ">\n" : ", ";
        }
    }
    out_.print(end + "}\n");
    out_.close();
}

} // namespace vellomar
