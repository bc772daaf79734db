// The colour menus, the screen and text colour choices and the redisplay of
// the screen image in the colours chosen so far.
#pragma once

#include "designer/designer.h"

void SetUpStringColourMenu(Designer& d);
void SetUpScreenColourMenu(Designer& d);
void SetUpTextColourMenu(Designer& d);
void RedisplayImage(Designer& d);
void ChooseScreenColour(Designer& d);
void ChooseTextColour(Designer& d);
