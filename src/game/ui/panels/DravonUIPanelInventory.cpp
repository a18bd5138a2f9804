// The inventory panel's life: binding to its recipe, each opening's set-up
// from the opener's parameters, the per-tick refresh and pad buttons, the
// close and the hiding, the sounds and the input hints.
#include "game/ui/panels/DravonUIPanelInventory.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIShelterInfoText.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

namespace DravonUIPanelInventoryLocal
{
// The gamepad actions (GamepadActionButtons) of the panel's buttons.
constexpr u32 kActionY = 23;
constexpr u32 kActionX = 24;
// The panel stays transparent for this long and then fades in for kFadeInSeconds. 0.8 + 0.2 makes
// 1.0 second, the same as kCameraMoveSeconds, so the panel is fully drawn as the camera's glide is
// due to end. Changing one of the three shifts that match.
constexpr float kFadeWaitSeconds = 0.8f;
constexpr float kFadeInSeconds = 0.2f;
constexpr u32 kTextForm = 0;

constexpr const char* kCharacterPortrait = "CharacterPortrait";
constexpr const char* kShelterInfoTitle = "SHELTER_INFO_TEXT_TITLE";
constexpr const char* kShelterInfoText = "SHELTER_INFO_TEXT";
constexpr const char* kButtonText = "TEXT";
constexpr const char* kAllStays = "All Stays";
constexpr const char* kWhoShould = "WhoShould";
constexpr const char* kSelectedItemName = "SelectedItemName";
constexpr const char* kSelectedItemDescription = "SelectedItemDescription";

constexpr const char* kStoryOne = "ZK_Story1";
constexpr u32 kStoryOneLateDay = 3;
constexpr const char* kGoScavengeStoryOneLate = "UI/Scavenge/ZK_Story1_GoForScavengeInvVirelle";
constexpr const char* kGoScavengeShelterChange = "UI/Zenkari3/ChangeShelter";
constexpr const char* kGoScavenge = "UI/Scavenge/GoForScavengeInv";
constexpr const char* kNewShelterEquipped = "UI/Zenkari3/NewShelterEquipped";
constexpr const char* kAutoEquipped = "UI/InventoryScreen/autoEquipped";
constexpr const char* kDragForMore = "UI/DragForMore";
constexpr const char* kLeftStickForMore = "UI/LStickForMore";
constexpr const char* kRightStickForMore = "UI/RStickForMore";

// Null comes back both for a missing element and for one that is not a text, so a search result
// can be passed in unchecked and one null test covers both cases. The static_cast is valid only
// behind the IsUITextBase test.
UITextBase* AsText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

void SetLocalized(UIElement* element, const char* key)
{
    if (UITextBase* text = AsText(element))
        text->SetLocalizedText(key);
}

// A wide text, terminated or empty.
const unichar* WideText(const Dynarray<char16_t>& text)
{
    // The pointer returned borrows the array's storage: it holds only while `text` lives and is
    // not changed. The empty case gives a literal, as an empty array may have no characters to
    // point at.
    return text.IsEmpty() ? u"" : text.Data;
}

// The first layout among `element` and its ancestors lays its children out
// again, so that a longer text pushes what follows.
void RelayoutFirstLayoutUp(UIElement* element)
{
    // The walk starts at the element itself and ends at the first layout met; layouts further out
    // are not asked from here. A null element makes the loop end at once, so callers need no test.
    for (UIElement* at = element; at != nullptr; at = at->GetParent())
    {
        if (at->IsUILayout())
        {
            static_cast<UILayout*>(at)->Relayout();
            return;
        }
    }
}

// Scavenging with a searched container gives DUAL_SCREEN_CHARACTER, without one
// SINGLE_SCREEN_CHARACTER. Packing has no case of its own: it falls to the default, as would an
// unknown mode, and there `withOtherContainer` makes no difference.
const char* LayoutPresetFor(i32 mode, bool withOtherContainer)
{
    switch (mode)
    {
    case DravonUIPanelInventoryParams::kModeScavenging:
        return withOtherContainer ? DravonUIPanelInventory::kPresetDualCharacter
                                  : DravonUIPanelInventory::kPresetSingleCharacter;
    case DravonUIPanelInventoryParams::kModeShelter:
        return withOtherContainer ? DravonUIPanelInventory::kPresetDual
                                  : DravonUIPanelInventory::kPresetSingle;
    default:
        return DravonUIPanelInventory::kPresetEndDay;
    }
}
} // namespace DravonUIPanelInventoryLocal

