// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "disc/CdioDrive.h"
#include "disc/DiscSource.h"
#include "disc/OffThreadDisc.h"

namespace vantor {

// The disc sources that read drives and images (OpenDiscSource, through libcdio, libsndfile and
// the codecs behind it) live in a module of the program's own, loaded the first time a disc is
// opened, on the disc's thread: the program's window comes up without those libraries.
inline constexpr const char* kDiscModule = "cd-vantor-disc.so";

// The name of the module's entries, VantorOpenDiscSource and VantorCdioOpener below.
inline constexpr const char* kDiscModuleEntry = "VantorOpenDiscSource";
inline constexpr const char* kCdioOpenerEntry = "VantorCdioOpener";

// OpenDiscSource(drive) from `module`. When the module cannot be loaded, a source that never has
// a disc and whose problem() says why. Any thread.
std::unique_ptr<DiscSource> OpenDiscFromModule(const char* drive, const char* module = kDiscModule);

// LibcdioOpener() from `module` (the drives, their models and trays); nullptr, with `error`
// saying why, when the module cannot be loaded. Any thread.
std::unique_ptr<CdioOpener> CdioOpenerFromModule(std::string& error,
                                                 const char* module = kDiscModule);

// The same source, loaded, chosen, opened and looked at off the window's thread (OffThreadDisc),
// so that no file or drive it reads, nor the loading of the module, can hold up the window. Any
// thread.
std::unique_ptr<OffThreadDisc> OpenDiscOffThread(const char* drive);

}  // namespace vantor

// The module's entries, defined in the module only (the program looks them up by name):
// OpenDiscSource(drive) and LibcdioOpener(), the caller owning what they give.
extern "C" vantor::DiscSource* VantorOpenDiscSource(const char* drive);
extern "C" vantor::CdioOpener* VantorCdioOpener();
