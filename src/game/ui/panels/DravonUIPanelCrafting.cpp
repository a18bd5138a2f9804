// The crafting panel's life: binding its widgets, opening it for a station
// and a crafter, the pad, the input-mode change, and the four ways out
// (craft, teach, leave, move).
#include "game/ui/panels/DravonUIPanelCrafting.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/input/DravonGameInputController.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelCraftingParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "resources/templates/EntityTemplate.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

NameString DravonUIPanelCrafting::TemplateFullNameOf(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    if (entityTemplate == nullptr)
        return NameString();
    char fullName[260];
    entityTemplate->GetFullName(fullName, sizeof(fullName), false);
    return NameString(fullName);
}

// The comparison is by address, so `definition` must point into the configuration's own array: a
// pointer to entries[2] gives 2, an equal copy elsewhere gives -1. Null is tested in the loop
// condition, so it ends the loop before the first step.
i32 DravonUIPanelCrafting::IndexOfDefinition(const DravonItemElementConfig* definition)
{
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    for (i32 i = 0; i < entries.Size() && definition != nullptr; ++i)
    {
        if (&entries[i] == definition)
            return i;
    }
    return -1;
}

DravonUIPanelCrafting::DravonUIPanelCrafting()
{
    // Replaces the default sound names the base constructor set.
    SetOpenSound(kOpenSound);
    SetCloseSound(kCloseSound);
}

DravonUIPanelCrafting::~DravonUIPanelCrafting()
{
    // The grid's cells live in the tree; the grid goes before the container
    // it shows.
    m_grid.reset();
    m_displayContainer.reset();
}

void DravonUIPanelCrafting::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    // The base comes first: it stores the root that GetRootElement returns later and resets the
    // open effect time and the close delay to 0.
    DravonUIPanelController::Bind(screen, root);
    // Set before the root is tested, so the back key leaves even when there are no widgets to
    // bind.
    SetBackCallback(&DravonUIPanelCrafting::OnBack);
    if (root == nullptr)
        return;
    // One button to bind: the element's name, its click callback and the weak member that receives
    // the element found.
    struct Binding
    {
        const char* name;
        UIEventFunction callback;
        SafePointer<UIElement>* slot;
    };
    const Binding bindings[] = {
        {kExitButtonName, &DravonUIPanelCrafting::OnExitClicked, &m_exitButton},
        {kCraftButtonName, &DravonUIPanelCrafting::OnCraftClicked, &m_craftButton},
        {kTeachButtonName, &DravonUIPanelCrafting::OnTeachClicked, &m_teachButton},
        {kMoveButtonName, &DravonUIPanelCrafting::OnMoveClicked, &m_moveButton},
        {kIncreaseButtonName, &DravonUIPanelCrafting::OnIncreaseClicked, &m_increaseButton},
        {kDecreaseButtonName, &DravonUIPanelCrafting::OnDecreaseClicked, &m_decreaseButton},
    };
    // `this` goes along as the callback target; the static On...Clicked functions cast it back to
    // the panel.
    for (const Binding& binding : bindings)
        *binding.slot =
            root->FindButtonAndAddCallback(binding.name, this, binding.callback, UIEVENT_CLICK, 0, true);
    // The navigation entries copy the button slots, so they are registered after the loop has
    // filled them. An empty slot gives an entry that never fires.
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, m_exitButton.Get());
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_craftButton.Get());
    RegisterNavigationButton(GAMEPAD_ACTION_Y, m_teachButton.Get());
    BindCountActions(true);

    UIElement* list = root->FindElementByName(kCraftedItemListElement);
    // An element of that name that is no scroll pane is ignored: the list member stays empty and
    // the mouse wheel gets no target.
    if (list != nullptr && list->IsUIScrollPane())
    {
        m_craftedItemList = list;
        AddScrollTarget(list);
    }
    m_skill = root->FindElementByName(kSkillElement);
    m_quantityElement = root->FindElementByName(kQuantityElement);
    UIElement* parent = root->FindElementByName(kIngredientsParentElement);
    m_ingredientParent = parent;
    if (parent != nullptr)
    {
        // The cell is only a source of measurements here. Its size is read before Release and the
        // pointer is not used afterwards.
        if (UIElement* cell = parent->FindElementByName(kIngredientElement))
        {
            Vector size;
            cell->LoadRecipeVectorProperty(size, "Size", nullptr);
            m_slotWidth = static_cast<i32>(size.x);
            m_slotHeight = static_cast<i32>(size.y);
            cell->Release();
        }
        Vector parentSize;
        parent->LoadRecipeVectorProperty(parentSize, "Size", nullptr);
        // Whole cells per row, rounded down: a parent 430 wide with cells 100 wide gives 4.
        // Without a measured cell the width is 0, and the test avoids dividing by it. A parent
        // narrower than one cell would give 0, which the next step raises to 1.
        m_ingredientColumns = m_slotWidth > 0 ? static_cast<i32>(parentSize.x) / m_slotWidth : 1;
        if (m_ingredientColumns < 1)
            m_ingredientColumns = 1;
    }
}

