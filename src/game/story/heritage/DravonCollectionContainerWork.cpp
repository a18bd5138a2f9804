// The collection container's work points: packing items into a carrier's
// box and unpacking it, burning an item for fuel and cancelling the burn,
// and reserving a point for a dweller to work at.
#include "game/story/heritage/DravonCollectionContainerComponent.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonDroppedItemBox.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"

namespace CollectionContainerWorkParts
{
constexpr const char* kReservedTag = "Reserved";

// Looks the item up without logging: an id the manager does not hold reads as
// kHeritageStateUnknown. GetHeritageState would print an error line and answer
// kHeritageStateDefault instead.
u32 StateOf(const NameString& id)
{
    const DravonHeritageItem* item = GetDravonHeritageManager().FindItem(id);
    return item != nullptr ? static_cast<u32>(item->m_state) : kHeritageStateUnknown;
}
} // namespace CollectionContainerWorkParts

void DravonCollectionContainerComponent::PackingComplete(DravonGameEntity* carrier)
{
    using namespace CollectionContainerWorkParts;
    const bool collection = GetContainerMode() == kContainerModeCollection;
    // Only the collection sends items on to evacuation; the other two modes send theirs to be
    // secured. In a collection, an item in evacuating prep leaves as evacuating, while one in
    // securing prep is passed over.
    const u32 packedState = collection ? kHeritageStateEvacuatingPrep : kHeritageStateSecuringPrep;
    const u32 carriedState = collection ? kHeritageStateEvacuating : kHeritageStateSecuring;
    DravonHeritageManager& manager = GetDravonHeritageManager();
    DynarraySafe<NameString> held;
    // RemoveHeritage shrinks m_heritages during the loop, so the loop walks a copy.
    held.Assign(m_heritages);
    for (const NameString& id : held)
    {
        // The manager's change comes before the removal. If the last item leaves and the on-empty
        // event is raised, that item already has its carrier and its new state.
        if (StateOf(id) != packedState)
            continue;
        // An item the manager refuses (no carrier to take it) stays here:
        // out of the list it would be in no container and with no one.
        if (manager.SetHeritageState(id, carriedState, carrier))
            RemoveHeritage(id);
    }
    CallScriptHook("Update");
}

void DravonCollectionContainerComponent::UnpackingComplete(DravonGameEntity* carrier)
{
    DravonHeritageManager& manager = GetDravonHeritageManager();
    DynarraySafe<NameString> carried;
    // With a null carrier the list stays empty and only the script hook runs.
    if (carrier != nullptr)
        manager.GetHeritagesCarriedBy(carrier, carried);
    const u32 deliveredState =
        GetContainerMode() == kContainerModeTruck ? kHeritageStateEvacuated : kHeritageStateSecure;
    // Neither delivered state takes a carrier, so null is passed, which also clears the item's
    // carrier. The ids were collected beforehand, so clearing carriers cannot disturb this loop.
    for (const NameString& id : carried)
    {
        // An item this container may not receive (one on its way to the
        // truck brought to a hiding place) stays with its carrier: listing
        // it here too would put it in two places.
        if (manager.SetHeritageState(id, deliveredState, nullptr))
            AddHeritage(id);
    }
    CallScriptHook("Update");
}

// The result points into m_heritages and holds only until the list changes; callers copy the id
// before they change anything.
const NameString* DravonCollectionContainerComponent::FindHeritageBeingPreparedForBurning() const
{
    for (const NameString& held : m_heritages)
    {
        if (CollectionContainerWorkParts::StateOf(held) == kHeritageStateBurningPrep)
            return &held;
    }
    return nullptr;
}

void DravonCollectionContainerComponent::CancelBurning()
{
    const NameString* burning = FindHeritageBeingPreparedForBurning();
    if (burning == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[Heritage] DravonCollectionContainerComponent %s could not cancel burning - "
            "no item in state HERITAGE_STATE_BURNING_PREP",
            GetHostName());
        return;
    }
    const NameString id = *burning;
    // The item never left the list, so only its state goes back. An accepted change runs the usual
    // handling, so the secure event and the achievement check come again for an item with an
    // entry.
    GetDravonHeritageManager().SetHeritageState(id, kHeritageStateSecure);
}