// The order is part of the contract: kMainGrid (0) and kSearchedGrid (1) index this table as well
// as m_grids, and Setup hands the same index to the drop callback. Setup makes presenters only for
// the first two, but listens for drops on whichever of the four areas the recipe has.
const char* const DravonUIPanelInventory::kGridAreaNames[kGridCount] = {"MAIN_INVENTORY", "SEARCHED_ITEMS",
                                                                        "HANDS_ITEMS", "WEARED_ITEMS"};

DravonUIPanelInventory::DravonUIPanelInventory()
{
    // Only a starting value: PlayOpenSound picks the sound again each time it plays.
    SetOpenSound(kOpenSoundScavenging);
    SetCloseSound(kCloseSound);
}

// Must be defined here and not in the header, where DravonUIItemsPresenter is only declared:
// destroying the unique_ptr members of m_grids needs the complete type.
DravonUIPanelInventory::~DravonUIPanelInventory()
{
    // A panel screen released while the panel is open: the winter's items
    // still go home.
    ReleaseGhost();
    ReturnStash();
    DestroyGrids();
}

// Null means either that the panel has no root or that the root has no such element. Recipes may
// lack a part, so callers test the result before using it.
UIElement* DravonUIPanelInventory::FindInRoot(const char* name) const
{
    UIElement* root = GetRootElement();
    return root != nullptr ? root->FindElementByName(name) : nullptr;
}

// Falls back to the root itself when the search below it finds nothing, so the result is null only
// for a panel without a root.
UIElement* DravonUIPanelInventory::LayoutElement() const
{
    UIElement* layout = FindInRoot(kLayoutElement);
    return layout != nullptr ? layout : GetRootElement();
}

// The search goes through the area first because a name alone is not enough: UpdateInputHints
// looks up "WhoShould" once in the main grid's area and once in the searched grid's.
UIElement* DravonUIPanelInventory::FindInArea(const char* area, const char* name) const
{
    UIElement* found = FindInRoot(area);
    return found != nullptr ? found->FindElementByName(name) : nullptr;
}

// ---- Binding ----

void DravonUIPanelInventory::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    // The base gets the root first, since SetUpButtons and the find helpers read it back through
    // GetRootElement and not from this parameter.
    DravonUIPanelController::Bind(screen, root);
    SetBackCallback(&DravonUIPanelInventory::OnBackKey);
    if (root == nullptr)
        return;
    // A drag ends wherever the button comes up, and starts with the first
    // move far enough: both are heard at the top of the tree.
    if (UIElement* top = root->GetTopParent())
    {
        top->AddEventCallback(this, &DravonUIPanelInventory::OnMouseUpAnywhere, UIEVENT_MOUSEUP, 0,
                              UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
        top->AddEventCallback(this, &DravonUIPanelInventory::OnMouseMove, kUIEventPointerMove, 0,
                              UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
    }
    m_stealButton = root->FindButtonAndAddCallback(kStealButton, this, &DravonUIPanelInventory::OnStealButton,
                                                   UIEVENT_ACTION, 0, false);
    if (UIElement* steal = m_stealButton.Get())
        m_stealButtonText = steal->FindElementByName(kStealButtonText);
    m_privateProperty = root->FindElementByName(kPrivateProperty);
    SetUpButtons();
    // The night set-up listens to the same back button; this panel's own
    // callback comes first, as it is registered at binding.
    if (screen != nullptr)
        screen->AddButtonCallback(GetRootName().c_str(), kBackButton, this,
                                  &DravonUIPanelInventory::OnBackButton, UIEVENT_ACTION);
    UpdateInputHints();
}

// The steal button is not among these, as Bind looks it up itself. The results are kept as weak
// pointers, so a button missing from the recipe, or destroyed later, shows up as null where the
// field is used.
void DravonUIPanelInventory::SetUpButtons()
{
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    m_exitButton = root->FindButtonAndAddCallback(kExitButton, this, &DravonUIPanelInventory::OnExitButton,
                                                  UIEVENT_ACTION, 0, false);
    m_useButton = root->FindButtonAndAddCallback(kUseButton, this, &DravonUIPanelInventory::OnUseButton,
                                                 UIEVENT_ACTION, 0, false);
    m_dropOneButton = root->FindButtonAndAddCallback(
        kDropOneButton, this, &DravonUIPanelInventory::OnDropOneButton, UIEVENT_ACTION, 0, false);
    m_takeButton = root->FindButtonAndAddCallback(kTakeButton, this, &DravonUIPanelInventory::OnTakeButton,
                                                  UIEVENT_ACTION, 0, false);
    m_takeAllButton = root->FindButtonAndAddCallback(
        kTakeAllButton, this, &DravonUIPanelInventory::OnTakeAllButton, UIEVENT_ACTION, 0, false);
    m_equipButton = root->FindButtonAndAddCallback(kEquipButton, this, &DravonUIPanelInventory::OnEquipButton,
                                                   UIEVENT_ACTION, 0, false);
}

// ---- Opening ----

void DravonUIPanelInventory::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    // The cast gives null both for null parameters and for parameters of another type. The panel
    // then opens without Setup, with the shelter-change flag off and no heritage item name.
    const auto* inventory = dynamic_cast<const DravonUIPanelInventoryParams*>(params);
    // Has to be set before Setup runs, which reads it for the backpack size, the go button's text
    // and the equipped text.
    m_shelterChange = inventory != nullptr && inventory->m_shelterChange;
    m_heritageItemName = NameString();
    if (inventory != nullptr)
        Setup(inventory->m_receiver, inventory->m_source, inventory->m_receiverInventory,
              inventory->m_sourceContainer, inventory->m_mode, inventory->m_heritageLocationIndex);
    UpdateInputHints();
}

