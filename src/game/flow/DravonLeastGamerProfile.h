#pragma once
#include "online/GamerProfile.h"

// The game's profile object as the delegate makes it for the profile-list
// module: a profile in the game's file layout.
//
// Least profile until the profile's data records exist: it holds no data,
// so resetting and retrieving saved games do nothing.
class DravonLeastGamerProfile final : public VCDravonGamerProfile
{
public:
    void ResetData() override {}
    void RetrieveSavedGames() override {}
};
