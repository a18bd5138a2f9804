#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonScene.h"

#include <cmath>

// The go-to's path search: the edge evaluator filled from the request, the
// "Key" held for the search, and the searches of dwellers and of the
// other characters.

namespace
{
// DoorMode bit 9: locked doors may be unlocked on the way.
constexpr u32 kGoToUnlockDoorsBit = 0x200;
constexpr const char* kGoToKeyTag = "Key";
constexpr const char* kGoToPathTooLongSpeech = "StateSpeeches/PathFinding/PathToLong";

struct GoToSearch
{
    const Dravon& World;
    const DravonMoveRequest& Request;
    u32 IgnoreMask;
    DravonNewMovementComponentEdgeEvaluator& Evaluator;
    Dynarray<DravonRoutePoint>& Route;

    bool Find(const Vector& from, const Vector& to, float* cost)
    {
        return DravonPathSearch::FindPath(World, from, to, Route, IgnoreMask, Request.MaskCostMultiplier,
                                          true, Request.OnlySimpleLinks, &Evaluator, Request.DestinationNode,
                                          cost, false);
    }
    bool FindWith(bool knownAreasOnly, bool useLinkEvaluators, const Vector& from, const Vector& to,
                  float* cost)
    {
        Evaluator.RevealedAreasOnly = knownAreasOnly;
        Evaluator.UseScriptEvaluators = useLinkEvaluators;
        return Find(from, to, cost);
    }
};

bool GoToActionCarries(const VCDravonItemAction* action, const char* tag)
{
    return action != nullptr && action->HasTag(tag);
}

// A dweller keeps to what it knows when it can: first through seen or lit
// areas over links whose scripts let it pass, then anywhere. While
// scavenging without that preference (an entrance excepted), and for the
// gamepad, one search anywhere whose cost counts.
bool GoToSearchDweller(GoToSearch& search, const Vector& from, const Vector& to, float& cost)
{
    const DravonMoveRequest& request = search.Request;
    const bool scavenging = GetDravonGameDelegate().IsScavenge();
    const bool entrance = GoToActionCarries(request.TargetItemAction, "UseEntrance");
    if ((!GetDravonMainParams().m_preferKnownPath && scavenging && !entrance) || request.GamepadRequest)
        return search.FindWith(false, false, from, to, &cost);

    const DravonScene* scene = GetRunningDravonScene();
    const FloorArea* area =
        scene != nullptr ? scene->FindFloorAreaAt(Vector(to.x, 0.0f, to.z, 1.0f)) : nullptr;
    if (area == nullptr || area->Seen || area->Lit)
    {
        if (search.FindWith(true, true, from, to, nullptr))
            return true;
        search.Route.Clear();
    }
    return search.FindWith(false, false, from, to, nullptr);
}

// While scavenging, a dweller refuses a path far longer than the way as the
// crow flies, and says so.
bool GoToRefusesOverlongPath(DravonGameEntity& dweller, const GoToSearch& search, const Vector& from,
                             const Vector& to, float cost)
{
    if (!GetDravonGameDelegate().IsScavenge() || search.Route.IsEmpty() ||
        GoToActionCarries(search.Request.TargetItemAction, "UseEntrance"))
        return false;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float straight = std::sqrt(dx * dx + dz * dz);
    const float length = search.Route[0].RemainingLength;
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "DWELLERPATH ABlength: %f cost: %f length: %f",
                              static_cast<double>(straight), static_cast<double>(cost),
                              static_cast<double>(length));
    const DravonMainParams& params = GetDravonMainParams();
    if (!(length > params.m_minDwellerPathToUseMultiplier &&
          cost > straight * params.m_maxDwellerPathMultiplier))
        return false;
    dweller.Speak(NameString(kGoToPathTooLongSpeech), nullptr);
    return true;
}
} // namespace

bool DravonNewMovementComponent::SearchGoToRoute(const DravonMoveRequest& request, const Vector& start)
{
    DravonGameEntity* entity = GetEntity();
    DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (entity == nullptr || world == nullptr)
        return false;

    DravonNewMovementComponentEdgeEvaluator evaluator;
    if (!request.CostTagA.IsEmpty())
    {
        evaluator.CostTagA = request.CostTagA;
        evaluator.CostTagAMultiplier = request.CostTagAMultiplier;
    }
    if (!request.CostTagB.IsEmpty())
    {
        evaluator.CostTagB = request.CostTagB;
        evaluator.CostTagBMultiplier = request.CostTagBMultiplier;
    }
    evaluator.ForbiddenTags.Assign(request.IgnoreNodeTags.names);
    evaluator.Walker = entity;
    if (request.AvoidDangerModules && scene->GetDwellerCount() > 0)
    {
        evaluator.AvoidedEntity = scene->GetDweller(0);
        evaluator.AvoidDistance = request.DangerModuleDistance;
    }
    evaluator.IgnoreScriptEvaluators = m_ignoreDoors;

    // Locked doors count as passable for a character that may unlock them:
    // it holds the key for the search only.
    const NameString key(kGoToKeyTag);
    const bool lendKey = (request.DoorMode & kGoToUnlockDoorsBit) != 0 && !entity->HasTagName(key);
    if (lendKey)
        entity->AddTag(key);

    GoToSearch search{*world, request, request.IgnoreMask | static_cast<u32>(m_addIgnoreMask), evaluator,
                      m_route};
    const Vector& destination = request.DestinationTransform[3];
    bool found = false;
    if (entity->IsInGroups(DRAVON_GROUP_DWELLER))
    {
        float cost = 0.0f;
        found = GoToSearchDweller(search, start, destination, cost);
        if (found && GoToRefusesOverlongPath(*entity, search, start, destination, cost))
        {
            m_route.Clear();
            found = false;
        }
    }
    else
    {
        evaluator.UseScriptEvaluators = true;
        // A character that must be able to come back looks for the way back
        // first; without one it does not set out.
        found = !request.CheckReverseFirst || search.Find(destination, start, nullptr);
        if (found)
        {
            m_route.Clear();
            found = search.Find(start, destination, nullptr);
        }
    }

    // Read through the evaluator's weak reference: a script asked during the
    // search may have ended the character.
    DravonGameEntity* walker = evaluator.Walker.Get();
    if (lendKey && walker != nullptr)
        walker->RemoveTag(key);
    if (!found)
        m_route.Clear();
    return found;
}