// A negative result means no limit, which is also the answer without a character. Example: a
// character with 10 slots who wears a bag adding 4 gets 14, but the same bag lying unworn in the
// container adds nothing.
i32 DravonUIPanelInventory::BackpackSlotCount(const DravonInventoryContainer& container) const
{
    // A shelter move outranks the character, so its capacity is used even when there is none, and
    // worn bags are not added to it.
    if (m_shelterChange)
        return GetDravonGlobalState().m_shelterChangeInvCapacity;
    DravonItemEntity* character = m_character.Get();
    if (character == nullptr)
        return -1;
    i32 slots = character->GetInventorySlots();
    // Leaves before the bags are counted: adding 4 to an unlimited -1 would give 3 and turn no
    // limit into a small one.
    if (slots < 0)
        return slots;
    // Equipped bags keep the slots they added to the container they are in
    // (only while the character's inventory is its own, as equipping adds
    // them then).
    if (&character->GetInventoryContainer() != &container)
        return slots;
    // The bonus is added once for each stack whose item is worn, whatever number of pieces the
    // stack holds.
    for (const DravonInventoryElement& stack : container.GetElements())
    {
        const DravonItemElementConfig* definition = stack.GetDefinition();
        if (definition != nullptr && definition->m_addSlotsToContainer != 0 &&
            character->IsEquipped(stack.GetName()))
            slots += definition->m_addSlotsToContainer;
    }
    // Bonuses can be negative, as the test above is only for non-zero. With 2 slots and a bonus of
    // -5 the sum is -3, which would read as no limit, so it is raised to 0.
    return slots < 0 ? 0 : slots;
}

