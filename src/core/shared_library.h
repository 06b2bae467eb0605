// Libraries opened the first time they are needed rather than linked.  A
// linked library is loaded at every start of the command line, whether the
// file at hand needs it or not, and loading costs more than a whole analysis
// of a small picture.
#pragma once

#include <dlfcn.h>

namespace varnel {

// Opens a library by its file name for the rest of the program; nullptr
// when it is not installed.
inline void* OpenSharedLibrary(const char* name) noexcept { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

// Points `target` at the library's function `name`; false when it has none.
template <typename F>
bool BindSymbol(void* library, const char* name, F& target) noexcept {
    target = reinterpret_cast<F>(dlsym(library, name));
    return target != nullptr;
}

}  // namespace varnel
