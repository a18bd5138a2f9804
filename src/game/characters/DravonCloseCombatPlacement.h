#pragma once
#include "core/math/Vector.h"

class Dravon;

// Where two fighters stand for a close-combat animation.
struct DravonCloseCombatSpots
{
    // The unit x direction from the initiator towards the opponent.
    Vector Direction{1.0f, 0.0f, 0.0f, 0.0f};
    Vector Initiator;
    Vector Opponent;
};

// A spot on the walking graph where a fight may stand: off the graph, or
// between two enabled nodes on a link that allows close combat (or no link
// between them), within the segment.
bool DravonIsCloseCombatSpotFree(const Dravon& world, const Vector& spot);

// The spots `range` apart for an initiator at `initiator` and an opponent at
// `opponent`, both at `depth`: the initiator steps up to the opponent when
// its spot is free, else the pair centres on the midpoint and moves half a
// range forward, then back, to get off closed spots. Without a walking
// graph every spot is free.
DravonCloseCombatSpots DravonPlaceCloseCombat(const Dravon* world, const Vector& initiator,
                                              const Vector& opponent, float range, float depth);
