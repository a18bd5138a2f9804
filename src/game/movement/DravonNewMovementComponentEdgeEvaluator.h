#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/movement/DravonEdgeEvaluator.h"

#include <memory>

class DravonGameEntity;
class EntityGrid;
class NearEntitiesGatherer;
struct Vector;

// The game's walking rules for one path search. Whoever starts the search
// (the movement component, item placement, behaviour-tree tasks) sets the
// fields it needs and hands the evaluator to the search; the defaults
// refuse nothing and change no cost beyond the link kinds' and the
// obstacles'.
//
// Nodes are read at their x and z (Position[0] and [2]). What the records
// only name is looked up in the running scene's world object: the link's
// evaluator set (its script evaluators and the room whose walk link built
// it) and the to node's special record (its door and obstacle). Without a
// running scene or world object a link has neither and a node no record.
//
// CanPass refuses, at the first rule that says so:
//  1. with RevealedAreasOnly: a link into the running scene's first floor
//     area holding (to.x, 0, to.z + 0.5) when that area is neither seen nor
//     lit (a point in no area passes);
//  2. with UseScriptEvaluators, a walker and IgnoreScriptEvaluators clear: a
//     link one of whose script evaluators answers false for the walker
//     going forwards (or ends the walker); every one must answer true;
//  3. with ForbiddenTags: a link whose to node has an item entity carrying
//     one of them (interned identity) in the box reaching 0.6 around
//     (to.x, 0, to.z) in x and z and 1000.6 either way in depth;
//  4. an upward edge ("EdgeLeft" or "EdgeRight", from below to): unless a
//     scene item whose template is climbable stands closer than 1 to the
//     from node in x and z, and always for a walker tagged "Kid";
//  5. for a walker tagged "Defective" the links "Stairs" to "Hole", for one
//     tagged "HeritageCarrier" "Ladder" to "Hole";
//  6. with an AvoidedEntity: a climbing, stairs or hole link (kinds 1 to 6)
//     whose room's box centre lies closer than AvoidDistance in x and z to
//     the avoided entity (its body, or the entity itself when it has none).
//     Never while the avoided entity takes cover from both sides, never for
//     a room two or more storeys from it, and never for a link without a
//     room: there is nothing to measure.
//
// GetCostMultiplier multiplies: CostTagAMultiplier when an item carrying
// CostTagA lies in the to node's floor area (at (to.x, 0, to.z)), then
// CostTagBMultiplier when one carrying CostTagB lies in the box of rule 3,
// then the main parameters' "... Move Cost Mult" of the link's kind (1 for
// "SimpleNonStop" and unknown kinds), then, for a walker that is no dweller
// (or none), the to node's obstacle: on a "DoorIn" link to a node with a
// door entity the locked, blocked, closed or open door factor by the door's
// tags, in that order of precedence (a "DoorIn" link without one takes no
// factor); on other links the crate or rubble factor of the node's type.
//
// Items are gathered from the entity manager's grid and the scene's item
// list; without a running scene or an initialised manager there are none,
// so rule 4 refuses every upward edge. Main thread only; meant for one
// search (it keeps its gatherer between calls).
class DravonNewMovementComponentEdgeEvaluator : public DravonEdgeEvaluator
{
public:
    DravonNewMovementComponentEdgeEvaluator();
    ~DravonNewMovementComponentEdgeEvaluator() override;
    DravonNewMovementComponentEdgeEvaluator(const DravonNewMovementComponentEdgeEvaluator&) = delete;
    DravonNewMovementComponentEdgeEvaluator&
    operator=(const DravonNewMovementComponentEdgeEvaluator&) = delete;

    bool CanPass(const DravonWalkingLink& link, const DravonWalkingNode& from,
                 const DravonWalkingNode& to) override;
    float GetCostMultiplier(const DravonWalkingLink& link, const DravonWalkingNode& from,
                            const DravonWalkingNode& to) override;

    NameString CostTagA;
    float CostTagAMultiplier = 1.0f;
    NameString CostTagB;
    float CostTagBMultiplier = 1.0f;
    bool RevealedAreasOnly = false;
    DynarraySafe<NameString> ForbiddenTags;
    bool UseScriptEvaluators = false;
    bool IgnoreScriptEvaluators = false;
    // Weak, as the walker: a search never reads a destroyed entity.
    SafePointer<DravonGameEntity> AvoidedEntity;
    float AvoidDistance = 0.0f;
    SafePointer<DravonGameEntity> Walker;

private:
    bool IsRevealed(const DravonWalkingNode& to) const;
    bool ScriptEvaluatorsAllow(const DravonWalkingLink& link) const;
    bool IsClimbableFrom(const DravonWalkingNode& from) const;
    bool KeepsAwayFromAvoided(const DravonWalkingLink& link);
    // Whether an item entity carrying `tag` (one of `tags` when `tag` is
    // empty) lies within the extents around `centre`.
    bool ItemNearCarries(const Vector& centre, const Vector& extents, const NameString& tag,
                         const DynarraySafe<NameString>* tags);
    float ObstacleMultiplier(const DravonWalkingLink& link, const DravonWalkingNode& to) const;
    // The gatherer over the entity manager's grid; null while the manager is
    // not initialised.
    NearEntitiesGatherer* Gatherer();

    std::unique_ptr<NearEntitiesGatherer> m_gatherer;
    const EntityGrid* m_gatherGrid = nullptr;
};
