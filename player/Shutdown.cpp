#include "player/Vantor.h"

namespace vantor {

// The reply is of no use: the program is ending.
void Vantor::FormUnload() {
    MciCommand("stop cd");
}

}  // namespace vantor
