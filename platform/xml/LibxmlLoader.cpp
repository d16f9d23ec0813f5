#include "platform/xml/LibxmlLoader.h"

#include <dlfcn.h>

namespace libxml2 {

void* library() {
    static void* const lib = [] {
        void* opened = ::dlopen("libxml2.so.2", RTLD_NOW | RTLD_LOCAL);
        if (opened) {
            // The parser's global state is set up once, before any thread of ours uses the library.
            if (auto* init = reinterpret_cast<void (*)()>(::dlsym(opened, "xmlInitParser"))) {
                init();
            }
        }
        return opened;
    }();
    return lib;
}

void* symbol(const char* name) {
    void* lib = library();
    return lib ? ::dlsym(lib, name) : nullptr;
}

} // namespace libxml2
