// Shared libraries opened when first needed rather than linked in: each one linked into the program
// costs every start its loading and lengthens the toolkit's own symbol lookups.
#pragma once

#include <dlfcn.h>

namespace platform {

// Opens a library by its run-time name; null when it is missing. Its symbols stay local, out of
// the program's own lookups.
inline void* openRuntimeLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

// Sets function to the library's symbol of that name; leaves it null when the library or the
// symbol is missing.
template <class F> void findSymbol(void* library, F& function, const char* name)
{
    if (library)
        function = reinterpret_cast<F>(dlsym(library, name));
}

} // namespace platform
