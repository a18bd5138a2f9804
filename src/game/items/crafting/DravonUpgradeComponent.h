#pragma once
#include "core/names/NameString.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// An upgrade's settings: a crafter's, and the Name of the item definition
// the equipment upgrades into (its DeploymentMode Upgrade, its
// IncompleteShelterItemName the template of the construction site, its
// ShelterItemName that of the upgraded equipment).
class DravonUpgradeComponentConfig : public RTTIReflected<DravonUpgradeComponentConfig, DravonCraftingComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonUpgradeComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonUpgradeComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonUpgradeComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    NameString m_upgradedItemName;
};

// Upgrades the equipment it sits on. A dweller sent to it
// (DRAVON_EVENT_BEGINORCONTINUEUPGRADING) opens the crafting panel with the
// recipes of the definition UpgradedItemName whose CrafterDevice is a tag
// of the equipment; the panel's choice hides the equipment and sets a
// construction site of the upgrade where it stands, which takes the order.
// When the site reports back, the hidden equipment goes: a completed site
// has built the upgraded equipment in its place; a cancelled one leaves a
// fresh copy of the old equipment, made from the same template.
//
// The crafter's store and its events (151, 162, 163, 165, 166, 167) are not
// used, and it is always busy while its site is unfinished. Only the
// crafting base's state goes into saved games. Main thread only.
class DravonUpgradeComponent : public RTTIReflected<DravonUpgradeComponent, DravonCraftingComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonUpgradeComponent";
    static constexpr const char* kRTTIRecordBaseName = DravonCraftingBaseComponent::kRTTIClassName;
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonUpgradeComponent>&) {}

    // `config` may be null: no upgrade is offered then.
    explicit DravonUpgradeComponent(DravonUpgradeComponentConfig* config);

    // The crafting base's attachment (subscription, recipe list); no
    // "SetupCrafter".
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // The recipes of the upgrade's definition made at this equipment; none
    // when UpgradedItemName names no definition (its look-up logs) or one
    // that is no upgrade.
    void BuildRecipeList() override;
    // The panel's choice (in ChoosingRecipe only, with a valid item and a
    // source): the equipment is hidden and the upgrade's site is set where
    // it stands and takes the order; WaitingForRemoteSites. When the site
    // cannot be made or take the order, the equipment shows again, the
    // component is Idle and an error is logged.
    void Craft(DravonCraftRequest& request) override;
    // The site reports back: Idle; a cancelled site leaves a fresh copy of
    // the equipment; the hidden equipment is removed. Nothing unless a site
    // of this component is pending.
    void OnRemoteCraftingCompleted(const DravonRemoteCraftingReport& report) override;

private:
    const NameString& GetUpgradedItemName() const;
    // The site of `definition` where the equipment stands, in the scene;
    // null (and nothing left behind) when it cannot be made or is no item
    // entity.
    DravonGameEntity* CreateSite(const DravonItemElementConfig& definition);
};
