#pragma once

#include "convert/affine.h"
#include "foundation/output_file.h"

#include <string>
#include <string_view>

namespace vellomar {

// One block's include file: it includes the texture library (by the file name or path given, which
// must resolve from the folder POV-Ray runs in, written as povIncludeName writes it) and declares the block's objects as one union under the block's
// identifier, moved so that the block's base point lies at the origin, where a reference puts its
// insertion point. The file is created in the run's output set when the object is made; close()
// ends the union.
class BlockFile {
public:
    BlockFile(OutputSet& outputs, const std::string& path, std::string_view libraryPath, std::string_view identifier,
              const Vec3& basePoint = {0, 0, 0});

    OutputFile& out() { return out_; }
    void close();

private:
    OutputFile out_;
    Vec3 basePoint_;
};

} // namespace vellomar
