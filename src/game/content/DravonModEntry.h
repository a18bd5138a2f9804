#pragma once
#include "core/names/NameString.h"

// One mod of the mods list. So far only what a mod handed to the workshop
// needs: its key (the prefix of a local mod's files, or the folder of a
// workshop mod's).
struct DravonModEntry
{
    NameString m_key;
};
