// The heritage panel's life: its elements and buttons, opening on a
// container item, closing, and the burn confirmed by the player.
#include "game/ui/panels/HeritageManagementUI.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"

namespace HeritageManagementUIParts
{
constexpr float kCameraMoveSeconds = 1.0f;
constexpr i32 kCameraMoveKind = 1;
// The delay and the fade together last as long as the camera move: 0.8 + 0.2 = 1.0 seconds. Change
// the three values together, or the panel is fully visible before or after the camera's second is
// over.
constexpr float kFadeInDelay = 0.8f;
constexpr float kFadeInSeconds = 0.2f;

// The element `name` below `parent` when `isKind` holds for it, else null.
UIElement* ChildOfKind(UIElement* parent, const char* name, bool (UIElement::*isKind)() const)
{
    // The kind is checked once here, which is what lets later code static_cast a found element to
    // UITextBase or UILayout without asking again. An element of the right name but the wrong kind
    // counts as absent.
    UIElement* element = parent != nullptr ? parent->FindElementByName(name) : nullptr;
    return element != nullptr && (element->*isKind)() ? element : nullptr;
}

// For elements used only as a plain UIElement: no kind is checked, so do not downcast what this
// returns. A null parent gives null, so lookups can be nested.
UIElement* Child(UIElement* parent, const char* name)
{
    return parent != nullptr ? parent->FindElementByName(name) : nullptr;
}

// The dweller the player has focused differs from the panel's user: the
// camera goes to the user while the panel shows.
bool CameraFollowsUser(const DravonItemEntity* user)
{
    // A null user answers false, and Open relies on that when it reads the user's position
    // straight after this test.
    if (user == nullptr)
        return false;
    // With no dweller focused the comparison is against null, so any user counts as different and
    // the camera still moves.
    const DravonGameEntity* focused = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    return focused != static_cast<const DravonGameEntity*>(user);
}
} // namespace HeritageManagementUIParts

// Indexed by the kSet constants, so the order must match theirs: kSetCollection is 2 and names
// "COLLECTION". The same names are looked up below three different parents in Bind.
const char* const HeritageManagementUI::kSetNames[kSetCount] = {"SECURE", "COLLECTION_AH", "COLLECTION",
                                                                "EVACUATE"};

HeritageManagementUI::HeritageManagementUI() = default;

