// The saved game's fill and apply steps: the running game's persistent
// systems to and from their byte buffers.

#include "game/flow/profile/DravonSavedGamesProfileData.h"

void DravonSavedGameData::FillFromGame()
{
}

void DravonSavedGameData::ApplyToGame() const
{
}