void DravonCollectionContainerComponent::FinishBurning(const NameString& fuelItem, float x, float y,
                                                       Entity* frame)
{
    const NameString* burning = FindHeritageBeingPreparedForBurning();
    if (burning == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[Heritage] DravonCollectionContainerComponent %s could not finish burning - "
            "no item in state HERITAGE_STATE_BURNING_PREP",
            GetHostName());
        return;
    }
    // The list changes below: keep the id itself.
    const NameString id = *burning;
    DravonHeritageManager& manager = GetDravonHeritageManager();
    // Leaving the list comes first, so an on-empty event raised here precedes the item's burn
    // events.
    RemoveHeritage(id);
    manager.SetHeritageState(id, kHeritageStateBurnt);
    const DravonHeritageEntry* entry = manager.GetHeritageEntry(id);
    if (entry == nullptr)
        return;
    Entity* place = frame != nullptr ? frame : static_cast<Entity*>(GetHostEntity());
    Vector dropPlace(x, y, 0.0f, 1.0f);
    if (place != nullptr)
    {
        const Matrix& m = place->GetGlobalLocationMatrix();
        // Rows 0 and 1 of the matrix are the frame's x and y axes and row 3 is its position; the
        // local z is 0, so row 2 drops out. An unrotated, unscaled frame at (10, 5, 2) with x = 1
        // and y = -2 gives (11, 3, 2). With neither frame nor host, x and y are taken as world
        // coordinates.
        dropPlace = Vector(m[3].x + m[0].x * x + m[1].x * y, m[3].y + m[0].y * x + m[1].y * y,
                           m[3].z + m[0].z * x + m[1].z * y, 1.0f);
    }
    DravonItemEntity* box = GetOrCreateDroppedBox(dropPlace);
    if (box == nullptr)
        return;
    box->SetSavableFlag(true);
    // The box is fetched or made before this test, so an entry with no fuel still leaves a box,
    // with nothing added to it.
    if (entry->m_fuelCount > 0)
        box->AddItems(fuelItem, entry->m_fuelCount);
}

DravonItemEntity* DravonCollectionContainerComponent::GetOrCreateDroppedBox(const Vector& dropPlace)
{
    // A box that still exists is reused wherever it stands, and dropPlace is then ignored: fuel
    // from a second burning joins the first.
    if (DravonItemEntity* existing = m_droppedBox.Get())
        return existing;
    Matrix location = Matrix::ONE;
    // Only the position is filled in, so the box does not take on the frame's rotation.
    location[3] = dropPlace;
    DravonItemEntity* box = CreateDroppedItemBox(location);
    if (box == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[Heritage] DravonCollectionContainerComponent %s could not make a box",
                                       GetHostName());
        return nullptr;
    }
    m_droppedBox = box;
    return box;
}

VCDravonItemAction*
DravonCollectionContainerComponent::ReserveActionPoint(const Dynarray<DravonItemEntity*>& points,
                                                       const NameString& actionTag)
{
    using namespace CollectionContainerWorkParts;
    const NameString reserved(kReservedTag);
    Dynarray<DravonItemEntity*> free;
    for (DravonItemEntity* point : points)
    {
        if (point != nullptr && !point->HasTagName(reserved))
            free.Add(point);
    }
    if (free.IsEmpty())
    {
        // The host is not tagged, so this fallback can hand the same action to several dwellers.
        const DravonItemEntity* host = DravonItemEntity::From(static_cast<Entity*>(GetHostEntity()));
        return host != nullptr ? host->GetActionWithTag(actionTag) : nullptr;
    }
    // The remainder keeps the index inside the list: with 3 free points a draw of 7 picks index 1.
    // The list is not empty here, so there is no division by zero.
    DravonItemEntity* picked = free[static_cast<i32>(RandomMWC() % static_cast<u32>(free.Size()))];
    // The tag keeps later calls from picking this point; nothing in this method takes it off
    // again.
    picked->AddTag(reserved);
    return picked->GetActionWithTag(actionTag);
}
