// The entry of the disc module (see DiscModule.h), the only symbol it shows.
#include "disc/DiscModule.h"
#include "disc/DiscSelection.h"

extern "C" __attribute__((visibility("default"))) vantor::DiscSource* VantorOpenDiscSource(
    const char* drive) {
    return vantor::OpenDiscSource(drive).release();
}
