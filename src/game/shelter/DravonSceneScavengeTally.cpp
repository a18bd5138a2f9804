/*
 * Hands the scene's enemy list to the scavenge tally for counting.
 */
#include "game/flow/ScavengeEnemyTally.h"
#include "game/shelter/DravonScene.h"

void DravonScene::TallyScavengeEnemies() const
{
    GetScavengeEnemyTally().Count(m_enemies);
}