// Collects the elements top down, then wires the buttons. A missing parent makes the lookups below
// it null, and the later code tests each element before use, so a recipe may lack parts.
void HeritageManagementUI::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    namespace P = HeritageManagementUIParts;
    m_user = nullptr;
    m_item = nullptr;
    DravonUIPanelController::Bind(screen, root);

    const auto isText = &UIElement::IsUITextBase;
    const auto isButton = &UIElement::IsUIButton;
    m_status = P::ChildOfKind(root, "STATUS_INPUT", isText);
    m_name = P::ChildOfKind(root, "Name", isText);
    m_itemCard = P::Child(root, "ITEM_CARD");
    UIElement* card = m_itemCard.Get();
    m_itemName = P::ChildOfKind(card, "ItemName", isText);
    m_itemDescription = P::ChildOfKind(card, "ItemDescription", isText);
    m_itemType = P::ChildOfKind(card, "ItemType", isText);
    m_itemPicture = P::ChildOfKind(card, "ItemPicture", &UIElement::IsUIPicture);
    m_uniqueStamp = P::Child(card, "UNIQUE_STAMP");
    m_stealInfo = P::Child(card, "STEAL_INFO");
    m_itemActions = P::Child(root, "ITEM_ACTIONS");
    UIElement* cardSets = P::Child(card, "BUTTON_SETS");
    UIElement* actionSets = P::Child(m_itemActions.Get(), "BUTTON_SETS");
    UIElement* infoBoxes = P::Child(root, "INFOBOX_DESCRIPTION");
    // One index selects matching parts in all three arrays: for 3, the "EVACUATE" card buttons,
    // action buttons and info box.
    for (i32 set = 0; set < kSetCount; ++set)
    {
        m_cardSets[set] = P::Child(cardSets, kSetNames[set]);
        m_actionSets[set] = P::Child(actionSets, kSetNames[set]);
        m_infoBoxes[set] = P::Child(infoBoxes, kSetNames[set]);
    }
    // These lookups start from the sets the loop above has just stored, so they must stay after
    // it.
    m_secureCounter = P::ChildOfKind(m_infoBoxes[kSetSecure].Get(), "InfoCounterInput", isText);
    m_evacuateCounter = P::ChildOfKind(m_infoBoxes[kSetEvacuate].Get(), "InfoCounterInput", isText);
    m_fuelCollectionAH = P::ChildOfKind(m_infoBoxes[kSetCollectionAH].Get(), "FuelAmount", isText);
    m_fuelCollection = P::ChildOfKind(m_infoBoxes[kSetCollection].Get(), "FuelAmount", isText);
    m_exit = P::ChildOfKind(root, "BUTTON_EXIT", isButton);
    m_putInSecure = P::ChildOfKind(m_cardSets[kSetSecure].Get(), "BUTTON_PUT_IN", isButton);
    m_removeSecure = P::ChildOfKind(m_cardSets[kSetSecure].Get(), "BUTTON_REMOVE", isButton);
    m_putInEvacuate = P::ChildOfKind(m_cardSets[kSetEvacuate].Get(), "BUTTON_PUT_IN", isButton);
    m_removeEvacuate = P::ChildOfKind(m_cardSets[kSetEvacuate].Get(), "BUTTON_REMOVE", isButton);
    m_secure = P::ChildOfKind(m_actionSets[kSetSecure].Get(), "BUTTON_SECURE", isButton);
    m_returnAllSecure = P::ChildOfKind(m_actionSets[kSetSecure].Get(), "BUTTON_RETURN_ALL", isButton);
    m_burnCollectionAH = P::ChildOfKind(m_actionSets[kSetCollectionAH].Get(), "BUTTON_BURN", isButton);
    m_burnCollection = P::ChildOfKind(m_actionSets[kSetCollection].Get(), "BUTTON_BURN", isButton);
    m_evacuate = P::ChildOfKind(m_actionSets[kSetEvacuate].Get(), "BUTTON_EVACUATE", isButton);
    m_returnAllEvacuate = P::ChildOfKind(m_actionSets[kSetEvacuate].Get(), "BUTTON_RETURN_ALL", isButton);
    m_listLayout = P::ChildOfKind(root, "LIST_LAYOUT", &UIElement::IsUILayout);
    m_list = P::ChildOfKind(root, "LIST", &UIElement::IsUIScrollPane);
    m_statusLayout = P::ChildOfKind(root, "StatusLayout", &UIElement::IsUILayout);
    m_itemTemplate = P::Child(P::Child(root, "ITEMS_LIST"), "BUTTON_ITEM");
    if (UIElement* list = m_list.Get())
        AddScrollTarget(list);

    struct ButtonRow
    {
        UIElement* Button;
        void (*Callback)(SafePointerRoot*, UIEventInfo*);
    };
    // Twin buttons of different sets share one callback. The callback is not told which twin was
    // pressed, so the work behind it has to depend on the panel's state instead.
    const ButtonRow rows[] = {
        {m_exit.Get(), &OnExit},
        {m_putInSecure.Get(), &OnPutIn},
        {m_putInEvacuate.Get(), &OnPutIn},
        {m_removeSecure.Get(), &OnRemove},
        {m_removeEvacuate.Get(), &OnRemove},
        {m_secure.Get(), &OnPack},
        {m_evacuate.Get(), &OnPack},
        {m_returnAllSecure.Get(), &OnReturnAll},
        {m_returnAllEvacuate.Get(), &OnReturnAll},
        {m_burnCollectionAH.Get(), &OnBurn},
        {m_burnCollection.Get(), &OnBurn},
    };
    for (const ButtonRow& row : rows)
    {
        // The panel itself is the target handed back to the static callbacks, where PanelOf casts
        // it to this class again.
        if (row.Button != nullptr)
            row.Button->AddEventCallbackToSelf(this, row.Callback, UIEVENT_ACTION, 0, true);
    }
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, m_exit.Get());
}

