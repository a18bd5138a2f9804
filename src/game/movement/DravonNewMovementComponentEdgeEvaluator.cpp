/*
 * Decides for a path search whether a walk link may be taken and by what factor its cost is
 * multiplied. CanPass runs its refusals in a fixed order, and GetCostMultiplier builds a product
 * that starts from 1. Both read the public fields set by the search's owner and look up rooms,
 * doors and script evaluators in the running scene on each call. The item tests share one
 * gatherer, which is filled and emptied within a single test, so two tests must not overlap.
 * Entities are held weakly and read again after calls that may destroy them.
 */
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/spatial/NearEntitiesGatherer.h"

namespace
{
// The box around a to node in which items count as standing on it: this
// far either side in x and z, and through every depth.
constexpr float kEdgeNodeReach = 0.6f;
constexpr float kEdgeNodeDepth = 1000.0f;
// A climbable item helps up an edge when it stands closer than this to the
// edge's lower end.
constexpr float kEdgeClimbReach = 1.0f;
// Points are tested this much above a node's height so that a node on a
// floor lies inside the area above that floor.
constexpr float kEdgeFloorLift = 0.5f;
// Floor areas this many storeys apart or more never meet.
constexpr i32 kEdgeSeparateLevels = 1;

// The main parameters' cost factor of each walk-link kind the file sets;
// later kinds ("SimpleNonStop") have none and take 1.
constexpr float DravonMainParams::*kEdgeKindCostMults[] = {
    &DravonMainParams::m_simpleMoveCostMult,   &DravonMainParams::m_stairsMoveCostMult,
    &DravonMainParams::m_ladderMoveCostMult,   &DravonMainParams::m_longLadderMoveCostMult,
    &DravonMainParams::m_edgeLeftMoveCostMult, &DravonMainParams::m_edgeRightMoveCostMult,
    &DravonMainParams::m_holeMoveCostMult,     &DravonMainParams::m_doorInMoveCostMult,
    &DravonMainParams::m_doorOutMoveCostMult,
};
// A link kind indexes the table directly, so the table's order must follow the DRAVON_LINKKIND
// values. The nine entries serve kinds 0 to 8.
constexpr u32 kEdgeKindCostMultCount = sizeof(kEdgeKindCostMults) / sizeof(kEdgeKindCostMults[0]);

// Relies on the kinds being numbered in one run: stairs, ladder, long ladder, the two edges and
// hole are 1 to 6. A kind inserted between them would silently count as climbing.
bool EdgeKindClimbsOrDescends(u32 kind)
{
    return kind >= DRAVON_LINKKIND_STAIRS && kind <= DRAVON_LINKKIND_HOLE;
}

float EdgeNodeX(const DravonWalkingNode& node)
{
    return node.Position[0];
}

float EdgeNodeZ(const DravonWalkingNode& node)
{
    return node.Position[2];
}

// The node's own y is dropped and 0 put in its place: walking happens in x and z, with z as height
// and y as depth.
Vector EdgeNodeCentre(const DravonWalkingNode& node)
{
    return Vector(EdgeNodeX(node), 0.0f, EdgeNodeZ(node), 1.0f);
}

// The running scene's world object; null without a scene or world.
const Dravon* EdgeWorld()
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->GetDravonObject() : nullptr;
}

// The link's evaluator set in the running world; null when it has none.
// Read afresh after every script call: scripts may add sets.
const DravonLinkEvaluatorSet* EdgeSetOf(const DravonWalkingLink& link)
{
    const Dravon* world = EdgeWorld();
    return world != nullptr ? world->GetEvaluatorSet(link.EvaluatorSet) : nullptr;
}

const DravonSpecialNodeRecord* EdgeSpecialOf(const DravonWalkingNode& node)
{
    const Dravon* world = EdgeWorld();
    return world != nullptr ? world->GetSpecialNodeRecord(node) : nullptr;
}

// Half sizes, measured from the centre. The y reach comes to 1000.6, so items at other depths are
// still found although EdgeNodeCentre lies at y = 0.
Vector EdgeNodeExtents()
{
    return Vector(kEdgeNodeReach, kEdgeNodeDepth + kEdgeNodeReach, kEdgeNodeReach, 0.0f);
}

