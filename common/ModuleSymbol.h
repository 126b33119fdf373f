// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

// The address of `symbol` in `module`, a library of the program's own found where the loader
// looks for the program's libraries (its run path names where the module is installed, or the
// build's module folder), loaded with the libraries it needs the first time it is asked for. Once
// loaded it stays loaded: objects it made may live until the process ends. nullptr, with `error`
// saying why, when the module is missing, a library it needs is, or it has no such symbol. Any
// thread.
void* ModuleSymbol(const char* module, const char* symbol, std::string& error);

}  // namespace vantor
