#include "brep/body_mesh.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

namespace vellomar {
namespace {

using MeshFunction = void (*)(const AcisModel*, bool, BodyMesh*, std::vector<UnreadFace>*);

struct Mesher {
    MeshFunction mesh = nullptr;
    std::string problem; // why there is none
};

#ifdef VELLOMAR_SOLIDS_MODULE
// The folder of the running program, where an installed one finds its library folder.
std::filesystem::path programFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}
#endif

Mesher loadMesher() {
    Mesher mesher;
#ifdef VELLOMAR_SOLIDS_MODULE
    // Installed beside the program's library folder, or where the build left it.
    std::vector<std::string> places;
    const std::filesystem::path folder = programFolder();
    if (!folder.empty()) places.push_back((folder / VELLOMAR_SOLIDS_INSTALLED).lexically_normal().string());
    places.push_back(VELLOMAR_SOLIDS_MODULE);
    for (const std::string& place : places) {
        if (::access(place.c_str(), R_OK) != 0) continue;
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            mesher.problem = std::string("its mesher cannot be loaded: ") + ::dlerror();
            continue;
        }
        mesher.mesh = reinterpret_cast<MeshFunction>(::dlsym(module, "vellomarMeshAcisModel"));
        if (mesher.mesh) return mesher; // it stays loaded for the life of the program
        mesher.problem = "its mesher " + place + " holds no vellomarMeshAcisModel";
        ::dlclose(module);
    }
    if (mesher.problem.empty()) mesher.problem = "its mesher " + places.front() + " is missing";
#elif defined(VELLOMAR_SOLIDS_OFF)
    mesher.problem = "this build of the converter was configured without Open CASCADE (VELLOMAR_SOLIDS=OFF)";
#else
    mesher.problem = "this build of the converter has no Open CASCADE (on Debian install "
                     "libocct-modeling-algorithms-dev and build again)";
#endif
    return mesher;
}

// The mesher, loaded once a program on the first body that needs it: a module of its own that
// links Open CASCADE, whose libraries would otherwise load with every run (9 MiB and 10 ms).
const Mesher& mesher() {
    static const Mesher loaded = loadMesher();
    return loaded;
}

} // namespace

bool bodyMeshingAvailable() { return mesher().mesh != nullptr; }

const std::string& bodyMeshingProblem() { return mesher().problem; }

void meshAcisModel(const AcisModel& model, bool solid, BodyMesh& mesh, std::vector<UnreadFace>& unread) {
    mesh.clear();
    if (mesher().mesh) mesher().mesh(&model, solid, &mesh, &unread);
}

} // namespace vellomar