bool EdgeCarriesAny(const DravonGameEntity& entity, const DynarraySafe<NameString>& tags)
{
    for (const NameString& tag : tags)
    {
        if (entity.HasTagName(tag))
            return true;
    }
    return false;
}

// A door may carry several of these tags, and the first test that matches decides: one tagged both
// "Locked" and "Closed" takes the locked factor. A door with none of them counts as open.
float EdgeDoorMultiplier(const DravonGameEntity& door)
{
    static const NameString kLocked("Locked");
    static const NameString kBlocked("Blocked");
    static const NameString kClosed("Closed");
    const DravonMainParams& params = GetDravonMainParams();
    if (door.HasTagName(kLocked))
        return params.m_walkLockedDoorCostMultiplier;
    if (door.HasTagName(kBlocked))
        return params.m_walkBlockedDoorCostMultiplier;
    if (door.HasTagName(kClosed))
        return params.m_walkClosedDoorCostMultiplier;
    return params.m_walkOpenDoorCostMultiplier;
}
} // namespace

// Defaulted here, where NearEntitiesGatherer is a complete type. The header only declares it, and
// the unique_ptr member could not delete it from there.
DravonNewMovementComponentEdgeEvaluator::DravonNewMovementComponentEdgeEvaluator() = default;
DravonNewMovementComponentEdgeEvaluator::~DravonNewMovementComponentEdgeEvaluator() = default;

bool DravonNewMovementComponentEdgeEvaluator::CanPass(const DravonWalkingLink& link,
                                                      const DravonWalkingNode& from,
                                                      const DravonWalkingNode& to)
{
    if (RevealedAreasOnly && !IsRevealed(to))
        return false;
    if (!ScriptEvaluatorsAllow(link))
        return false;
    // The list pointer makes ItemNearCarries ignore its single tag, hence the empty name. Checking
    // the size first saves a gather when nothing is forbidden.
    if (ForbiddenTags.Size() > 0 &&
        ItemNearCarries(EdgeNodeCentre(to), EdgeNodeExtents(), NameString(), &ForbiddenTags))
        return false;

    // Fetched only after the script evaluators have run, since a script may destroy the walker.
    DravonGameEntity* walker = Walker.Get();
    const bool edge = link.Type == DRAVON_LINKKIND_EDGELEFT || link.Type == DRAVON_LINKKIND_EDGERIGHT;
    // Upward means z grows along the link: from z 0 to z 3 needs a climbable item, while 3 to 0,
    // or level, skips this rule.
    if (edge && EdgeNodeZ(from) < EdgeNodeZ(to))
    {
        static const NameString kKid("Kid");
        if (!IsClimbableFrom(from) || (walker != nullptr && walker->HasTagName(kKid)))
            return false;
    }

    if (walker != nullptr)
    {
        static const NameString kDefective("Defective");
        static const NameString kHeritageCarrier("HeritageCarrier");
        if (walker->HasTagName(kDefective) && EdgeKindClimbsOrDescends(link.Type))
            return false;
        // Narrower than the range above: it starts at the ladder, so a heritage carrier may still
        // take stairs.
        if (walker->HasTagName(kHeritageCarrier) && link.Type >= DRAVON_LINKKIND_LADDER &&
            link.Type <= DRAVON_LINKKIND_HOLE)
            return false;
    }

    // Comes last because its cover query may end entities; the raw walker pointer is not read
    // after it.
    return KeepsAwayFromAvoided(link);
}

