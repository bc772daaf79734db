// SPDX-License-Identifier: MIT
// The colour menus, the screen and text colour choices and the redisplay of
// the screen image in the colours chosen so far.
#pragma once

#include <cstdint>

#include "designer/designer.h"
#include "kit/pop_up_menu.h"

namespace designer {

kit::MenuRecord SetUpStringColourMenu(kit::Kit& kit);
kit::MenuRecord SetUpScreenColourMenu(kit::Kit& kit);
kit::MenuRecord SetUpTextColourMenu(kit::Kit& kit);
void RedisplayImage(kit::Kit& kit, const design::ScreenImage& image,
                    const design::ColourSettings& colours);
void ChooseScreenColour(kit::Kit& kit, const design::ScreenImage& image,
                        design::ColourSettings& colours);
void ChooseTextColour(kit::Kit& kit, const design::ScreenImage& image,
                      design::ColourSettings& colours);
// Runs a colour menu from its first topic; the colour number of the topic it
// ended on, whether by Enter, a hot key or Esc.
uint8_t RunColourMenu(kit::Kit& kit, const kit::MenuRecord& menu);

}  // namespace designer
