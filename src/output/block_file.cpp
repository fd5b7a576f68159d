#include "output/block_file.h"

#include "convert/pov_string.h"
#include "foundation/backup.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"

namespace vellomar {
namespace {
const std::string& backedUp(const std::string& path) {
    backupFile(path);
    return path;
}
} // namespace

BlockFile::BlockFile(const std::string& path, std::string_view libraryPath, std::string_view identifier,
                     const Vec3& basePoint)
    : out_(backedUp(path)), basePoint_(basePoint) {
    out_.print("#include \"" + povStringBody(libraryPath) + "\"\n");
    out_.print("#declare " + std::string(identifier) + " = object { union {");
}

void BlockFile::close() {
    std::string end = indent(1) + "}\n";
    if (basePoint_ != Vec3{0, 0, 0}) {
        end += indent(1) + "translate <";
        for (int axis : {0, 2, 1}) {
            appendDouble(end, 0 - basePoint_[static_cast<size_t>(axis)]);
            end += axis == 1 ? ">\n" : ", ";
        }
    }
    out_.print(end + "}\n");
    out_.close();
}

} // namespace vellomar
