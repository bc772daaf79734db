// SPDX-License-Identifier: MIT
#include "kit/beep.h"

#include "platform/host.h"

namespace kit {

void Beep(Kit& kit) {
  kit.host.PlayTone(500, 50);
}

}  // namespace kit
