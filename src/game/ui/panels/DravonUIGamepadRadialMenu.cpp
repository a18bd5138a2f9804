#include "game/ui/panels/DravonUIGamepadRadialMenu.h"

#include "app/game/Game.h"
#include "core/math/BoundingBox4.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonDistanceToQuery.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/MeshEntity.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"

namespace radialmenu
{
// One row of the ring's layout: the group it joins, the need (also the
// item-action tag that answers it), its button, the stick angles it takes
// (above `from` up to `to`) and where the arrow points for it.
struct EntryLayout
{
    i32 group;
    const char* name;
    const char* button;
    float from;
    float to;
    float arrow;
};

constexpr EntryLayout kEntries[] = {
    {DravonUIGamepadRadialMenu::kGroupTop, DravonUIGamepadRadialMenu::kUseBedEntry, "REST_IN_BED", -25.0f,
     25.0f, 0.0f},
    {DravonUIGamepadRadialMenu::kGroupRight, "RadialMenu_RawFood", "EAT_RAW_FOOD", 25.0f, 65.0f, 43.0f},
    {DravonUIGamepadRadialMenu::kGroupRight, "RadialMenu_CannedFood", "EAT_CANNED_FOOD", 65.0f, 100.0f,
     77.0f},
    {DravonUIGamepadRadialMenu::kGroupRight, DravonUIGamepadRadialMenu::kCookedFoodEntry, "EAT_COOKED_FOOD",
     100.0f, 140.0f, 117.0f},
    {DravonUIGamepadRadialMenu::kGroupRight, "RadialMenu_Vegetables", "EAT_VEGETABLES", 140.0f, 180.0f,
     160.0f},
    {DravonUIGamepadRadialMenu::kGroupLeft, "RadialMenu_Bandages", "USE_BANDAGES", 180.0f, 230.0f, 207.0f},
    {DravonUIGamepadRadialMenu::kGroupLeft, "RadialMenu_Meds", "USE_MEDS", 230.0f, 280.0f, 260.0f},
    {DravonUIGamepadRadialMenu::kGroupLeft, "RadialMenu_HerbalMeds", "USE_HERBAL_MEDS", 280.0f, 335.0f,
     310.0f},
};

// The background and label of each group, in group order.
constexpr const char* kBackgrounds[DravonUIGamepadRadialMenu::kGroupCount] = {"BG_TOP", "BG_RIGHT",
                                                                              "BG_LEFT"};
constexpr const char* kLabels[DravonUIGamepadRadialMenu::kGroupCount] = {
    "ORANGE_LABEL_TOP", "ORANGE_LABEL_RIGHT", "ORANGE_LABEL_LEFT"};

// Highlight presets go to the whole button with these action flags; the
// presets that take a highlight away use none.
constexpr u32 kHighlightPresetFlags = 32;

void SetShown(UIElement* element, bool shown)
{
    if (element == nullptr)
        return;
    if (shown)
        element->Show();
    else
        element->Hide();
}

// Only what the preset lists changes: the buttons keep their places and
// sizes.
void ApplyPreset(UIElement* element, const char* preset, u32 flags)
{
    if (element != nullptr)
        element->ApplyRecipePreset(preset, true, 0.0f, flags, 0, true, false);
}

bool InRange(const DravonUIGamepadRadialMenu::Entry& entry, float degrees)
{
    return entry.from < degrees && degrees <= entry.to;
}

// Whether `dweller` may take the action now: not switched off for
// everyone, not kept for other characters, and its script agrees.
bool CanBeUsedBy(VCDravonItemAction& action, DravonGameEntity& dweller)
{
    return !action.m_forceDisabled && !action.m_npcOnly && action.IsEnabled(&dweller);
}

// A bed is free when nobody lies in it and nobody else waits for it.
bool IsFreeBed(const VCDravonItemAction& action, const DravonGameEntity& dweller)
{
    if (action.GetIsRunning())
        return false;
    for (const SafePointer<DravonGameEntity>& waiting : action.GetReservations())
    {
        if (waiting.Get() != nullptr && waiting.Get() != &dweller)
            return false;
    }
    return true;
}

// The walking-graph route length from the dweller to where it would take
// the action, as its movement answers it; kNoPath when it has no route, or
// when the action's script, telling where the dweller would lie, took the
// dweller away.
float RouteLength(VCDravonItemAction& action, DravonGameEntity& dweller)
{
    const SafePointer<DravonGameEntity> alive(&dweller);
    const Matrix place = action.GetActionPosition(&dweller, action.m_positionParameter.c_str());
    if (alive.Get() == nullptr)
        return DravonDistanceToQuery::kNoPath;
    DravonDistanceToQuery query;
    query.X = place[3].x;
    query.Z = place[3].z;
    dweller.SendGameEvent(DRAVON_EVENT_CALCULATEDISTANCETO, &query, false);
    return query.Length;
}

bool IsCookedFood(const VCDravonItemAction& action)
{
    return action.HasTag(DravonUIGamepadRadialMenu::kCookedFoodTag) ||
           action.HasTag(DravonUIGamepadRadialMenu::kCookedFoodTag2);
}
} // namespace radialmenu

