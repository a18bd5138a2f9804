/*
 * Declares which keys an item entity stores, sets the entity up and tears it down, and leads from
 * an entity to its template, definition and inventory. RegisterRTTI asks RegisterKeys for the
 * current class version; a lower version gives the shorter key list of an older writer, in the
 * same order. The constructor joins the item group and the destructor takes the entity out of the
 * running scene. The definition lookup goes through the template's full name and answers null when
 * there is no template.
 */
#include "game/items/DravonItemEntity.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

static const RTTIRegistration<DravonItemEntity> s_itemEntityRegistration;

namespace
{
// An editor hint: the game writes this property itself; level designers
// leave it alone.
constexpr u32 kItemEntityMaintainedByTheGame = 0x2;

// The position is the job's number, so the order must match the NightJob enum: index 3 is
// "WeaponGuard", as kNightJobWeaponGuard is 3.
const char* const kNightJobNames[] = {"Sleep", "SleepInBed", "Guard", "WeaponGuard", "Scavenge", "None"};

// Adds the keys a writer of one class version stored: a key newer than that
// version is left out, and each key remembers the version it came with.
template <class T> class ItemEntityKeys
{
public:
    ItemEntityKeys(RTTIClassBuilder<T>& builder, u32 version) : m_builder(builder), m_version(version) {}

    template <class M> void Key(const char* name, M T::*member, u32 flags = 0, u32 sinceVersion = 0)
    {
        // With version 4, "ReqTag" (since 4) is added and "ReqEventName" (since 5) is skipped.
        if (sinceVersion > m_version)
            return;
        RTTIPropertyHandle handle = m_builder.Add(name, member, flags);
        if (sinceVersion > 0)
            handle.SinceVersion(sinceVersion);
    }

private:
    RTTIClassBuilder<T>& m_builder;
    u32 m_version;
};
} // namespace

