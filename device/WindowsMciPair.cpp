// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled only on Windows (see device/CMakeLists.txt); linked with winmm.
#include "device/WindowsMciPair.h"

// windows.h defines the types mmsystem.h uses, so it must come first.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace vantor {

std::uint32_t WindowsMciPair::sendString(const char* command, char* buffer, unsigned length) {
    // No callback window: the call blocks until the device answers.
    return static_cast<std::uint32_t>(mciSendStringA(command, buffer, length, nullptr));
}

bool WindowsMciPair::getErrorString(std::uint32_t status, char* buffer, unsigned length) {
    return mciGetErrorStringA(static_cast<MCIERROR>(status), buffer, length) != FALSE;
}

}  // namespace vantor
