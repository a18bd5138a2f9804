#pragma once
#include "core/names/NameString.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonItemElementConfig;
class DravonItemElementCraftingRecipe;
struct DravonCanUseItemQuery;
struct DravonCraftRequest;
struct DravonRemoteCraftingReport;

// DRAVON_EVENT_GETCRAFTERPROPERTIES (168): whether products may be moved out
// of the crafter's store, and the look of its crafting panel. Sent with
// false and the empty name.
struct DravonCrafterPropertiesQuery
{
    bool ItemMovingEnabled = false;
    NameString CraftingUIPreset;
};

// A crafter's settings (class version 2: CraftingCompleteTag).
class DravonCraftingComponentConfig
    : public RTTIReflected<DravonCraftingComponentConfig, DravonCraftingBaseComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCraftingComponentConfig";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonCraftingComponentConfig>& builder);

    // Values of m_crafterDisabledSeason ("NEVER", "WINTER", "SUMMER"): the
    // season in which the equipment cannot be used.
    static constexpr u32 kDisabledNever = 0;
    static constexpr u32 kDisabledInWinter = 1;
    static constexpr u32 kDisabledInSummer = 2;

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonCraftingComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Handed to the script's "SetupCrafter" when the component is added.
    bool m_triggerable = false;
    // Busy while a construction site it started is unfinished.
    bool m_blockedByRemoteCrafting = false;
    // Unusable while finished products wait in its store.
    bool m_blockedByStoredItems = true;
    // Products may be moved out of the store (told to the panel).
    bool m_itemMovingEnabled = false;
    NameString m_craftingUIPreset;
    u32 m_crafterDisabledSeason = kDisabledNever;
    // Carried by the equipment while products wait in its store; empty:
    // none.
    NameString m_craftingCompleteTag;
};