void HeritageManagementUI::Open(DravonUIPanelParams* params)
{
    namespace P = HeritageManagementUIParts;
    DravonUIPanelController::Open(params);
    // The list, selection and box total are reset on opening, not in Close, so they keep their
    // last values while the panel is closed.
    m_selected = -1;
    m_boxTotal = 0;
    m_burnPending = false;
    m_cameraMovedToUser = false;
    m_entries.Clear();
    // Null or differently typed parameters give null here. The item is then null too, GetContainer
    // finds nothing and the opening ends in the error branch below.
    const auto* heritageParams = dynamic_cast<const DravonUIPanelHeritageManagerParams*>(params);
    m_user = heritageParams != nullptr ? heritageParams->m_user : nullptr;
    m_item = heritageParams != nullptr ? heritageParams->m_item : nullptr;

    const DravonCollectionContainerComponent* container = GetContainer();
    // The count stands for "no container", so the mode test below rejects a missing container as
    // well as an unmanaged mode.
    const u32 mode = container != nullptr ? container->GetContainerMode() : kContainerModeCount;
    if (mode != kContainerModeToSecure && mode != kContainerModeCollection)
    {
        const DravonItemEntity* item = m_item.Get();
        if (container == nullptr)
            GameConsole::PrintErrorMessage(
                kChannelGeneral,
                "[HeritageManagementUI] Item \"%s\" has no DravonCollectionContainerComponent",
                item != nullptr ? item->GetName().c_str() : "");
        else
            GameConsole::PrintErrorMessage(
                kChannelGeneral, "[HeritageManagementUI] Container \"%s\" of mode %s is not managed here",
                item != nullptr ? item->GetName().c_str() : "", GetContainerModeName(mode));
        // Forgotten only after the error lines have read the item's name. The camera flag is still
        // false at this point, so closing from here does not move the camera.
        m_user = nullptr;
        m_item = nullptr;
        CloseNow();
        return;
    }

    const u32 flags = UIACTIONFLAG_SYSTEMTIME;
    if (UIElement* exit = m_exit.Get())
        exit->ApplyRecipePreset("ENABLED", true, 0.0f, flags, 0, true, false);
    // A starting state only: RefreshCard and RefreshActions run further down and have the last
    // word on the buttons, so these loops must stay before them.
    for (UIElement* button :
         {m_putInSecure.Get(), m_removeSecure.Get(), m_putInEvacuate.Get(), m_removeEvacuate.Get()})
    {
        if (button == nullptr)
            continue;
        button->ApplyRecipePreset("DISABLED", true, 0.0f, flags, 0, true, false);
        button->SetEnable(false);
    }
    for (UIElement* button : {m_secure.Get(), m_returnAllSecure.Get(), m_burnCollectionAH.Get(),
                              m_burnCollection.Get(), m_evacuate.Get(), m_returnAllEvacuate.Get()})
    {
        if (button != nullptr)
            button->ApplyRecipePreset("DISABLED", true, 0.0f, flags, 0, true, false);
    }

    ShowContainerName();
    // The list comes first because the card and the actions depend on its entries. Nothing is
    // selected yet, as m_selected was set to -1 above.
    RebuildList();
    RefreshCard();
    RefreshActions();
    // Laid out last, after the texts and the visibility of the status have changed.
    if (UIElement* layout = m_statusLayout.Get())
        static_cast<UILayout*>(layout)->Relayout();

    DravonItemEntity* user = m_user.Get();
    if (P::CameraFollowsUser(user))
    {
        GetDravonGameCamera().MoveTo(user->GetGlobalPosition(), P::kCameraMoveSeconds, P::kCameraMoveKind);
        // Remembered for Close, which cannot repeat the comparison: the focus may have changed or
        // the user may be gone by then.
        m_cameraMovedToUser = true;
        if (UIElement* root = GetRootElement())
        {
            // Made transparent at once, so the panel does not show while the camera travels. When
            // the user is already the focused dweller, this whole block is skipped and the panel
            // appears without a fade.
            root->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
            root->Wait(P::kFadeInDelay);
            root->ChangeColor(P::kFadeInSeconds, 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
}

// Only a container waiting to be secured has a status to show. Any other gets the main name and a
// hidden status.
void HeritageManagementUI::ShowContainerName()
{
    const DravonCollectionContainerComponent* container = GetContainer();
    const bool toSecure = container != nullptr && container->GetContainerMode() == kContainerModeToSecure;
    UIElement* status = m_status.Get();
    // The parent is switched rather than the text itself, so whatever else sits beside the status
    // in that parent disappears with it.
    if (status != nullptr && status->GetParent() != nullptr)
        status->GetParent()->SetVisible(toSecure);
    const char* nameKey = "UI/HeritageManagement/ContainerName/Main";
    if (toSecure)
    {
        // Indexed by the container's state, so the order must follow the state values: state 2
        // shows "Flooded". A new state needs a key here and a new upper bound in the test below.
        static const char* const kStatusKeys[] = {
            "UI/HeritageManagement/ContainerStatus/Safe",
            "UI/HeritageManagement/ContainerStatus/Wet",
            "UI/HeritageManagement/ContainerStatus/Flooded",
            "UI/HeritageManagement/ContainerStatus/Endangered",
        };
        const u32 state = container->GetContainerState();
        // A state past the last key leaves the old text in place instead of reading beyond the
        // array.
        if (status != nullptr && state <= kContainerStateEndangered)
            static_cast<UITextBase*>(status)->SetLocalizedText(kStatusKeys[state]);
        nameKey = "UI/HeritageManagement/ContainerName/ToSecure";
    }
    if (UIElement* name = m_name.Get())
        static_cast<UITextBase*>(name)->SetLocalizedText(nameKey);
}

void HeritageManagementUI::Close(void* pointer)
{
    namespace P = HeritageManagementUIParts;
    DravonUIPanelController::Close(pointer);
    // Drops the screen stack's focus, so that it does not stay on an element of the closed panel.
    GetGame().GetUIScreenStack().SetFocusedElement(nullptr);
    if (m_cameraMovedToUser)
    {
        // The focused dweller is asked for now, not remembered from the opening, so the camera
        // goes to whoever has the focus at closing. With nobody focused it stays where it is.
        if (DravonGameEntity* focused = GetDravonGameDelegate().GetFocusData().GetFocusedDweller())
            GetDravonGameCamera().MoveTo(focused->GetGlobalPosition(), P::kCameraMoveSeconds,
                                         P::kCameraMoveKind);
    }
    m_user = nullptr;
    m_item = nullptr;
    // A yes that Update has not yet taken is dropped here, so it cannot burn something after a
    // later opening.
    m_burnPending = false;
    m_cameraMovedToUser = false;
}

void HeritageManagementUI::Update()
{
    if (m_burnPending)
    {
        // Cleared before the call, because PrepareBurning closes the panel and one yes must start
        // one burn only.
        m_burnPending = false;
        PrepareBurning();
    }
    DravonUIPanelController::Update();
}

Vector HeritageManagementUI::GetGamepadFocusOrigin()
{
    return Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

// Looked up again on each call through the weak item pointer, so the result turns null once the
// item is gone. Callers must test it and should not keep it.
DravonCollectionContainerComponent* HeritageManagementUI::GetContainer() const
{
    const DravonItemEntity* item = m_item.Get();
    if (item == nullptr)
        return nullptr;
    // Built once, on the first call, and reused by later ones.
    static const NameString s_className(kContainerClassName);
    return dynamic_cast<DravonCollectionContainerComponent*>(
        item->FindComponentByClassName(s_className, false));
}

HeritageManagementListEntry* HeritageManagementUI::Selected()
{
    // Points into m_entries, so it is valid only until the list is changed or rebuilt. With three
    // entries, indices 0 to 2 give an entry, while -1 and 3 give null.
    return m_selected >= 0 && m_selected < m_entries.Size() ? &m_entries[m_selected] : nullptr;
}

bool HeritageManagementUI::IsGamepadMode()
{
    return GetDravonGameDelegate().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

// ---- Callbacks ----

namespace HeritageManagementUIParts
{
HeritageManagementUI* PanelOf(SafePointerRoot* target)
{
    // Null for a null target or one of another class, in which case the callbacks below do
    // nothing.
    return dynamic_cast<HeritageManagementUI*>(target);
}
i32 IndexOf(const UIEventInfo* info)
{
    // List events carry the row's index as their user value. Without an event the answer is -1,
    // the same value m_selected uses for no selection.
    return info != nullptr ? static_cast<i32>(info->userData) : -1;
}
} // namespace HeritageManagementUIParts

void HeritageManagementUI::OnExit(SafePointerRoot* target, UIEventInfo*)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->Close(nullptr);
}

void HeritageManagementUI::OnPutIn(SafePointerRoot* target, UIEventInfo*)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->PutInSelected();
}

void HeritageManagementUI::OnRemove(SafePointerRoot* target, UIEventInfo*)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->RemoveSelected();
}

void HeritageManagementUI::OnReturnAll(SafePointerRoot* target, UIEventInfo*)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->ReturnAll();
}

// Serves both the secure and the evacuate button. The state the boxed items get is not chosen here
// but comes from PackingState.
void HeritageManagementUI::OnPack(SafePointerRoot* target, UIEventInfo*)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->PreparePacking();
}

void HeritageManagementUI::OnBurn(SafePointerRoot* target, UIEventInfo*)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->Burn();
}

void HeritageManagementUI::OnListSelect(SafePointerRoot* target, UIEventInfo* info)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->SelectEntry(HeritageManagementUIParts::IndexOf(info));
}

void HeritageManagementUI::OnListUnselect(SafePointerRoot* target, UIEventInfo* info)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->UnselectEntry(HeritageManagementUIParts::IndexOf(info));
}

// Losing the highlight only has the row's button refreshed. The selection is not touched here.
void HeritageManagementUI::OnListUnhighlight(SafePointerRoot* target, UIEventInfo* info)
{
    if (HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target))
        panel->RefreshButton(HeritageManagementUIParts::IndexOf(info));
}

void HeritageManagementUI::OnBurnAnswered(SafePointerRoot* target, DravonUIPanelResult* result)
{
    HeritageManagementUI* panel = HeritageManagementUIParts::PanelOf(target);
    // Only result 1 counts as a yes; any other answer, or none, leaves the item alone. The burn is
    // just noted here and runs at the panel's next Update, unless Close comes first and clears the
    // flag.
    if (panel != nullptr && result != nullptr && result->Result == 1)
        panel->m_burnPending = true;
}