// A null main container ends the call before anything is touched, so the grids and stash of an
// earlier opening stay as they are. Otherwise the order matters: old state is cleared, the
// character is stored, the container gets its size, and only then are the grids made, linked and
// given a selection.
void DravonUIPanelInventory::Setup(DravonItemEntity* character, DravonItemEntity* searchedEntity,
                                   DravonInventoryContainer* container, DravonInventoryContainer* otherContainer,
                                   i32 mode, i32 heritageLocationIndex)
{
    using namespace DravonUIPanelInventoryLocal;
    // 1.
    if (container == nullptr)
        return;
    // What an earlier opening still kept out goes home before anything is
    // set up again.
    ReleaseGhost();
    EndDrag();
    // Comes before step 2 so that the searched container is counted with its stashed stacks back
    // in it. Step 11 may stash winter items again, but by then the count is taken and still
    // includes them.
    ReturnStash();
    DestroyGrids();
    // 2.
    m_searchedElementsAtOpen =
        searchedEntity != nullptr && otherContainer != nullptr ? otherContainer->GetElements().Size() : 0;
    // 3.
    m_scrollTargets.Clear();
    m_mode = mode;
    // 4.
    UIProperties& properties = GetUIProperties();
    // Blanked before step 13 selects anything, so that an opening with nothing to select does not
    // go on showing the item of the last one.
    properties.SetText(NameString(kSelectedItemName), "");
    properties.SetText(NameString(kSelectedItemDescription), "");
    // 5. The recipe's root is "INVENTORY" (the panel screen names the panel
    // after its registration); the presets reach the elements below it that
    // change with the layout. Running actions (the panel's own show) stay.
    if (UIElement* layout = LayoutElement())
        layout->ApplyRecipePreset(LayoutPresetFor(mode, otherContainer != nullptr), true, 0.0f, 0, 0, false,
                                  false);
    // 6.
    m_dropBag = nullptr;
    // Stored before step 10, because BackpackSlotCount reads this field and is not handed the
    // character.
    m_character = character;
    m_searchedEntity = searchedEntity;
    // 7.
    if (character != nullptr)
    {
        DravonPersonalInfo info;
        // `info` is a local read right after the call, so the event's handler has to fill it
        // before SendGameEvent returns. A handler must not keep the pointer.
        character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
        UIElement* portrait = FindInRoot(kCharacterPortrait);
        if (portrait != nullptr && portrait->IsUIPicture())
        {
            auto* picture = static_cast<UIPicture*>(portrait);
            picture->SetTexture(info.m_portraitTextureName.c_str());
            picture->SetTextureTileVec(info.GetPortraitTextureTileData());
        }
    }
    // 8.
    if (mode == DravonUIPanelInventoryParams::kModePacking)
        SetupHeritageStealUI(heritageLocationIndex);
    else if (UIElement* steal = m_stealButton.Get())
        steal->SetVisible(false);
    // 9.
    const bool packing = mode == DravonUIPanelInventoryParams::kModePacking;
    for (UIElement* shown : {m_exitButton.Get(), m_takeAllButton.Get(), m_equipButton.Get()})
    {
        if (shown != nullptr)
            shown->SetVisible(!packing);
    }
    SetButtonEnabled(m_exitButton.Get(), !packing);
    // These are starting states only. Step 15 marks the panel dirty, so the next Update runs
    // UpdateButtons.
    SetButtonEnabled(m_useButton.Get(), false);
    if (mode == DravonUIPanelInventoryParams::kModeShelter)
        SetButtonEnabled(m_dropOneButton.Get(), false);
    // Depends on whether the game is scavenging and not on `mode`, so the two have to be looked at
    // separately when a mode is added.
    SetButtonEnabled(m_equipButton.Get(), GetDravonGameDelegate().IsScavenge());
    RegisterNavigationButton(kActionY, packing ? m_stealButton.Get() : m_equipButton.Get());
    // Packing registers no button here because Update takes pad X itself in that mode and presses
    // the go button with it.
    RegisterNavigationButton(kActionX, packing ? nullptr : m_takeAllButton.Get());
    // 10. Only a container of the character's own takes its backpack's
    // size: the shelter's stock, shown for a character searching at home,
    // keeps its own.
    if (m_shelterChange || character == nullptr || container->GetOwner() == character)
        container->m_slotCount = BackpackSlotCount(*container);
    // 11.
    const bool hideWinterItems = mode != DravonUIPanelInventoryParams::kModeShelter;
    // The two last arguments, hiding winter items and whole stacks, are by mode: scavenging true
    // and false for both grids, shelter false and true for both, packing true and false for this
    // grid but true and true for the searched one. Both calls follow step 10, so the grid is made
    // on a container that already has its size.
    InitItemsPresenter(kMainGrid, container, kCellLimit, hideWinterItems,
                       mode == DravonUIPanelInventoryParams::kModeShelter);
    InitItemsPresenter(kSearchedGrid, otherContainer, kCellLimit, hideWinterItems,
                       mode == DravonUIPanelInventoryParams::kModeShelter || packing);
    // 12.
    DravonUIItemsPresenter* main = m_grids[kMainGrid].get();
    // Plain pointers into m_grids, good only until DestroyGrids. The searched one is null when
    // there is no other container, which is why the steps below test it.
    DravonUIItemsPresenter* searched = m_grids[kSearchedGrid].get();
    if (otherContainer != nullptr)
    {
        if (main != nullptr && searched != nullptr)
            main->AddTransferTarget(searched);
    }
    else if (mode == DravonUIPanelInventoryParams::kModeShelter)
    {
        // Only the shelter's storage shown alone gets this text; a lone backpack while scavenging
        // does not. `description` has to outlive both calls below, as WideText lends out its
        // buffers.
        DravonUIShelterInfoText description;
        description.Build(nullptr);
        if (UITextBase* title = AsText(FindInRoot(kShelterInfoTitle)))
            title->SetTextUnicharPtr(WideText(description.GetTitle()));
        UIElement* bodyElement = FindInRoot(kShelterInfoText);
        if (UITextBase* body = AsText(bodyElement))
            body->SetTextUnicharPtr(WideText(description.GetBody()));
        RelayoutFirstLayoutUp(bodyElement);
    }
    // Together with the link made above, stacks can go both ways between the two grids. With the
    // main grid alone neither link is made.
    if (searched != nullptr && main != nullptr)
        searched->AddTransferTarget(main);
    // 13.
    if (DravonUIItemsPresenter* first = otherContainer != nullptr ? searched : main)
        first->SelectFirst();
    // 14.
    for (i32 i = 0; i < kGridCount; ++i)
    {
        UIElement* area = FindInRoot(kGridAreaNames[i]);
        if (area == nullptr)
            continue;
        // Setup runs again at later openings on the same areas. Taking the old callback off first
        // keeps one registration for each area, so that a single release is not handled as several
        // drops.
        area->RemoveEventCallback(this, UIEVENT_MOUSEUP);
        area->AddEventCallback(this, &DravonUIPanelInventory::OnDropOnGrid, UIEVENT_MOUSEUP,
                               static_cast<u64>(i), UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
    }
    // 15.
    m_dirty = true;
    // 16.
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // The camera moves, and the panel hides for the glide, only when the character shown is not
    // the dweller already in focus. Otherwise the panel's colour is left alone.
    if (character != nullptr && delegate.GetFocusData().GetFocusedDweller() != character)
    {
        GetDravonGameCamera().MoveTo(character->GetGlobalPosition(), kCameraMoveSeconds, kCameraMoveKind);
        if (UIElement* root = GetRootElement())
        {
            // Transparency has to come first: if the wait were queued on a visible panel, it would
            // cover the view during the camera's glide.
            root->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
            root->Wait(kFadeWaitSeconds);
            root->ChangeColor(kFadeInSeconds, 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    // 17.
    m_carriedSlot = 0;
    if (character != nullptr)
    {
        // The slot stays 0 when there is no character, no carried variable or no item in it, so 0
        // cannot be told apart from those cases by GetCarriedSlot.
        if (const DravonCarriedItem* carried = GetCarriedItemVariable(character->GetAIBlackboard());
            carried != nullptr && carried->item != nullptr)
            m_carriedSlot = static_cast<i32>(carried->item->m_slot);
    }
    // 18.
    if (mode == DravonUIPanelInventoryParams::kModeScavenging)
    {
        if (searchedEntity != nullptr)
        {
            const DravonScene* scene = GetRunningDravonScene();
            if (DravonLocationStateInfo* location = scene != nullptr ? scene->GetLocationState() : nullptr)
                location->NotifyContainerOpened(searchedEntity);
        }
        // Written in both directions, so a marker shown for a private container goes away when the
        // next search is of an untagged one, or of none.
        if (UIElement* marker = m_privateProperty.Get())
            marker->SetVisible(searchedEntity != nullptr && searchedEntity->HasTag(kPrivateTag));
    }
    // 19.
    if (delegate.IsScavenge())
    {
        // Undone by ReleaseWeaponMenu, which Close and OnHidden both call. A new way of leaving
        // the panel has to reach one of them, or the menu stays frozen.
        if (DravonUIScreenInGame* hud = delegate.GetInGameScreen())
            hud->SetWeaponMenuFrozen(true);
    }
    // 20.
    if (UIElement* pane = FindInRoot(kItemsScrollPane); pane != nullptr && pane->IsUIScrollPane())
        static_cast<UIScrollPane*>(pane)->RefreshScrollPosition();
    // 21.
    const char* goKey = kGoScavenge;
    // The story test comes before the shelter move and its bound is strict. In that story a move
    // on day 3 shows the shelter-change text, while on day 4 the late text wins over it.
    if (delegate.GetTimelineName() == NameString(kStoryOne) &&
        GetDravonCurrentDateTime().m_dayOfWar > kStoryOneLateDay)
        goKey = kGoScavengeStoryOneLate;
    else if (m_shelterChange)
        goKey = kGoScavengeShelterChange;
    SetLocalized(FindInArea(kGoScavengeButton, kButtonText), goKey);
    // 22.
    SetLocalized(FindInRoot(kAllStays), m_shelterChange ? kNewShelterEquipped : kAutoEquipped);
}

// ---- Every tick ----

void DravonUIPanelInventory::Update()
{
    using namespace DravonUIPanelInventoryLocal;
    PollDragStart();
    DravonUIItemsPresenter* main = m_grids[kMainGrid].get();
    if (m_dirty)
    {
        for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
        {
            if (grid != nullptr)
                grid->Refresh(true);
        }
        // A main grid without a slot limit shows no count (nor one left
        // from an earlier opening).
        const i32 total = main != nullptr ? main->GetTotalSlotCount() : -1;
        // Stays empty for a negative total, which clears the property. With 7 cells and a total of
        // 10 it reads "7/10". Two 32-bit numbers, the slash and the terminator need at most 22
        // characters, so 32 are enough.
        char text[32] = "";
        if (total >= 0)
            std::snprintf(text, sizeof(text), "%u/%u", static_cast<u32>(main->GetTotalCells()),
                          static_cast<u32>(total));
        GetUIProperties().SetText(NameString(kSlotsUsedProperty), text);
        UpdateButtons();
        // Cleared last, so changes reported while the grids refresh count as handled. Clearing it
        // before the loop would let a refresh that reports a change start another one each tick.
        m_dirty = false;
    }

    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    // The chain acts on at most one button a tick, with B ahead of A and A ahead of X.
    if (input.TakePadButtonPress(kPadB, DravonDelegateInput::kAnyPad))
        OnBack();
    else if (input.TakePadButtonPress(kPadA, DravonDelegateInput::kAnyPad))
    {
        DravonUIItemsPresenter* searched = m_grids[kSearchedGrid].get();
        // False only while scavenging with no searched grid, where A drops the selected item.
        // Otherwise A moves the main grid's selection if there is one and the drop button is
        // enabled, and failing that the searched grid's. In the shelter with one grid and the drop
        // button disabled, A does nothing.
        const bool transfers = m_mode == DravonUIPanelInventoryParams::kModeShelter ||
                               m_mode == DravonUIPanelInventoryParams::kModePacking || searched != nullptr;
        UIElement* drop = m_dropOneButton.Get();
        if (!transfers)
            DropSelected();
        else if (main != nullptr && main->GetSelectedInfo() != nullptr && drop != nullptr &&
                 drop->IsEnabled())
            main->TransferSelected(false, false);
        else if (searched != nullptr && searched->GetSelectedInfo() != nullptr)
            searched->TransferSelected(false, false);
    }
    else if (m_mode == DravonUIPanelInventoryParams::kModePacking &&
             input.TakePadButtonPress(kPadX, DravonDelegateInput::kAnyPad))
    {
        // The mode is tested before the press is taken, so outside packing X is not used up here
        // and remains for the take-all button registered in Setup. The go button gets an ordinary
        // action event, so its listeners react as they would to a click.
        if (UIElement* go = FindInRoot(kGoScavengeButton))
            go->DispatchStateEvent(UIEVENT_ACTION, 0, kUINoTap, kUINoTap);
    }
    DravonUIPanelController::Update();
}

// ---- Leaving ----

void DravonUIPanelInventory::Close(void* pointer)
{
    DravonUIPanelController::Close(pointer);
    ReleaseWeaponMenu();
}

// Runs twice when Close is followed by OnHidden; the second call just sets the same state again.
// It does not ask whether the game is scavenging, although Setup freezes the menu only then.
// Without a HUD it does nothing.
void DravonUIPanelInventory::ReleaseWeaponMenu()
{
    if (DravonUIScreenInGame* hud = GetDravonGameDelegate().GetInGameScreen())
    {
        hud->SetWeaponMenuFrozen(false);
        hud->UpdateWeaponButton(GetDravonGameDelegate().GetFocusData().GetFocusedDweller());
    }
}

void DravonUIPanelInventory::OnHidden()
{
    ReleaseGhost();
    EndDrag();
    // However the panel was left (the night set-up's own buttons close it
    // without Exit), the winter's items go home.
    ReturnStash();
    DestroyGrids();
    // A panel closed by the screen (not by its own Close) froze the weapon
    // menu all the same.
    ReleaseWeaponMenu();
    // Drops a refresh still waiting, as the grids are gone. Setup sets the flag again for the next
    // opening.
    m_dirty = false;
    m_drag.ClearSource();
    // The character and searched entity are not cleared on hiding, so they can still be reported
    // here. A character destroyed meanwhile reads as null and nothing is reported; the searched
    // entity may be null in the call.
    if (DravonItemEntity* character = m_character.Get())
        GetDravonSpeakableCommentsConfig().OnInventoryClosed(character, m_searchedEntity.Get());
    // Whoever needs GetHeritageItemName has to read it before the panel is hidden.
    m_heritageItemName = NameString();
}

void DravonUIPanelInventory::PlayOpenSound()
{
    // Asks the game's state and not m_mode, so the choice does not depend on Setup having run for
    // this opening.
    SetOpenSound(GetDravonGameDelegate().IsScavenge() ? kOpenSoundScavenging : kOpenSoundShelter);
    DravonUIPanelController::PlayOpenSound();
}

void DravonUIPanelInventory::OnInputModeChanged(u32 mode)
{
    (void)mode;
    // The hints ask the delegate for the mode and not this parameter, so the delegate must already
    // hold the new mode when this is called.
    UpdateInputHints();
}

void DravonUIPanelInventory::UpdateInputHints()
{
    using namespace DravonUIPanelInventoryLocal;
    // Any mode other than the gamepad's gets the drag hint in both areas.
    const bool gamepad = GetDravonGameDelegate().GetInputMode() == static_cast<u32>(kInputModeGamepad);
    const struct
    {
        const char* area;
        const char* padKey;
    } hints[] = {{kGridAreaNames[kMainGrid], kLeftStickForMore},
                 {kGridAreaNames[kSearchedGrid], kRightStickForMore}};
    for (const auto& hint : hints)
    {
        UITextBase* text = AsText(FindInArea(hint.area, kWhoShould));
        if (text == nullptr)
            continue;
        text->SetTextFormSecondary(kTextForm);
        text->SetTextFormPrimary(kTextForm);
        text->SetLocalizedText(gamepad ? hint.padKey : kDragForMore);
    }
}

// ---- Grid listener ----

void DravonUIPanelInventory::OnSelectionChanged(DravonUIItemsPresenter* presenter)
{
    // True only when another grid really had a selection to lose. Should SelectCurrent report back
    // to this method, the other grids are already clear, so the flag is false and the calls end
    // there.
    const bool cleared = DravonUIItemDrag::ClearOtherSelections(m_grids, kGridCount, presenter);
    // Clearing another grid wrote empty selection texts and took the focus:
    // the new selection takes both back.
    if (cleared && presenter != nullptr)
        presenter->SelectCurrent();
    // Done at once and not through m_dirty, since a new selection changes no items and needs no
    // refresh of the grids.
    UpdateButtons();
}

void DravonUIPanelInventory::OnItemsChanged()
{
    // Only leaves a mark for the next Update. A grid reporting a change is thus not refreshed in
    // the middle of its own call, and several changes within one tick cost a single refresh.
    m_dirty = true;
}

void DravonUIPanelInventory::OnEquippedItemSelected(bool equipped)
{
    if (UIElement* slotName = FindInRoot(kEquipmentSlotName))
        slotName->SetVisible(equipped);
}
