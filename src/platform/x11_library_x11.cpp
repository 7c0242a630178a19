#include <dlfcn.h>

#include "platform/x11_library.h"

namespace platform {

#define LEAFWRIGHT_DEFINE_X11_FUNCTION(name) decltype(&::name) name = nullptr;
LEAFWRIGHT_XLIB_FUNCTIONS(LEAFWRIGHT_DEFINE_X11_FUNCTION)
LEAFWRIGHT_XFT_FUNCTIONS(LEAFWRIGHT_DEFINE_X11_FUNCTION)
#undef LEAFWRIGHT_DEFINE_X11_FUNCTION

namespace {

// Sets `function` to the library's symbol of that name; false when the library lacks it.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The libraries stay loaded until the program ends: the desktop's windows live as long.
bool LoadLibraries() {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  void* xft = xlib == nullptr ? nullptr : dlopen("libXft.so.2", RTLD_NOW | RTLD_LOCAL);
  if (xft == nullptr) return false;
  bool found = true;
#define LEAFWRIGHT_RESOLVE_XLIB(name) found = Resolve(xlib, #name, name) && found;
#define LEAFWRIGHT_RESOLVE_XFT(name) found = Resolve(xft, #name, name) && found;
  LEAFWRIGHT_XLIB_FUNCTIONS(LEAFWRIGHT_RESOLVE_XLIB)
  LEAFWRIGHT_XFT_FUNCTIONS(LEAFWRIGHT_RESOLVE_XFT)
#undef LEAFWRIGHT_RESOLVE_XLIB
#undef LEAFWRIGHT_RESOLVE_XFT
  return found;
}

}  // namespace

bool LoadX11Library() {
  static const bool loaded = LoadLibraries();
  return loaded;
}

}  // namespace platform
