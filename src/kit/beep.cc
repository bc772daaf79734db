/*
 * Sends the host the same fixed tone on every call.
 */
#include "kit/beep.h"

namespace kit {

void Beep(Kit& kit) {
  kit.host.PlayTone(500, 50);
}

}  // namespace kit