// The factors are independent and multiply: 2 for the first tag, 1.5 for the link kind and 3 for a
// closed door give 2 * 1.5 * 3 = 9. A factor that does not apply leaves the product as it is.
float DravonNewMovementComponentEdgeEvaluator::GetCostMultiplier(const DravonWalkingLink& link,
                                                                 const DravonWalkingNode& from,
                                                                 const DravonWalkingNode& to)
{
    (void)from;
    float multiplier = 1.0f;
    if (!CostTagA.IsEmpty())
    {
        const DravonScene* scene = GetRunningDravonScene();
        const FloorArea* area = scene != nullptr ? scene->FindFloorAreaAt(EdgeNodeCentre(to)) : nullptr;
        if (area != nullptr)
        {
            Vector centre;
            area->Box.GetCenter(centre);
            // Half the area's size on each axis, so the gathered box is the area itself: x from 2
            // to 10 gives centre 6 and extent 4.
            const Vector extents = (area->Box.max - area->Box.min) * 0.5f;
            if (ItemNearCarries(centre, extents, CostTagA, nullptr))
                multiplier = CostTagAMultiplier;
        }
    }
    if (!CostTagB.IsEmpty() && ItemNearCarries(EdgeNodeCentre(to), EdgeNodeExtents(), CostTagB, nullptr))
        multiplier *= CostTagBMultiplier;
    // The bound is tested before indexing, as a kind of 9 or more would read past the table.
    if (link.Type < kEdgeKindCostMultCount)
        multiplier *= GetDravonMainParams().*kEdgeKindCostMults[link.Type];

    const DravonGameEntity* walker = Walker.Get();
    if (walker == nullptr || !walker->IsInGroups(DRAVON_GROUP_DWELLER))
        multiplier *= ObstacleMultiplier(link, to);
    return multiplier;
}

bool DravonNewMovementComponentEdgeEvaluator::IsRevealed(const DravonWalkingNode& to) const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return true;
    const FloorArea* area =
        scene->FindFloorAreaAt(Vector(EdgeNodeX(to), 0.0f, EdgeNodeZ(to) + kEdgeFloorLift, 1.0f));
    return area == nullptr || area->Seen || area->Lit;
}

bool DravonNewMovementComponentEdgeEvaluator::ScriptEvaluatorsAllow(const DravonWalkingLink& link) const
{
    // A walker missing from the start means there is nobody to ask the scripts about, so the link
    // is allowed. That differs from a walker lost inside the loop below, which refuses it.
    if (!UseScriptEvaluators || Walker.IsNull() || IgnoreScriptEvaluators)
        return true;
    // By index, the set looked up again each time: an evaluator's script
    // may add evaluators or sets, which moves what a held reference would
    // point into. Released evaluators read null and are skipped.
    for (i32 i = 0;; ++i)
    {
        const DravonLinkEvaluatorSet* set = EdgeSetOf(link);
        // The loop's only way to answer true. The size is read again on each turn, so evaluators
        // appended by a script are asked in the same pass.
        if (set == nullptr || i >= set->Evaluators.Size())
            return true;
        VCDravonWalkingLinkEvaluator* evaluator = set->Evaluators[i].Get();
        if (evaluator != nullptr && !evaluator->Evaluate(Walker.Get(), true))
            return false;
        // An evaluator may end the walker: nobody is left to walk.
        if (Walker.IsNull())
            return false;
    }
}

bool DravonNewMovementComponentEdgeEvaluator::IsClimbableFrom(const DravonWalkingNode& from) const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    for (const SafePointer<DravonItemEntity>& slot : scene->GetItemEntities())
    {
        const DravonItemEntity* item = slot.Get();
        const DravonItemEntityTemplate* itemTemplate =
            item != nullptr ? DravonItemEntityTemplate::Of(item->GetTemplate()) : nullptr;
        if (itemTemplate == nullptr || !itemTemplate->m_climbable)
            continue;
        const Vector& position = item->GetGlobalPosition();
        const float dx = position.x - EdgeNodeX(from);
        const float dz = position.z - EdgeNodeZ(from);
        // Squared distances are compared to avoid a square root. Offsets of 0.6 and 0.7 give 0.36
        // + 0.49 = 0.85 and pass; an item exactly 1 away does not.
        if (dx * dx + dz * dz < kEdgeClimbReach * kEdgeClimbReach)
            return true;
    }
    return false;
}

