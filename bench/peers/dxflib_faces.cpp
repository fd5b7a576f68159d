// dxflib_faces: a peer of the face benchmark. Reads a drawing's 3DFACEs with dxflib and writes the
// same POV-Ray text vellomar-cli writes for them.
#include "face_text.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

namespace {

class FaceCollector : public DL_CreationAdapter {
public:
    explicit FaceCollector(FaceTextWriter& out) : out_(out) {}

    // faces of block definitions are not the drawing's own
    void addBlock(const DL_BlockData&) override { inBlock_ = true; }
    void endBlock() override { inBlock_ = false; }

    void add3dFace(const DL_3dFaceData& data) override {
        if (inBlock_) return;
        Corner corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = {data.x[i], data.y[i], data.z[i]};
        out_.write(corners, getAttributes().getLayer());
    }

private:
    FaceTextWriter& out_;
    bool inBlock_ = false;
};

} // namespace

int main(int argc, char** argv) {
    return runPeer(argc, argv, "dxflib_faces", false, [](const char* drawing, FaceTextWriter& out) {
        FaceCollector collector(out);
        DL_Dxf dxf;
        if (dxf.in(drawing, &collector)) return true;
        std::fprintf(stderr, "dxflib_faces: dxflib cannot read %s\n", drawing);
        return false;
    });
}
