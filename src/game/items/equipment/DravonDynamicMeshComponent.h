#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class Entity;

// An item whose look follows what it holds or what it is doing: a shelf
// showing the kind of item it holds most of, a workbench looking empty,
// busy or full. "ComparatorType" says what selects the look.
class DravonDynamicMeshComponentConfig
    : public RTTIReflected<DravonDynamicMeshComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDynamicMeshComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonDynamicMeshComponentConfig>& builder);

    // What selects the look: the largest stack of the item's own inventory,
    // or the crafter's state reported with DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT.
    enum ComparatorType : u32
    {
        kComparatorItems = 0,
        kComparatorCrafterAction = 1,
    };

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonDynamicMeshComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    u32 m_comparatorType = kComparatorItems;
};

// Shows one look of its item and hides the one shown before. The looks are
// the item entity's direct children named "~" followed by the look's name
// (a template's parts get exactly such names); a look without a child is
// skipped. The component only hides the look it showed itself, so the
// template is expected to start every look hidden.
//
// Items mode: after the entity's initialisation the component listens to
// the item's own inventory; on every change notified with
// kDravonInventoryChanged (and at once when the inventory already holds
// stacks) the look becomes the name of the stack with the most pieces, the
// first of equal stacks in stack order. An empty inventory hides the look
// and keeps its name.
//
// Crafter mode: the look starts as "Crafter_Empty" (nothing shown); the
// crafter's states 0, 1 and 2 show "Crafter_Empty", "Crafter_Crafting" and
// "Crafter_Full"; any other state hides the look and shows none.
//
// No saved state (the entity saves its children's visibility) and no
// script hooks. Without a configuration it works in Items mode.
class DravonDynamicMeshComponent : public RTTIReflected<DravonDynamicMeshComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDynamicMeshComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonDynamicMeshComponent>&) {}

    explicit DravonDynamicMeshComponent(DravonDynamicMeshComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // Items mode: hides the current look and, when the item's own inventory
    // holds a stack, shows the look of its largest one.
    void ChooseLookFromInventory();
    // The look shown now (empty at first and after an unknown crafter
    // state); "~" followed by it names its child.
    const NameString& GetCurrentLook() const { return m_currentLook; }

private:
    u32 Comparator() const;
    // The entity whose children are the looks; null while detached or on a
    // host that is no entity.
    Entity* LookOwner() const;
    // Hides the current look's child (when there is a current look), shows
    // the child of `look` and makes `look` the current look.
    void ShowLook(const NameString& look);
    // Hides the current look's child and forgets the current look.
    void HideCurrentLook();

    const DravonDynamicMeshComponentConfig* m_meshConfig;
    NameString m_currentLook;
};