bool DravonNewMovementComponentEdgeEvaluator::KeepsAwayFromAvoided(const DravonWalkingLink& link)
{
    DravonGameEntity* avoided = AvoidedEntity.Get();
    // The set is only tested for presence here and its pointer not kept, because the cover query
    // below may invalidate it.
    if (avoided == nullptr || !EdgeKindClimbsOrDescends(link.Type) || EdgeSetOf(link) == nullptr)
        return true;
    if (avoided->IsInBothSidedCover())
        return true;
    // The cover query may have ended it, or the room.
    avoided = AvoidedEntity.Get();
    const DravonLinkEvaluatorSet* set = EdgeSetOf(link);
    const DravonRoomEntity* room = set != nullptr ? set->Room.Get() : nullptr;
    if (avoided == nullptr || room == nullptr)
        return true;

    const MeshEntity* body = avoided->GetCollidableChild();
    const Vector p = body != nullptr ? body->GetGlobalPosition() : avoided->GetGlobalPosition();
    Vector c;
    room->ComputeWorldBounds().GetCenter(c);

    if (const DravonScene* scene = GetRunningDravonScene())
    {
        const FloorArea* avoidedArea = scene->FindFloorAreaAt(Vector(p.x, p.y, p.z + kEdgeFloorLift, 1.0f));
        const FloorArea* roomArea = scene->FindFloorAreaAt(Vector(c.x, c.y, c.z, 1.0f));
        if (avoidedArea != nullptr && roomArea != nullptr)
        {
            // Levels 3 and 1 are 2 apart, so the link passes whatever the distance; levels 2 and 1
            // go on to the measurement. If either point lies in no area, the distance alone
            // decides.
            const i32 apart = avoidedArea->Level - roomArea->Level;
            if (apart > kEdgeSeparateLevels || apart < -kEdgeSeparateLevels)
                return true;
        }
    }
    const float dx = p.x - c.x;
    const float dz = p.z - c.z;
    // The limit itself passes: offsets 3 and 4 give 25, which is not below an AvoidDistance of 5
    // squared. With the default distance of 0 nothing is refused.
    return !(dx * dx + dz * dz < AvoidDistance * AvoidDistance);
}

// A non-null list takes precedence over the single tag. Callers pass half sizes as extents.
bool DravonNewMovementComponentEdgeEvaluator::ItemNearCarries(const Vector& centre, const Vector& extents,
                                                              const NameString& tag,
                                                              const DynarraySafe<NameString>* tags)
{
    NearEntitiesGatherer* gatherer = Gatherer();
    if (gatherer == nullptr)
        return false;
    gatherer->_InitWithinExtents(DRAVON_GROUP_ITEM, centre, extents.x, extents.y, extents.z);
    bool found = false;
    // The loop ends at the first match, so a true result cannot be overwritten by a later item.
    for (i32 i = 0; i < gatherer->GetEntitiesNumber() && !found; ++i)
    {
        const DravonGameEntity* item = DravonGameEntity::From(gatherer->GetEntity(i));
        if (item == nullptr)
            continue;
        found = tags != nullptr ? EdgeCarriesAny(*item, *tags) : item->HasTagName(tag);
    }
    // Reached on both outcomes, so the long-lived gatherer keeps no entities from this test.
    gatherer->Clear();
    return found;
}

float DravonNewMovementComponentEdgeEvaluator::ObstacleMultiplier(const DravonWalkingLink& link,
                                                                  const DravonWalkingNode& to) const
{
    const DravonSpecialNodeRecord* special = EdgeSpecialOf(to);
    if (special == nullptr)
        return 1.0f;
    const DravonMainParams& params = GetDravonMainParams();
    // A door link is priced by its door alone and returns here, so a crate or rubble type on the
    // same node adds nothing to it.
    if (link.Type == DRAVON_LINKKIND_DOORIN)
    {
        const DravonGameEntity* door = special->Door.Get();
        return door != nullptr ? EdgeDoorMultiplier(*door) : 1.0f;
    }
    switch (special->SpecialType)
    {
    case DRAVON_SPECIALNODETYPE_CRATE:
        return params.m_walkCrateCostMultiplier;
    case DRAVON_SPECIALNODETYPE_RUBBLE:
        return params.m_walkBlockingRubbleCostMultiplier;
    default:
        return 1.0f;
    }
}

NearEntitiesGatherer* DravonNewMovementComponentEdgeEvaluator::Gatherer()
{
    EntityManager& manager = GetEntityManager();
    if (!manager.IsInitialised())
        return nullptr;
    const EntityGrid& grid = manager.GetEntityGrid();
    // A gatherer stays bound to the grid it was built over. It is built on first use, and again if
    // the manager hands out a different grid, since the old one would go on reading the former
    // grid.
    if (m_gatherer == nullptr || m_gatherGrid != &grid)
    {
        m_gatherer = std::make_unique<NearEntitiesGatherer>(grid);
        m_gatherGrid = &grid;
    }
    return m_gatherer.get();
}