DravonUIGamepadRadialMenu::DravonUIGamepadRadialMenu()
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (screen == nullptr)
        return;
    // Below the HUD the first time; a menu made after another one (the
    // input mode changed back to the pad) finds the ring on the screen,
    // where the first one put it.
    UIElement* menu = screen->FindHUDElement(kMenuName);
    if (menu == nullptr)
        menu = screen->FindElementByName(kMenuName);
    if (menu == nullptr)
        return;
    m_menu = menu;

    // At the centre of the screen until it first opens.
    Vector size;
    Vector scale;
    menu->LoadRecipeVectorProperty(size, "Size", nullptr);
    menu->LoadRecipeVectorProperty(scale, "Scale", nullptr);
    m_halfSize = Vector(0.5f * size.x * scale.x, 0.5f * size.y * scale.y, 0.0f, 0.0f);
    menu->SetPosition(0.5f * UIScreen::GetUIScreenWidth() - m_halfSize.x,
                      0.5f * UIScreen::GetUIScreenHeight() - m_halfSize.y);

    m_arrow = menu->FindElementByName(kArrowName);
    for (i32 g = 0; g < kGroupCount; ++g)
    {
        m_groups[g].background = menu->FindElementByName(radialmenu::kBackgrounds[g]);
        m_groups[g].label = menu->FindElementByName(radialmenu::kLabels[g]);
    }
    for (const radialmenu::EntryLayout& layout : radialmenu::kEntries)
    {
        UIElement* button = menu->FindElementByName(layout.button);
        if (button == nullptr || !button->IsUIButton())
            continue;
        Entry entry;
        entry.name = NameString(layout.name);
        entry.button = button;
        entry.from = layout.from;
        entry.to = layout.to;
        entry.arrowAngle = layout.arrow;
        m_groups[layout.group].entries.Add(entry);
    }

    // The ring stands on the screen itself, so that hiding the HUD leaves
    // an open ring in view.
    screen->AddChild(menu);
    menu->Hide();
}

DravonUIGamepadRadialMenu::~DravonUIGamepadRadialMenu()
{
    // A menu that goes while open takes its ring away and hands its pause
    // back.
    if (UIElement* menu = m_menu.Get())
        menu->Hide();
    if (m_holdsPause)
        GetGame().PauseGameplay(false);
}

bool DravonUIGamepadRadialMenu::IsOpen() const
{
    const UIElement* menu = m_menu.Get();
    return menu != nullptr && menu->IsVisibleFlag();
}

void DravonUIGamepadRadialMenu::SetOpen(bool open)
{
    UIElement* menu = m_menu.Get();
    if (menu == nullptr)
        return;
    if (!open)
    {
        menu->Hide();
        HoldPause(false);
        return;
    }

    for (i32 g = 0; g < kGroupCount; ++g)
        ResetGroup(m_groups[g]);
    radialmenu::SetShown(m_arrow.Get(), false);
    m_highlighted = nullptr;

    // The providers' scripts may take the dweller away: each need asks
    // about it only while it is still there.
    const SafePointer<DravonGameEntity> dweller(GetDravonGameDelegate().GetFocusData().GetFocusedDweller());
    PlaceAround(dweller.Get());
    // The scene's items as they stand now: the actions' scripts asked below
    // may add or remove items.
    DynarraySafe<SafePointer<DravonItemEntity>> items;
    if (DravonScene* scene = GetRunningDravonScene())
    {
        for (const SafePointer<DravonItemEntity>& item : scene->GetItemEntities())
        {
            if (item.Get() != nullptr && !item->GetActions().IsEmpty())
                items.Add(item);
        }
    }
    for (i32 g = 0; g < kGroupCount; ++g)
    {
        for (Entry& entry : m_groups[g].entries)
        {
            FindProvider(entry, dweller.Get(), items);
            if (UIElement* button = entry.button.Get())
            {
                button->SetEnable(entry.enabled);
                radialmenu::ApplyPreset(button, entry.enabled ? kPresetEnabled : kPresetDisabled, 0);
            }
        }
    }
    // The scripts asked may have taken the ring away with its screen.
    if (UIElement* ring = m_menu.Get())
    {
        ring->Show();
        HoldPause(true);
    }
}

