#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravonCollectionContainerComponent;
class DravonHeritageEntry;
class DravonItemEntity;
class VCDravonItemAction;
struct UIEventInfo;

// One row of the heritage panel's list: the item's configuration entry (the
// heritage configuration's, never owned), its state when the list was
// built, whether the player put it into the transport box, and its button.
struct HeritageManagementListEntry
{
    const DravonHeritageEntry* Entry = nullptr;
    u32 State = 0;
    bool InTheBox = false;
    SafePointer<UIElement> Button;
};

// The panel of a heritage container item ("HeritageManagement", recipe
// "UI/HeritageManagementUI", root "ROOT"), opened by scripts with a
// DravonUIPanelHeritageManagerParams (the dweller who acts and the
// container item).
//
// It lists the container's items: in a container that waits to be secured,
// the items still at their place (state default); in the shelter's
// collection, the items secured, burnt or stolen. The player picks items
// for the transport box up to the heritage box capacity (the sum of the
// items' "SlotsToTake"), then has the dweller pack them, or burns one
// secured item for fuel (a unique one only after a yes to
// "UI/Zenkari3/DestroyUnique"). The panel only prepares the work: it sends
// the dweller to the container's packing or burning point, sets the items'
// preparation states through the heritage manager and calls the point's
// action script ("PreparePacking" with the count, "PrepareBurning"), which
// plays and completes it.
//
// The box lives only while the panel is open: every opening rebuilds the
// list from the heritage manager. A container item without a collection
// container, or one of a mode the panel does not manage, closes the panel
// at once with an error line.
//
// Main thread only.
class HeritageManagementUI : public DravonUIPanelController
{
public:
    static constexpr const char* kContainerClassName = "DravonCollectionContainerComponent";
    static constexpr const char* kPackingActionTag = "HeritagePacking";
    static constexpr const char* kBurningActionTag = "HeritageBurning";
    static constexpr const char* kPreparePackingHook = "PreparePacking";
    static constexpr const char* kPrepareBurningHook = "PrepareBurning";
    static constexpr const char* kDestroyUniqueKey = "UI/Zenkari3/DestroyUnique";
    static constexpr const char* kMissingEntryLine =
        "[HeritageManagementUI] Nie mozna odszukac configu dla: ";
    // The button sets of the card and of the actions, and the info boxes,
    // in this order.
    static constexpr i32 kSetSecure = 0;
    static constexpr i32 kSetCollectionAH = 1;
    static constexpr i32 kSetCollection = 2;
    static constexpr i32 kSetEvacuate = 3;
    static constexpr i32 kSetCount = 4;
    static const char* const kSetNames[kSetCount];

    HeritageManagementUI();

    // The elements, the buttons' callbacks, "LIST" as a scroll target and
    // "BUTTON_EXIT" on the pad's B.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Shows the container of the parameters' item (a
    // DravonUIPanelHeritageManagerParams).
    void Open(DravonUIPanelParams* params) override;
    // The camera back to the focused dweller when it went to the user; the
    // user and container forgotten.
    void Close(void* pointer) override;
    // A burn the player confirmed runs here, once the question is gone.
    void Update() override;
    Vector GetGamepadFocusOrigin() override;

    // ---- What the buttons do ----
    void SelectEntry(i32 index);
    void UnselectEntry(i32 index);
    void PutInSelected();
    void RemoveSelected();
    void ReturnAll();
    // Sends the user to the packing point, gives the boxed items their
    // preparation state and calls the point's "PreparePacking"; closes.
    void PreparePacking();
    // A unique item asks first; any other is prepared at once.
    void Burn();
    // Sends the user to the burning point, the selected item to the
    // burning preparation and calls "PrepareBurning"; closes.
    void PrepareBurning();
    // ---- End of what the buttons do ----

