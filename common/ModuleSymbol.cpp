// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ModuleSymbol.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantor {

namespace {

// The folders the loader searches for the libraries the program needs, in its order: the
// library path of the environment, the program's run path with $ORIGIN in it resolved, the
// system's. dlopen() searches the run path of the code that calls it, and a sanitizer's
// interceptor stands between: so the module is looked for here, and opened by its full name.
std::vector<std::string> LibraryFolders() {
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (program == nullptr || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    const std::unique_ptr<Dl_serinfo, decltype(&std::free)> info(
        static_cast<Dl_serinfo*>(std::malloc(size.dls_size)), &std::free);
    if (!info)
        return {};
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info.get()) != 0)
        return {};
    std::vector<std::string> folders;
    const auto* paths = static_cast<const Dl_serpath*>(info->dls_serpath);
    for (unsigned i = 0; i < info->dls_cnt; ++i) {
        if (paths[i].dls_name != nullptr)
            folders.emplace_back(paths[i].dls_name);
    }
    return folders;
}

}  // namespace

void* ModuleSymbol(const char* module, const char* symbol, std::string& error) {
    std::string file = module;
    for (const std::string& folder : LibraryFolders()) {
        std::string candidate = folder + "/" + module;
        if (::access(candidate.c_str(), F_OK) == 0) {
            file = std::move(candidate);
            break;
        }
    }
    // Local: the module's libraries (SDL's, libsndfile's codecs) never stand in for the
    // program's own symbols, nor for another module's. Now: a symbol missing is said here, not
    // found later in the middle of a call.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = why ? why : file + " cannot be loaded";
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle, symbol);
    if (address == nullptr) {
        const char* why = ::dlerror();
        error = why ? why : file + " has no " + symbol;
    }
    return address;
}

}  // namespace vantor
