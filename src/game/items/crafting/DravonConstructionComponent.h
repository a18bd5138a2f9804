#pragma once
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonItemElementConfig;
struct DravonConstructionInit;

// A construction site's settings: none. Makes a DravonConstructionComponent.
class DravonConstructionComponentConfig
    : public RTTIReflected<DravonConstructionComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonConstructionComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonConstructionComponentConfig>&) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32 variant) override;
};

// A construction site: a piece of equipment that is built where it will
// stand. A crafter (or the site's own auto-construction) hands it an order
// (DRAVON_EVENT_INITCONSTRUCTION with a DravonConstructionInit); dwellers
// then work on it through the crafting state machine of the base, and when
// the run completes the site becomes what its order's item definition
// names, by that definition's DeploymentMode:
//  - Shelter and Upgrade: the equipment of ShelterItemName is created where
//    the site stands, and the site removes itself; the scene's script hears
//    "NewShelterItemBuilt" with the new entity (nil when it could not be
//    made);
//  - ShelterDefence and Build station: the site stays (it is the defence
//    spot or the build station) and tells its own entity through the
//    BEGIN/COMPLETE/CANCEL host events of its kind; a build-station site
//    also completes at every end of day or night, worked on or not.
// The crafter that started the order hears DRAVON_EVENT_REMOTECRAFTINGCOMPLETED
// (a DravonRemoteCraftingReport) when the site completes or is cancelled;
// it is remembered by GUID too, so a loaded site finds it again.
//
// Initialized and CrafterGUID go into saved games with the base's state.
// Main thread only.
class DravonConstructionComponent : public RTTIReflected<DravonConstructionComponent, DravonCraftingBaseComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonConstructionComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonConstructionComponent>& builder);

    // The tag a site with an order carries, so that its context menu stays
    // active while nobody works on it.
    static constexpr const char* kForceActiveContextMenuTag = "ForceActiveContextMenu";
    // The achievement of the bed that gives every dweller one.
    static constexpr const char* kBedsForAllAchievement = "BEDS_FOR_ALL_DWELLERS";
    // The item whose completion asks for that achievement.
    static constexpr const char* kBedItemName = "Bed";
    // The scene's script method told of each completed shelter item.
    static constexpr const char* kNewShelterItemBuiltMethod = "NewShelterItemBuilt";

    // `config` may be null (a build station gets a site without one).
    explicit DravonConstructionComponent(DravonComponentConfig* config = nullptr);

    // Besides the base's events: the order hand-over (175), the crafter
    // found again by GUID after the scene's set-up (49), the end of a day
    // or night (88) and whether the site has an order (155).
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // Takes the order: times, item and ingredients (moved out of the
    // order's container), the crafter, the tag kForceActiveContextMenuTag,
    // and the begin event of a defence spot or build station. State and
    // Progress stay as they are.
    void InitConstruction(DravonConstructionInit& init);

    // The base's cancel (ingredients back into `returnTo`), then the
    // crafter hears of the failure, the order ends and the site reacts by
    // its kind: a defence spot or build station keeps the site and raises
    // its cancel event; any other site removes itself. The operator is
    // told to stop.
    void CancelCrafting(DravonInventoryContainer* returnTo) override;
    // The base's completion, the crafter hears of the success, the result is
    // built (AddCraftedItems 1) and the site is idle again at once (no
    // cleanup pass); its context menu is rebuilt, the operator is told to
    // stop and the order ends.
    void FinishCrafting() override;
    // Builds the result by the definition's DeploymentMode (see the class
    // comment), uses the blocked ingredients up, and asks for
    // kBedsForAllAchievement when the item is kBedItemName and the shelter
    // now has a bed for each dweller. `count` is not used.
    void AddCraftedItems(u32 count) override;

    bool IsInitialized() const { return m_initialized; }
    const SimpleGUID& GetCrafterGUID() const { return m_crafterGUID; }
    DravonGameEntity* GetCrafter() const;

private:
    // The definition of the order's item, or null (no order, or an index
    // that names none any more).
    const DravonItemElementConfig* FindSiteDefinition() const;
    // The DeploymentMode of the order's item; Other when it has none.
    u32 GetSiteDeploymentMode() const;
    // DRAVON_EVENT_REMOTECRAFTINGCOMPLETED to the crafter, when it still
    // exists.
    void ReportToCrafter(bool success);
    // The own entity hears `eventId` (no payload).
    void SendToOwnEntity(i32 eventId);
    // The equipment of `shelterItemName` where the site stands, added to the
    // scene and kept in saved games; null when it cannot be made or is no
    // game entity (then it is deleted again).
    DravonGameEntity* BuildShelterItem(const NameString& shelterItemName);
    // The scene's script hears kNewShelterItemBuiltMethod with `built`
    // (nil for null).
    static void TellSceneOfNewItem(DravonGameEntity* built);

    SimpleGUID m_crafterGUID;
    bool m_initialized = false;
    // Not saved: found again by GUID after loading.
    SafePointer<DravonGameEntity> m_crafter;
};
