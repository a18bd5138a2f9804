#pragma once
#include "core/names/NameString.h"

// One string key, chosen at random, among those `key` covers in the string
// manager: the key itself when it names one string, else every string below
// the group it names. One draw of the shared multiply-with-carry generator
// picks index draw % count. The empty name for an empty or null key, without
// a string manager, or when the key covers no string (nothing is drawn
// then). Used to vary a line of text (trader speeches, diary entries). Main
// thread only.
NameString PickRandomGameString(const char* key);
