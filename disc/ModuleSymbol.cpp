#include "disc/ModuleSymbol.h"

#include <dlfcn.h>

namespace vantor {

void* ModuleSymbol(const char* module, const char* symbol, std::string& error) {
    // Local: the module's libraries (SDL's, libsndfile's codecs) never stand in for the
    // program's own symbols, nor for another module's. Now: a symbol missing is said here, not
    // found later in the middle of a call.
    void* handle = ::dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = why ? why : std::string(module) + " cannot be loaded";
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle, symbol);
    if (address == nullptr) {
        const char* why = ::dlerror();
        error = why ? why : std::string(module) + " has no " + symbol;
    }
    return address;
}

}  // namespace vantor
