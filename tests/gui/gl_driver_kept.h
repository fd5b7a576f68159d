#pragma once

#include <dlfcn.h>

#include <initializer_list>

// Mesa's OpenGL driver does not free all it took when the program ends, and is unloaded before
// LeakSanitizer looks, which then cannot say whose the memory was. Kept loaded, its allocations
// are named, and tests/gui/mesa.supp (under_xvfb.sh hands it on) passes over them.
inline const bool kGlDriverKept = [] {
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
