#include "player/Vantor.h"

namespace vantor {

// Device failures come back as reply texts, so every step runs whatever the device answers; with
// no disc the sequence still completes and the preparation shows the no-disc message.
void Vantor::FormLoad() {
    MciCommand("stop cd");
    MciCommand("open cdaudio alias cd");
    MciCommand("set cd time format tmsf");
    state_.DiscId = MciCommand("status cd length");
    state_.SaveMode = 2;
    ScanDisc();
    PreparePlayList();
}

}  // namespace vantor
