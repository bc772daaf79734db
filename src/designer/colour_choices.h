// The colour menus, the screen and text colour choices and the redisplay of
// the screen image in the colours chosen so far.
#pragma once

#include <cstdint>

#include "designer/designer.h"

namespace designer {

void SetUpStringColourMenu(Designer& d);
void SetUpScreenColourMenu(Designer& d);
void SetUpTextColourMenu(Designer& d);
void RedisplayImage(Designer& d);
void ChooseScreenColour(Designer& d);
void ChooseTextColour(Designer& d);
// Runs a colour menu from its first topic; the colour number of the topic it
// ended on, whether by Enter, a hot key or Esc.
uint8_t RunColourMenu(Designer& d, const kit::MenuRecord& menu);

}  // namespace designer