// Unbinding stores null under the same two actions instead of removing the entries, so repeated
// calls do not grow the navigation list.
void DravonUIPanelCrafting::BindCountActions(bool bound)
{
    RegisterNavigationButton(GAMEPAD_ACTION_RIGHT_SHOULDER, bound ? m_increaseButton.Get() : nullptr);
    RegisterNavigationButton(GAMEPAD_ACTION_LEFT_SHOULDER, bound ? m_decreaseButton.Get() : nullptr);
}

// Changes the state and the look together, so that a button never looks enabled while it is
// disabled. Null is accepted because a button slot may be empty.
void DravonUIPanelCrafting::SetButtonEnabled(UIElement* button, bool enabled)
{
    if (button == nullptr)
        return;
    button->SetEnable(enabled);
    button->ApplyRecipePreset(enabled ? kEnabledPreset : kDisabledPreset, false, 0.0f, 0, 0, true, false);
}

void DravonUIPanelCrafting::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_teachAllowed = false;
    // Drops the list, selection and quantity of the last showing before the new station and
    // crafter are stored.
    DestroyList();
    // The cast gives null for null parameters and for parameters of another kind; all fields below
    // then become null and the list is built empty.
    const auto* crafting = dynamic_cast<const DravonUIPanelCraftingParams*>(params);
    m_sourceContainer = crafting != nullptr ? crafting->m_source : nullptr;
    // Mind the names: the parameters' m_crafter is the station, stored as m_buildStation, while
    // their m_operator is the dweller, stored as m_crafter.
    m_buildStation = crafting != nullptr ? crafting->m_crafter : nullptr;
    m_crafter = crafting != nullptr ? crafting->m_operator : nullptr;
    DravonGameEntity* station = m_buildStation.Get();
    DravonGameEntity* crafter = m_crafter.Get();
    const DravonScene* scene = GetRunningDravonScene();
    const bool childAlive = scene != nullptr && scene->IsAnyChildAlive();

    // 1, 2.
    if (UIElement* teach = m_teachButton.Get())
        teach->SetVisible(crafter == nullptr || (!crafter->HasTag(kKidTag) && childAlive));
    // Teach starts disabled also when hidden: its pad action reaches a
    // hidden button, and a lesson needs a child the selection enables.
    SetButtonEnabled(m_craftButton.Get(), false);
    SetButtonEnabled(m_teachButton.Get(), false);
    // 3.
    UIElement* root = GetRootElement();
    if (crafter != nullptr && root != nullptr)
    {
        // The event carries a pointer to this local, and the portrait is set from what it holds
        // when the call returns.
        DravonPersonalInfo info;
        crafter->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
        UIElement* portrait = root->FindElementByName(kPortraitElement);
        if (portrait != nullptr && portrait->IsUIPicture())
        {
            auto* picture = static_cast<UIPicture*>(portrait);
            picture->SetTexture(info.m_portraitTextureName.c_str());
            picture->SetTextureTileVec(info.GetPortraitTextureTileData());
        }
    }
    // 4.
    UIElement* name = root != nullptr ? root->FindElementByName(kCrafterNameElement) : nullptr;
    if (name != nullptr && name->IsUITextBase())
    {
        auto* text = static_cast<UITextBase*>(name);
        // The element named for the crafter shows the station's name, looked up through its
        // template. When there is no station, no definition or no name, the text is emptied, so
        // the previous station's name does not remain.
        const DravonItemElementConfig* definition =
            station != nullptr
                ? GetDravonItemConfig().GetShelterItemConfigWithName(TemplateFullNameOf(*station))
                : nullptr;
        if (definition != nullptr && !definition->m_stringName.IsEmpty())
            text->SetLocalizedText(definition->m_stringName.c_str());
        else
            text->SetText("");
    }
    // 5.
    DravonCrafterPropertiesQuery properties;
    // Without a station the query keeps its defaults, and these decide the move button and the
    // preset.
    if (station != nullptr)
        station->SendGameEvent(DRAVON_EVENT_GETCRAFTERPROPERTIES, &properties, false);
    if (UIElement* move = m_moveButton.Get())
        move->SetVisible(properties.ItemMovingEnabled);
    if (root != nullptr && !properties.CraftingUIPreset.IsEmpty())
        root->ApplyRecipePreset(properties.CraftingUIPreset.c_str(), true, 0.0f, 0, 0, false, false);
    // 6.
    BuildCraftableList(crafting != nullptr ? crafting->m_recipes : nullptr, false);
    // 7. A crafter the player has not selected (another dweller is, or
    // nobody) is shown: the camera goes to the bench's worker and the panel
    // fades in once it is there.
    const DravonGameEntity* selected = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    if (crafter != nullptr && selected != crafter)
    {
        GetDravonGameCamera().MoveTo(crafter->GetGlobalPosition(), kCameraSeconds, kCameraMoveKind);
        if (root != nullptr)
        {
            // Alpha drops to 0, then 0.8 s of waiting and 0.2 s of fading add up to the 1.0 s of
            // the camera move. Change these constants together.
            root->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
            root->Wait(kFadeWaitSeconds);
            root->ChangeColor(kFadeInSeconds, 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    // 8.
    if (UIElement* exit = m_exitButton.Get())
        exit->ApplyRecipePreset(kEnabledPreset, false, 0.0f, 0, 0, true, false);
}

// Forgets the station, crafter and source at once, although the pop itself may come later.
// Whatever needs them must run before this call: SendOrder and Leave send their events and move
// the camera first, and Move copies them into its request.
void DravonUIPanelCrafting::Close(void* pointer)
{
    DestroyList();
    // A closed panel keeps no station: an input-mode change later must not
    // cancel the order it started.
    m_buildStation = nullptr;
    m_crafter = nullptr;
    m_sourceContainer = nullptr;
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelCrafting::DestroyList()
{
    // The grid shows the display container, so it goes first.
    m_grid.reset();
    m_displayContainer.reset();
    m_craftedList.Clear();
    // With -1 SendOrder finds no entry, so nothing can be ordered until a cell is selected.
    m_selectedIndex = -1;
    m_quantity = 1;
    m_maximum = 1;
    m_step = 1;
    // Only the cells go; the parent stays in the tree for the next selection.
    if (UIElement* parent = m_ingredientParent.Get())
        parent->DeleteChildren();
}

void DravonUIPanelCrafting::OnInputModeChanged(u32 mode)
{
    DravonUIPanelController::OnInputModeChanged(mode);
    // Mode changes reach every registered panel, open or not. A live station is what marks this
    // one as showing, because Close clears it.
    if (m_buildStation.Get() != nullptr)
        Leave();
}

void DravonUIPanelCrafting::Update()
{
    // A press that ends the panel leaves the others for next time.
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    // The chain takes at most one press a tick, in the order B, A, left shoulder, right shoulder.
    if (input.TakePadButtonPress(kPadB, DravonDelegateInput::kAnyPad))
        Leave();
    else if (input.TakePadButtonPress(kPadA, DravonDelegateInput::kAnyPad))
        Craft();
    else if (input.TakePadButtonPress(kPadLeftShoulder, DravonDelegateInput::kAnyPad))
        Decrease();
    else if (input.TakePadButtonPress(kPadRightShoulder, DravonDelegateInput::kAnyPad))
        Increase();
    // Runs after a press that closed the panel too, since the base completes the delayed close.
    DravonUIPanelController::Update();
}

// ---- The ways out ----

void DravonUIPanelCrafting::Craft()
{
    SendOrder(false);
}

void DravonUIPanelCrafting::Teach()
{
    SendOrder(true);
}

// Orders the selected entry from the station, or cancels when any part of the order is lacking.
// Both paths end in Close, so a refused order does not keep the panel open.
void DravonUIPanelCrafting::SendOrder(bool teach)
{
    DravonGameEntity* station = m_buildStation.Get();
    DravonGameEntity* crafter = m_crafter.Get();
    // The range test covers -1 as well as an index beyond the current list.
    const DravonUICraftingListEntry* entry = m_selectedIndex >= 0 && m_selectedIndex < m_craftedList.Size()
                                                 ? &m_craftedList[m_selectedIndex]
                                                 : nullptr;
    // A lesson makes one step whatever quantity is chosen: with a step of 2 and a quantity of 6,
    // Craft orders 6 and Teach orders 2.
    const u32 quantity = teach ? m_step : m_quantity;
    bool accepted = false;
    // CraftableAmount is tested only against 0, not against the quantity: with 3 craftable and a
    // step of 2, an order for 4 is still sent.
    if (entry != nullptr && entry->CraftableAmount != 0 && entry->OperatorPresent && station != nullptr &&
        m_sourceContainer != nullptr && crafter != nullptr && quantity >= 1)
    {
        DravonCraftRequest request;
        // In the request, as in the parameters, Crafter means the station and Operator the
        // dweller.
        request.Crafter = station;
        request.ItemIndex = entry->ItemIndex;
        request.Count = quantity;
        request.Source = m_sourceContainer;
        request.Recipe = entry->Recipe;
        request.Operator = crafter;
        request.Teaching = teach;
        station->SendGameEvent(DRAVON_EVENT_CRAFT, &request, false);
        // Read back from the request after the event. When it is set the camera stays where it is;
        // otherwise, as after a cancel, it returns to the selected dweller.
        accepted = request.PlacementStarted;
    }
    else if (station != nullptr)
    {
        station->SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, m_sourceContainer, false);
    }
    // Has to precede Close, which clears the crafter this compares with.
    if (!accepted)
        MoveCameraBackToSelectedDweller();
    Close(nullptr);
}

// Station and crafter are tested separately because both are weak: if one is gone, the other still
// gets its event.
void DravonUIPanelCrafting::Leave()
{
    if (DravonGameEntity* station = m_buildStation.Get())
        station->SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, m_sourceContainer, false);
    if (DravonGameEntity* crafter = m_crafter.Get())
        crafter->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, false);
    MoveCameraBackToSelectedDweller();
    Close(nullptr);
}

