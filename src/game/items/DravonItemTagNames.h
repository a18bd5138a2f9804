#pragma once
#include "core/names/NameString.h"

// Item tags that several game systems look for, interned once for the whole
// process. Main thread only (the first call interns the name).

// "Scavengable": items that loot generators may put into containers.
const NameString& GetScavengableItemTag();
// "WinterItem": items that exist only in winter; they vanish when it ends.
const NameString& GetWinterItemTag();
