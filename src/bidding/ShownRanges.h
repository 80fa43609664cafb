#pragma once
// The shown-ranges record lives with the hands, which carry it; the bidding
// engine reaches it under its own name too.
#include "deal/ShownRanges.h"