// A crafter: a workbench, a stove, a still. Its recipes are those of the
// item configuration whose CrafterDevice is one of its entity's tags (not
// Upgrade definitions; in the second story episode neither the radio nor,
// before the episode's climax, the broadcasting radio). A dweller sent to
// it opens the "Crafting" panel; the panel's choice (DRAVON_EVENT_CRAFT)
// starts an order: its ingredients are blocked, the user phase runs once
// per item, or once for all with a device phase, and the products go by
// the item's DeploymentMode:
//  - Inventory: into the shelter's global inventory, as they are made;
//  - Collect, Consume: into the store CraftedItems (one crafter consumable
//    registry entry per piece), taken out later (DRAVON_EVENT_TAKECRAFTEDITEMS:
//    Collect moves everything to the global inventory, Consume lets the
//    taker eat one piece);
//  - Shelter: the placement mode places the new equipment and a
//    construction site builds it (StartRemoteConstruction);
//  - ShelterDefence, Build station: a construction site at the defence spot
//    or build station;
//  - Other: nothing is delivered.
// The operator's craftsman skills (DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM)
// scale the ingredients or the products.
//
// Beside the base's script methods it calls "SetupCrafter" (Triggerable),
// "OnItemCountUpdated" and "OnItemCountTotalUpdated" (one number each).
// ItemsToCraft, TotalItemsToCraft, RemoteConstructionSiteCount and the
// store go into saved games; the registry is rebuilt from the store after
// loading. Main thread only.
class DravonCraftingComponent : public RTTIReflected<DravonCraftingComponent, DravonCraftingBaseComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCraftingComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonCraftingComponent>& builder);

    // The reason DRAVON_EVENT_CAN_USE_ITEM gives for a crafter out of season.
    static constexpr u32 kOutOfSeasonReason = 1;
    // The panel the crafter opens.
    static constexpr const char* kCraftingPanelName = "Crafting";

    // `config` may be null (the default settings); `className` is a derived
    // class's own name (null: this class).
    explicit DravonCraftingComponent(DravonCraftingComponentConfig* config, const char* className = nullptr);

    // The base's (subscription and BuildRecipeList), then "SetupCrafter".
    void OnAddToHost(DravonComponentHost& host) override;
    // Every registry entry of this crafter goes, then the common
    // unsubscription.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    // The script's progress display, the stored products' count and
    // registry entries; an open panel's state (ChoosingRecipe) becomes Idle.
    void OnPostDeserialize(u32 mode) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // Idle: opens the panel (ChoosingRecipe) unless the day is over or the
    // panel already shows; UserCrafting and Interrupted as the base; any
    // other state only takes the operator.
    void BeginOrContinueCrafting(DravonContinueCraftingRequest& request) override;
    // Uses up the share of the blocked items of the pieces already made,
    // then the base's cancel; the order ends.
    void CancelCrafting(DravonInventoryContainer* returnTo) override;
    // One item of the user phase, or the device phase's whole order.
    void FinishCrafting() override;
    // As the base, the user phase covering every item left in the order.
    void SkipTime(const SkipTimeInfo& skip) override;
    // As the base; a finished run's DeviceProgress goes back to -1 first.
    void UpdateDevice(float seconds) override;
    // Delivers `count` pieces by the crafted item's DeploymentMode.
    void AddCraftedItems(u32 count) override;
    void BuildRecipeList() override;

    // The panel's choice or the placement mode's report.
    virtual void Craft(DravonCraftRequest& request);
    // A construction site this crafter started reports back.
    virtual void OnRemoteCraftingCompleted(const DravonRemoteCraftingReport& report);

    // Hands the order to the construction site request.Target (a placed
    // shelter item or a defence spot): its ingredients, times and item; the
    // operator is sent to work there. False, with nothing done, without a
    // live target or recipe.
    bool StartRemoteConstruction(DravonCraftRequest& request);
    // The same for the build station request.Target, which gets a
    // construction component when it has none; the operator works at the
    // station's action.
    bool StartBuildStationConstruction(DravonCraftRequest& request);
    // Moves the ingredients of request.Count items from request.Source into
    // `into`: each ingredient's Count scaled by the operator's cost
    // multiplier (rounded up), times the order over the recipe's result
    // count (scaled by the operator's result multiplier), rounded up but for
    // a tolerance of 0.0005.
    void BlockIngredients(const DravonCraftRequest& request, DravonInventoryContainer& into);

    // Takes the store's products for `taker` (DRAVON_EVENT_TAKECRAFTEDITEMS).
    void TakeCraftedItems(DravonGameEntity* taker);
    // Removes every product whose definition carries all of `tags`.
    void DestroyCraftedItems(const DynarraySafe<NameString>& tags);
    // The season rule: false, with the reason, out of season.
    void AnswerCanUse(DravonCanUseItemQuery& query) const;

    u32 GetItemsToCraft() const { return m_itemsToCraft; }
    u32 GetTotalItemsToCraft() const { return m_totalItemsToCraft; }
    u32 GetRemoteConstructionSiteCount() const { return m_remoteConstructionSiteCount; }
    DravonInventoryContainer& GetCraftedItems() { return m_craftedItems; }
    const DravonInventoryContainer& GetCraftedItems() const { return m_craftedItems; }
    bool IsBlockedByRemoteCrafting() const { return m_blockedByRemoteCrafting; }

protected:
    // The configuration, or the defaults without one.
    const DravonCraftingComponentConfig& Settings() const;
    // Starts an ordinary run of the request (ingredients blocked, times,
    // teaching, counts reported).
    void BeginCrafting(const DravonCraftRequest& request);
    // "OnItemCountUpdated" / "OnItemCountTotalUpdated" for the running order.
    void ReportItemCounts();
    // Calls the script method with one number.
    void CallCountScript(const char* method, float value);
    // The one-shot flag the take-crafted-items action's counter reads when
    // the equipment's tags change during a cancel.
    void RemoveAdultCraftingTag();

    // Reflected state (the saved-game keys in the class record).
    u32 m_itemsToCraft = 0;
    u32 m_totalItemsToCraft = 0;
    u32 m_remoteConstructionSiteCount = 0;
    DravonInventoryContainer m_craftedItems;

    // Copies of the configuration's, taken at creation; an upgrade forces
    // m_blockedByRemoteCrafting on.
    bool m_blockedByRemoteCrafting = false;
    bool m_itemMovingEnabled = false;
};

