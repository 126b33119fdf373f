#include "player/Vantor.h"

namespace vantor {

// Device failures come back as reply texts, so every step runs whatever the device answers; with
// no disc the sequence still completes and the preparation shows the no-disc message.
void Vantor::FormLoad() {
    state_.DiscId = ReopenAndReadLength();
    state_.SaveMode = 2;
    ScanDisc();
    PreparePlayList();
}

}  // namespace vantor
