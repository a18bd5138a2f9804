#pragma once
#include "core/names/NameString.h"

// DRAVON_EVENT_APPLYRECOVERY (256), raised on a character who stops working
// a recovering device: the parameter the recovery concerns and how much the
// time spent recovering is worth (whole or partial intervals times the
// modifier's value). The dweller controller turns it into the recovery.
struct DravonApplyRecoveryInfo
{
    NameString ParameterName;
    float Modifier = 0.0f;
};
