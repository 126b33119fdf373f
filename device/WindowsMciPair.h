// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/MciPair.h"

namespace vantor {

// The system's own pair, winmm's mciSendStringA and mciGetErrorStringA. Defined only in Windows
// builds (device/WindowsMciPair.cpp).
class WindowsMciPair : public MciPair {
public:
    std::uint32_t sendString(const char* command, char* buffer, unsigned length) override;
    bool getErrorString(std::uint32_t status, char* buffer, unsigned length) override;
};

}  // namespace vantor