// Unlike Leave, this sends neither a cancel nor a stop and does not move the camera.
void DravonUIPanelCrafting::Move()
{
    DravonGameEntity* station = m_buildStation.Get();
    DravonCraftRequest request;
    request.Target = station;
    request.Crafter = station;
    request.Operator = m_crafter.Get();
    request.Source = m_sourceContainer;
    // Becomes -1 when the station's template has no item definition.
    if (station != nullptr)
        request.ItemIndex = IndexOfDefinition(
            GetDravonItemConfig().GetShelterItemConfigWithName(TemplateFullNameOf(*station)));
    // The request already holds its own copies, so the panel can let go of the station before
    // placement mode starts.
    Close(nullptr);
    // With an input controller of another kind, or none, the panel just closes.
    if (auto* controller =
            dynamic_cast<DravonGameInputController*>(GetDravonGameDelegate().GetInputController()))
        controller->EnterPlacementMode(request);
}

// Undoes the camera move Open makes for a crafter who is not selected. With nobody selected there
// is nowhere to return to, and the camera stays at the bench.
void DravonUIPanelCrafting::MoveCameraBackToSelectedDweller() const
{
    const DravonGameEntity* crafter = m_crafter.Get();
    DravonGameEntity* selected = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    if (crafter != nullptr && selected != nullptr && selected != crafter)
        GetDravonGameCamera().MoveTo(selected->GetGlobalPosition(), kCameraSeconds, kCameraMoveKind);
}

// ---- Callbacks ----

void DravonUIPanelCrafting::OnCraftClicked(SafePointerRoot* target, UIEventInfo*)
{
    // The cast gives null for a missing target or one of another class, and the click is then
    // ignored.
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Craft();
}

void DravonUIPanelCrafting::OnTeachClicked(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Teach();
}

void DravonUIPanelCrafting::OnExitClicked(SafePointerRoot* target, UIEventInfo*)
{
    // The exit button takes the same way out as the back callback and gamepad B.
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Leave();
}

void DravonUIPanelCrafting::OnMoveClicked(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Move();
}

void DravonUIPanelCrafting::OnIncreaseClicked(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Increase();
}

void DravonUIPanelCrafting::OnDecreaseClicked(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Decrease();
}

// Takes the place of the base's default back callback, which would only close the panel: the
// station's order would not be cancelled, nor the crafter stopped.
void DravonUIPanelCrafting::OnBack(DravonUIPanelController* panel, void*)
{
    if (auto* crafting = dynamic_cast<DravonUIPanelCrafting*>(panel))
        crafting->Leave();
}