void DravonUIGamepadRadialMenu::HighlightByAngle(float degrees)
{
    m_highlighted = nullptr;
    i32 matchedGroup = -1;
    for (i32 g = 0; g < kGroupCount && m_highlighted == nullptr; ++g)
    {
        for (const Entry& entry : m_groups[g].entries)
        {
            if (radialmenu::InRange(entry, degrees) || radialmenu::InRange(entry, degrees - 360.0f))
            {
                m_highlighted = &entry;
                matchedGroup = g;
                break;
            }
        }
    }
    if (m_highlighted == nullptr)
        return;

    Group& group = m_groups[matchedGroup];
    UIElement* button = m_highlighted->button.Get();
    if (group.hasHighlight && group.highlightedButton.Get() != button)
        radialmenu::ApplyPreset(group.highlightedButton.Get(),
                                group.highlightedEnabled ? kPresetEnabled : kPresetDisabled, 0);
    if (m_highlighted->enabled)
        radialmenu::ApplyPreset(button, kPresetHighlighted, radialmenu::kHighlightPresetFlags);
    group.highlightedButton = button;
    group.highlightedEnabled = m_highlighted->enabled;
    group.hasHighlight = true;
    radialmenu::SetShown(group.background.Get(), true);
    radialmenu::SetShown(group.label.Get(), true);
    for (i32 g = 0; g < kGroupCount; ++g)
    {
        if (g != matchedGroup)
            ResetGroup(m_groups[g]);
    }
    if (UIElement* arrow = m_arrow.Get())
    {
        arrow->SetRotation(m_highlighted->arrowAngle);
        arrow->Show();
    }
}

void DravonUIGamepadRadialMenu::ResetGroup(Group& group)
{
    for (const Entry& entry : group.entries)
    {
        if (UIElement* button = entry.button.Get())
            button->SetEnable(entry.enabled);
    }
    radialmenu::SetShown(group.background.Get(), false);
    radialmenu::SetShown(group.label.Get(), false);
    if (group.hasHighlight && group.highlightedEnabled)
        radialmenu::ApplyPreset(group.highlightedButton.Get(), kPresetEnabled,
                                radialmenu::kHighlightPresetFlags);
    group.highlightedButton = nullptr;
    group.highlightedEnabled = false;
    group.hasHighlight = false;
}

void DravonUIGamepadRadialMenu::PlaceAround(DravonGameEntity* dweller)
{
    const Entity* body = dweller != nullptr ? dweller->GetCollidableChild() : nullptr;
    UIElement* menu = m_menu.Get();
    if (body == nullptr || menu == nullptr)
        return;
    Vector centre;
    body->ComputeWorldBounds().GetCenter(centre);
    centre.w = 1.0f;
    Vector point;
    if (!GetGame().WorldPositionToUIPoint(centre, point))
        return;
    menu->SetPosition(point.x - m_halfSize.x, point.y - m_halfSize.y);
}

void DravonUIGamepadRadialMenu::FindProvider(Entry& entry, DravonGameEntity* dweller,
                                             const DynarraySafe<SafePointer<DravonItemEntity>>& items)
{
    entry.enabled = false;
    entry.providerAction = nullptr;
    entry.providerItem = nullptr;
    if (dweller == nullptr)
        return;

    const bool bed = entry.name == NameString(kUseBedEntry);
    const bool cooked = entry.name == NameString(kCookedFoodEntry);
    float bestRoute = DravonDistanceToQuery::kNoPath;
    for (const SafePointer<DravonItemEntity>& itemPointer : items)
    {
        DravonItemEntity* item = itemPointer.Get();
        if (item == nullptr)
            continue;
        VCDravonItemAction* action = item->GetActionWithTag(entry.name);
        if (action == nullptr)
            continue;
        // The action's script answers whether the dweller may use it and
        // where it would lie; either answer may take the action, its item
        // or the dweller away.
        const SafePointer<VCDravonItemAction> actionAlive(action);
        const SafePointer<DravonItemEntity> itemAlive(item);
        const SafePointer<DravonGameEntity> dwellerAlive(dweller);
        const auto gone = [&] { return actionAlive.Get() == nullptr || itemAlive.Get() == nullptr; };
        const bool usable = radialmenu::CanBeUsedBy(*action, *dweller);
        if (dwellerAlive.Get() == nullptr)
            return;
        if (gone() || !usable)
            continue;
        if (cooked && !radialmenu::IsCookedFood(*action))
            continue;
        if (!bed)
        {
            entry.providerAction = action;
            entry.providerItem = item;
            entry.enabled = true;
            return;
        }
        if (!radialmenu::IsFreeBed(*action, *dweller))
            continue;
        const float route = radialmenu::RouteLength(*action, *dweller);
        if (dwellerAlive.Get() == nullptr)
            return;
        if (gone())
            continue;
        // A bed the dweller cannot walk to is no bed for it.
        if (route < bestRoute)
        {
            bestRoute = route;
            entry.providerAction = action;
            entry.providerItem = item;
            entry.enabled = true;
        }
    }
}

void DravonUIGamepadRadialMenu::HoldPause(bool hold)
{
    if (hold == m_holdsPause)
        return;
    m_holdsPause = hold;
    GetGame().PauseGameplay(hold);
}
