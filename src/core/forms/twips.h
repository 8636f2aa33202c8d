#pragma once
// The twip constant lives in the platform layer, beside the canvas that draws in twips.
#include "platform/twips.h"
