#pragma once
#include "core/names/NameString.h"

// The payload of DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER: components of
// the entity scale the volume of the sound entry EntryName playing at it.
struct DravonSoundEntryVolumeQuery
{
    NameString EntryName;
    float Multiplier = 1.0f;
};
