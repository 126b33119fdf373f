// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's time entry and Change Maximum answer; the input is what the user does, a line at
// a time (PlannerProperties.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PlannerProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::fuzz::Broken broken;
    vantor::fuzz::CheckPlannerScript(std::string_view(reinterpret_cast<const char*>(data), size),
                                     broken);
    broken.abortIfAny();
    return 0;
}
