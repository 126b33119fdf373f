// SPDX-License-Identifier: GPL-3.0-or-later
// The store's load and save on a real file; the input is a key, a list and the store file as
// found (StoreFileProperties.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "StoreFileProperties.h"
#include "fakes/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vantor::TempFolder kFolder;
    vantor::fuzz::Broken broken;
    vantor::fuzz::CheckStoreFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                 kFolder.path(), broken);
    broken.abortIfAny();
    return 0;
}