    const DynarraySafe<HeritageManagementListEntry>& GetEntries() const { return m_entries; }
    i32 GetSelectedIndex() const { return m_selected; }
    i32 GetBoxTotal() const { return m_boxTotal; }
    bool IsBurnPending() const { return m_burnPending; }
    DravonCollectionContainerComponent* GetContainer() const;
    // The card's button set `set` (a kSet value), or null.
    UIElement* GetCardSet(i32 set) const { return m_cardSets[set].Get(); }
    UIElement* GetActionSet(i32 set) const { return m_actionSets[set].Get(); }
    UIElement* GetInfoBox(i32 set) const { return m_infoBoxes[set].Get(); }

private:
    static void OnExit(SafePointerRoot* target, UIEventInfo* info);
    static void OnPutIn(SafePointerRoot* target, UIEventInfo* info);
    static void OnRemove(SafePointerRoot* target, UIEventInfo* info);
    static void OnReturnAll(SafePointerRoot* target, UIEventInfo* info);
    static void OnPack(SafePointerRoot* target, UIEventInfo* info);
    static void OnBurn(SafePointerRoot* target, UIEventInfo* info);
    static void OnListSelect(SafePointerRoot* target, UIEventInfo* info);
    static void OnListUnselect(SafePointerRoot* target, UIEventInfo* info);
    static void OnListUnhighlight(SafePointerRoot* target, UIEventInfo* info);
    static void OnBurnAnswered(SafePointerRoot* target, DravonUIPanelResult* result);

    // HeritageManagementUIList.cpp
    void RebuildList();
    void RefreshButton(i32 index);
    // HeritageManagementUICard.cpp
    void RefreshCard();
    void RefreshActions();
    bool CanPutIn(const HeritageManagementListEntry& entry) const;
    // The preparation state packing gives the boxed items now.
    static u32 PackingState();
    // HeritageManagementUIWork.cpp
    // The selected entry (one that may go there) into the box or out of it.
    void MoveSelectedIntoBox(bool intoBox);
    // A packing (or burning) point's action of the container, reserved,
    // with the user sent to it. Null, logged, without a user or an action.
    VCDravonItemAction* SendUserToAction(bool packing);
    void ShowContainerName();

    HeritageManagementListEntry* Selected();
    static bool IsGamepadMode();

    SafePointer<DravonItemEntity> m_user;
    SafePointer<DravonItemEntity> m_item;
    i32 m_selected = -1;
    i32 m_boxTotal = 0;

    SafePointer<UIElement> m_status;
    SafePointer<UIElement> m_name;
    SafePointer<UIElement> m_itemName;
    SafePointer<UIElement> m_itemDescription;
    SafePointer<UIElement> m_itemType;
    SafePointer<UIElement> m_evacuateCounter;
    SafePointer<UIElement> m_secureCounter;
    SafePointer<UIElement> m_itemPicture;
    SafePointer<UIElement> m_uniqueStamp;
    SafePointer<UIElement> m_itemCard;
    SafePointer<UIElement> m_stealInfo;
    SafePointer<UIElement> m_cardSets[kSetCount];
    SafePointer<UIElement> m_itemActions;
    SafePointer<UIElement> m_actionSets[kSetCount];
    SafePointer<UIElement> m_infoBoxes[kSetCount];
    SafePointer<UIElement> m_exit;
    SafePointer<UIElement> m_putInSecure;
    SafePointer<UIElement> m_putInEvacuate;
    SafePointer<UIElement> m_removeSecure;
    SafePointer<UIElement> m_removeEvacuate;
    SafePointer<UIElement> m_secure;
    SafePointer<UIElement> m_returnAllSecure;
    SafePointer<UIElement> m_burnCollectionAH;
    SafePointer<UIElement> m_fuelCollectionAH;
    SafePointer<UIElement> m_burnCollection;
    SafePointer<UIElement> m_fuelCollection;
    SafePointer<UIElement> m_evacuate;
    SafePointer<UIElement> m_returnAllEvacuate;
    SafePointer<UIElement> m_listLayout;
    SafePointer<UIElement> m_list;
    SafePointer<UIElement> m_statusLayout;
    SafePointer<UIElement> m_itemTemplate;

    DynarraySafe<HeritageManagementListEntry> m_entries;
    // Set by a yes to the unique-burn question, taken by Update.
    bool m_burnPending = false;
    // The opening moved the camera to the user: closing moves it back to
    // the focused dweller, also when the user is gone by then.
    bool m_cameraMovedToUser = false;
};
