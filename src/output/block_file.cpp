#include "output/block_file.h"

#include "convert/pov_string.h"
#include "foundation/indent.h"

namespace vellomar {

BlockFile::BlockFile(OutputSet& outputs, const std::string& path, std::string_view libraryPath,
                     std::string_view identifier)
    : out_(outputs, path) {
    out_.print("#include " + povString(libraryPath) + "\n");
    out_.print("#declare " + std::string(identifier) + " = object { union {");
}

void BlockFile::close() {
    out_.print(indent(1) + "}\n}\n");
    out_.close();
}

} // namespace vellomar
