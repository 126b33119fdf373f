#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace vantor {

FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

void FontWarmUp::ready() {
    if (reader_.joinable())
        reader_.join();
}

FontWarmUp::~FontWarmUp() {
    ready();
}

}  // namespace vantor
