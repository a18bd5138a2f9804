// Where a defence can be built: the crafting and UI questions over the open
// defence slots.
#include "game/items/equipment/DravonShelterDefenceComponent.h"

#include "core/weak/SafePointer.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/shelter/DravonScene.h"

#include <cstring>

namespace ShelterDefenceSlotQueriesParts
{
struct MatchingSlot
{
    SafePointer<DravonGameEntity> Host;
    bool LastDefense = false;
};

// The open slots for `item`, in list order, taken before any path search
// runs: a search asks the links' scripts, which must not change the list
// being walked. The hosts are weak, so a slot that dies meanwhile reads
// null.
void CollectMatchingOpenSlots(const DravonItemElementConfig& item, DynarraySafe<MatchingSlot>& slots)
{
    if (item.m_shelterItemName.IsEmpty())
        return;
    for (DravonShelterDefenceComponent* slot : DravonShelterDefenceComponent::GetOpenDefenceSlots())
    {
        DravonGameEntity* host = slot->GetHostEntity();
        if (host == nullptr || !(DravonShelterDefenceTemplateNameOf(*host) == item.m_shelterItemName))
            continue;
        const auto* config = static_cast<const DravonShelterDefenceComponentConfig*>(slot->GetConfig());
        MatchingSlot matching;
        matching.Host = SafePointer<DravonGameEntity>(host);
        matching.LastDefense = config != nullptr && config->m_lastDefense;
        slots.Add(matching);
    }
}

// Whether `dweller` can walk from where he stands to `slot` over the
// running scene's walking graph, by the rules of a dweller's walk with the
// links' script evaluators asked.
bool CanWalkTo(DravonGameEntity& dweller, const DravonGameEntity& slot)
{
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return false;
    DravonNewMovementComponentEdgeEvaluator rules;
    rules.Walker = SafePointer<DravonGameEntity>(&dweller);
    rules.UseScriptEvaluators = true;
    Dynarray<DravonRoutePoint> route;
    return DravonPathSearch::FindPath(*world, dweller.GetGlobalPosition(), slot.GetGlobalPosition(), route, 0,
                                      -1.0f, false, false, &rules, -1, nullptr, false);
}

i32 CountMatchingOpenSlots(const DravonItemElementConfig& item)
{
    DynarraySafe<MatchingSlot> slots;
    CollectMatchingOpenSlots(item, slots);
    return slots.Size();
}
} // namespace ShelterDefenceSlotQueriesParts

i32 DravonShelterDefenceComponent::CountOpenSlots(const DravonItemElementConfig& item)
{
    return ShelterDefenceSlotQueriesParts::CountMatchingOpenSlots(item);
}

i32 DravonShelterDefenceComponent::CountReachableSlots(const DravonItemElementConfig& item,
                                                       DravonGameEntity* dweller, bool& noUsableSlot)
{
    using namespace ShelterDefenceSlotQueriesParts;
    noUsableSlot = true;
    DynarraySafe<MatchingSlot> slots;
    CollectMatchingOpenSlots(item, slots);
    const SafePointer<DravonGameEntity> walker(dweller);
    i32 reachable = 0;
    for (const MatchingSlot& slot : slots)
    {
        // The last line of defence is built only once every other defence
        // is: while another is unfinished, nothing is offered.
        if (slot.LastDefense && GetUnfinishedDefences().Size() > 1)
        {
            noUsableSlot = false;
            return 0;
        }
        DravonGameEntity* host = slot.Host.Get();
        if (host != nullptr && walker.Get() != nullptr && CanWalkTo(*walker.Get(), *host))
            ++reachable;
    }
    if (reachable > 0)
        noUsableSlot = false;
    return reachable;
}

DravonGameEntity* DravonShelterDefenceComponent::FindSlotForItem(const DravonItemElementConfig& item,
                                                                 DravonGameEntity* dweller)
{
    using namespace ShelterDefenceSlotQueriesParts;
    DynarraySafe<MatchingSlot> slots;
    CollectMatchingOpenSlots(item, slots);
    const SafePointer<DravonGameEntity> walker(dweller);
    SafePointer<DravonGameEntity> best;
    for (const MatchingSlot& slot : slots)
    {
        DravonGameEntity* host = slot.Host.Get();
        if (host == nullptr || walker.Get() == nullptr)
            continue;
        // Only a strictly smaller name replaces the best: among equal names
        // the earliest slot stays.
        const DravonGameEntity* chosen = best.Get();
        if (chosen != nullptr && std::strcmp(host->GetName().c_str(), chosen->GetName().c_str()) >= 0)
            continue;
        if (CanWalkTo(*walker.Get(), *host))
            best = SafePointer<DravonGameEntity>(host);
    }
    return best.Get();
}
