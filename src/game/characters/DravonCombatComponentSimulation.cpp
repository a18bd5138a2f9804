/*
 * Decides a close fight in one call, without animations, and writes the winner and damage into the
 * given record.
 */
#include "game/characters/DravonCombatComponent.h"

#include "core/random/RandomLCG.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"

// Applies no damage itself. Overwrites m_winProbability, which a fight in progress on this
// component would use.
void DravonCombatComponent::SimulateCloseCombat(DravonCloseCombatSimulation& simulation)
{
    DravonGameEntity* self = GetEntity();
    DravonGameEntity* opponent = simulation.Opponent;
    // A fight nobody watches: the favourite deals full damage, however
    // narrow its odds.
    m_winProbability = 1.0f;
    // No ambush flag is requested, so an ambush does not decide the winner, though the shadow
    // multiplier still counts.
    const float pS = GetCloseCombatHitProbability(self, opponent, nullptr);
    DravonCloseCombatHitProbInfo answer;
    answer.Asker = self;
    if (opponent != nullptr)
        opponent->SendGameEvent(DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO, &answer, true);
    const float u = static_cast<float>(RandomLCG()) / 65536.0f;
    // With a chance of 0.75, u at 0.8 picks the opponent. Without an opponent self wins.
    DravonGameEntity* winner =
        opponent != nullptr && u >= DravonCloseCombatWinChance(pS, answer.HitProbability) ? opponent : self;
    simulation.Winner = winner;
    simulation.Damage = GetCloseCombatDamage(winner, 1.0f);
}