void DravonItemEntity::RegisterRTTI(RTTIClassBuilder<DravonItemEntity>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonItemEntity::RegisterKeys(RTTIClassBuilder<DravonItemEntity>& builder, u32 version)
{
    using T = DravonItemEntity;
    constexpr u32 game = kItemEntityMaintainedByTheGame;
    ItemEntityKeys<T> keys(builder, version);
    keys.Key("Equipment", &T::m_equipment);
    keys.Key("EquipmentContainer", &T::m_equipmentContainer, game);
    keys.Key("Parameters", &T::m_parameters);
    keys.Key("ParametersOnDayBegin", &T::m_parametersOnDayBegin);
    keys.Key("Story string", &T::m_storyString);
    // Later keys stand among the older ones, not at the end, so position says nothing about age;
    // the last argument does. The 0 before it means no editor flag.
    keys.Key("Story image", &T::m_storyImage, 0, 3);
    keys.Key("Story heritage ID", &T::m_storyHeritageId, 0, 6);
    keys.Key("Story heritage Title", &T::m_storyHeritageTitle, 0, 6);
    keys.Key("Story heritage takable event", &T::m_storyHeritageTakableEvent, 0, 6);
    keys.Key("AlternateStoryItemIcon", &T::m_alternateStoryItemIcon, 0, 3);
    keys.Key("MaxUseCount", &T::m_maxUseCount, 0, 3);
    keys.Key("ReqTag", &T::m_reqTag, 0, 4);
    keys.Key("AddTagAfterUse", &T::m_addTagAfterUse, 0, 4);
    keys.Key("ReqEventName", &T::m_reqEventName, 0, 5);
    keys.Key("ReqEventGroup", &T::m_reqEventGroup, 0, 5);
    keys.Key("DisabledEventName", &T::m_disabledEventName, 0, 6);
    keys.Key("DisabledEventGroup", &T::m_disabledEventGroup, 0, 6);
    keys.Key("DaysAfterReqEvent", &T::m_daysAfterReqEvent, 0, 5);
    keys.Key("EventOnUseName", &T::m_eventOnUseName, 0, 5);
    keys.Key("EventOnUseGroup", &T::m_eventOnUseGroup, 0, 5);
    keys.Key("UseCount", &T::m_useCount, game, 3);
    keys.Key("Story Treasure Entities", &T::m_storyTreasureEntities);
    keys.Key("ConsumptionMarkers", &T::m_consumptionMarkers, game);
    keys.Key("Fuel", &T::m_fuel, game);
    keys.Key("MaxFuel", &T::m_maxFuel, game);
    keys.Key("MaxReservations", &T::m_maxReservations);
    keys.Key("Activated Items", &T::m_activatedItems, game);
    keys.Key("LockedStates", &T::m_lockedStates, game);
    keys.Key("Excluded items", &T::m_excludedItems, game);
    keys.Key("ParameterModifiers", &T::m_parameterModifiers, game);
    keys.Key("TurnedOn", &T::m_turnedOn);
    keys.Key("NearestActionIconMode", &T::m_nearestActionIconMode, game);
    // Bound to the stored copies, not the live lists, so equipping something does not change what
    // these two keys hold.
    keys.Key("EquippedItems", &T::m_equippedItemsStored, game);
    keys.Key("EquippedTools", &T::m_equippedToolsStored, game);
    keys.Key("ActionsProgressArray", &T::m_actionsProgress, game);
    keys.Key("Story string Raw", &T::m_storyStringRaw, game, 2);
}

const char* DravonItemEntity::NightJobName(i32 job)
{
    const i32 count = static_cast<i32>(sizeof(kNightJobNames) / sizeof(kNightJobNames[0]));
    // Six names: job 5 gives "None", while -1 and 6 give null, which callers must expect.
    return job >= 0 && job < count ? kNightJobNames[job] : nullptr;
}

DravonItemEntity::DravonItemEntity()
{
    // Or-ing the bit in keeps the groups the entity already has.
    SetGroup(GetGroup() | DRAVON_GROUP_ITEM);
    m_equipmentContainer.SetOwner(this);
}

DravonItemEntity::~DravonItemEntity()
{
    // The icons follow the item with no hold on it and would stay where it
    // stood: they go with it.
    CloseContextMenu();
    // An entity may be destroyed with no scene running; then there are no scene lists to leave.
    if (DravonScene* scene = GetRunningDravonScene())
    {
        scene->RemoveItemEntity(this);
        scene->RemoveItemComfort(this);
    }
    // The actions go last, once the icons standing for them are closed and the scene no longer
    // lists the item.
    m_itemActions.Free();
}

DravonItemEntity* DravonItemEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    // static_cast checks nothing itself, so the class test above is what makes it valid; derived
    // kinds pass too.
    return static_cast<DravonItemEntity*>(entity);
}

const DravonItemEntity* DravonItemEntity::From(const Entity* entity)
{
    // Casting const away only reuses the other overload, which just reads the class; the result is
    // const again.
    return From(const_cast<Entity*>(entity));
}

DravonItemEntityTemplate* DravonItemEntity::GetItemTemplate() const
{
    return DravonItemEntityTemplate::Of(GetTemplate());
}

DravonItemElementConfig* DravonItemEntity::GetShelterItemDefinition() const
{
    const EntityTemplate* entityTemplate = GetTemplate();
    if (entityTemplate == nullptr)
        return nullptr;
    // The full name: the folders below the template directory's root and
    // the template's name, "Shelter/Bed".
    char fullName[260];
    entityTemplate->GetFullName(fullName, sizeof(fullName), false);
    // The link is by name alone: a template renamed or moved to another folder loses its
    // definition until "ShelterItemName" follows.
    return GetDravonItemConfig().GetShelterItemConfigWithName(NameString(fullName));
}

DravonInventoryContainer& DravonItemEntity::GetInventoryContainer()
{
    // At home all dwellers get the same container, so a change made through one is seen by the
    // others. The answer depends on the current mode: a reference taken in the shelter is the
    // wrong inventory for that dweller once scavenging starts.
    if (IsInGroups(DRAVON_GROUP_DWELLER) && !GetDravonGameDelegate().IsScavenge())
        return GetDravonGlobalState().GetGlobalInventory();
    return m_equipmentContainer;
}
