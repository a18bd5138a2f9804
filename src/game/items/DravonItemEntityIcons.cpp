// The action icons above an item entity: when they are offered (side of
// approach, tracking while scavenging), the marker's rebuild and close, and
// the clicks that order the focused character to use an action.
//
// The marker belongs to the in-game screen; the entity points at it weakly
// and queues its deletion when it closes it. A marker the screen cannot make,
// or one without "ACTIVE", leaves the entity without icons, silently: a
// missing look is no fault of the game's state.
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"

namespace
{
UIElement* MarkerFromInGameScreen(DravonItemEntity& entity, const Vector& offset, i32 iconCount)
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (screen == nullptr)
        return nullptr;
    // The offset is in the entity's own frame; the buttons follow the
    // entity at a world offset from its position.
    Vector worldOffset(offset.x, offset.y, offset.z, 0.0f);
    worldOffset.Transform3DNormal(entity.GetGlobalLocationMatrix());
    return screen->CreateActionButtons(&entity, worldOffset, iconCount);
}

DravonItemEntity::ActionIconMarkerFactory g_actionIconMarkerFactory = &MarkerFromInGameScreen;

DravonGameEntity* IconFocusedCharacter()
{
    return DravonGameEntity::From(GetDravonGameDelegate().GetFocusData().GetFocusedDweller());
}

u32 IconActionBit(i32 index)
{
    // More than 32 actions share bits cyclically.
    return 1u << (static_cast<u32>(index) % 32u);
}

// The first button among `element` and its following siblings; null when a
// sibling that is no button comes first.
UIElement* IconButtonOrNull(UIElement* element)
{
    return element != nullptr && element->IsUIButton() ? element : nullptr;
}

UIElement* IconFirstButtonChild(UIElement* parent)
{
    for (UIElement* child = parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsUIButton())
            return child;
    }
    return nullptr;
}

// The index of the action a clicked icon stands for. The callback's user
// data is the action's index when the marker was built; the list compacts
// at the next update while the marker stays, so the button's action id
// (its user value) decides: the index where that action is now, -1 when it
// is gone.
i32 ClickedActionIndex(const DravonItemEntity& entity, const UIEventInfo& info)
{
    const u64 actionId = info.element != nullptr ? info.element->GetUserValue() : 0;
    if (actionId == 0)
        return static_cast<i32>(info.userData);
    const DynarrayOfPointers<VCDravonItemAction>& actions = entity.GetActions();
    for (i32 i = 0; i < actions.Size(); ++i)
    {
        if (actions[i] != nullptr && actions[i]->GetId() == actionId)
            return i;
    }
    return -1;
}

void OnIconAction(SafePointerRoot* target, UIEventInfo* info)
{
    if (auto* entity = dynamic_cast<DravonItemEntity*>(target))
        entity->OnActionIconClicked(ClickedActionIndex(*entity, *info), info->tapSource == kMouseButtonRight);
}

void OnIconDoubleClick(SafePointerRoot* target, UIEventInfo* info)
{
    if (auto* entity = dynamic_cast<DravonItemEntity*>(target))
        entity->OnActionIconClicked(ClickedActionIndex(*entity, *info), true);
}

} // namespace

void DravonItemEntity::SetActionIconMarkerFactory(ActionIconMarkerFactory factory)
{
    g_actionIconMarkerFactory = factory != nullptr ? factory : &MarkerFromInGameScreen;
}

void DravonItemEntity::RefreshContextMenu(bool force, bool withoutAnimation)
{
    // While the scene keeps its indicators hidden (a placement runs) no icon
    // comes back, neither asked for nor by the scene's background refresh.
    if (const DravonScene* scene = GetRunningDravonScene(); scene != nullptr && scene->AreIndicatorsHidden())
        return;
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    const bool scavenging = delegate.IsScavenge();
    if (scavenging && m_trackingCount == 0)
        return;
    DravonGameEntity* focused = IconFocusedCharacter();
    if (GetRunningDravonScene() != nullptr && focused == nullptr &&
        (scavenging || !GetDravonMainParams().m_showItemIconsInShelterWithoutFocusedDweller))
        return;

    // The side of approach: an item open on one side only offers its icons
    // while scavenging to a focused character standing on that side.
    bool offered = m_accessibleFromLeft && m_accessibleFromRight;
    if (!offered && (m_accessibleFromLeft || m_accessibleFromRight))
    {
        if (!scavenging)
            offered = true;
        else if (focused != nullptr)
        {
            Vector local = focused->GetGlobalPosition();
            local.Transform3D(GetInversedGlobalLocationMatrix());
            offered = m_accessibleFromLeft ? local.x < 0.0f : local.x > 0.0f;
        }
    }

    u32 mask = 0;
    i32 shown = 0;
    if (offered)
    {
        bool dirty = false;
        for (i32 i = 0; i < m_itemActions.Size(); ++i)
        {
            VCDravonItemAction* action = m_itemActions[i];
            if (action == nullptr)
                continue;
            action->UpdateIconState(focused);
            dirty = dirty || action->m_refreshRequired;
            if (action->m_iconState != VCDravonItemAction::kIconStateHidden &&
                (m_trackingCount != 0 || !action->m_visibleInRangeOnly || !scavenging))
            {
                mask |= IconActionBit(i);
                ++shown;
            }
        }
        if (!dirty && !force)
            return;
    }
    else if (!force)
        return;

    CloseContextMenu();
    Vector offset(0.0f, 0.0f, 0.0f, 1.0f);
    if (const Entity* anchor = GetChildByName("~IconMarker"))
        offset = anchor->GetLocalPosition();
    else
    {
        // Seven tenths up the entity's own height: up in an entity's local
        // frame is y (its models stand on their local y; the scene turns
        // that into the world's z), the axis the HUD's bars stand on too.
        const BoundingBox4& bounds = GetLocalBounds();
        offset.y = 0.7f * bounds.max.y + 0.3f * bounds.min.y;
    }
    if (UIElement* old = m_iconMarker.Get())
        old->Delete();
    m_iconMarker = g_actionIconMarkerFactory(*this, offset, shown);
    UIElement* marker = m_iconMarker.Get();
    if (marker == nullptr)
        return;
    m_iconMask = static_cast<i32>(mask);
    if (!withoutAnimation)
    {
        marker->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
        marker->Wait(0.5f);
        marker->ChangeColor(0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    UIElement* active = marker->FindElementByName("ACTIVE");
    if (active == nullptr)
        return;
    UIElement* inactive = marker->FindElementByName("INACTIVE");

    DynarraySafe<SafePointer<UIElement>> runningButtons;
    UIElement* button = IconFirstButtonChild(active);
    for (i32 i = 0; i < m_itemActions.Size(); ++i)
    {
        VCDravonItemAction* action = m_itemActions[i];
        if (action == nullptr)
            continue;
        if ((mask & IconActionBit(i)) != 0)
        {
            if (button == nullptr)
                break;
            VCDravonItemAction::ShowIconTile(*button, action->m_iconTextureName, action->m_iconIndex);
            button->AddEventCallback(this, &OnIconAction, UIEVENT_ACTION, static_cast<u64>(i),
                                     UIEVENTFLAG_ONENABLE);
            button->AddEventCallback(this, &OnIconDoubleClick, UIEVENT_DOUBLECLICK, static_cast<u64>(i),
                                     UIEVENTFLAG_ONENABLE);
            button->SetUserValue(action->GetId());
            button->Show();
            button->SetEnable(action->m_iconState != VCDravonItemAction::kIconStateNoProgress);
            if (action->GetIsRunning())
                runningButtons.Add(SafePointer<UIElement>(button));
            action->SetIconElement(button);
            button = IconButtonOrNull(button->GetNextSibling());
        }
        else
            action->UpdateIcon();
        active->Show();
        if (inactive != nullptr)
            inactive->Hide();
    }
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action != nullptr && action->m_refreshRequired)
            action->UpdateIcon();
    }
    // The icons of running actions go last, in the order met.
    for (const SafePointer<UIElement>& running : runningButtons)
    {
        if (UIElement* moved = running.Get(); moved != nullptr && moved->GetParent() == active)
        {
            active->RemoveChild(moved);
            active->AddChild(moved);
        }
    }
}

UIElement* DravonItemEntity::GetIconMarker() const
{
    return m_iconMarker.Get();
}

void DravonItemEntity::CloseContextMenu()
{
    if (UIElement* marker = m_iconMarker.Get())
    {
        if (UIElement* active = marker->FindElementByName("ACTIVE"))
        {
            for (UIElement* child = active->GetFirstChild(); child != nullptr;
                 child = child->GetNextSibling())
                child->ClearFlag(UIFLAG_FOCUSABLEWITHMOUSE);
        }
        // Renamed so that nothing finds it by its own name while it fades.
        marker->SetName("ContextMenuUI");
        marker->RemoveAllActions(-1);
        marker->BlendOutAndHide(0.3f);
        marker->Delete();
    }
    m_iconMarker = nullptr;
    m_iconMask = -1;
}

void DravonItemEntity::OnSeenBySensor(DravonGameEntity* observer)
{
    (void)observer;
    ++m_trackingCount;
    if (m_trackingCount == 1 && IconFocusedCharacter() != nullptr && GetDravonGameDelegate().IsScavenge())
        RefreshContextMenu(true, false);
}

void DravonItemEntity::OnLostBySensor(DravonGameEntity* observer)
{
    (void)observer;
    // A loss nobody's sight reported before changes nothing: the count
    // never goes below zero, where "untracked" would no longer read as 0.
    if (m_trackingCount == 0)
        return;
    --m_trackingCount;
    if (m_trackingCount == 0 && m_iconMarker.Get() != nullptr && GetDravonGameDelegate().IsScavenge() &&
        IconFocusedCharacter() != nullptr)
        CloseContextMenu();
}

void DravonItemEntity::OnActionIconClicked(i32 index, bool immediate)
{
    if (index < 0 || index >= m_itemActions.Size())
        return;
    VCDravonItemAction* action = m_itemActions[index];
    DravonGameEntity* focused = IconFocusedCharacter();
    if (action == nullptr || focused == nullptr || action->HasTag("IgnoreClicks"))
        return;
    const SafePointer<VCDravonItemAction> actionAlive(action);
    const SafePointer<DravonGameEntity> focusedAlive(focused);
    DravonItemUseRequest request;
    request.Item = this;
    request.Action = action;
    request.ActionIndex = index;
    request.Immediate = immediate || action->m_isInstant;
    request.UseValue = action->m_useValue;
    // The stand position asks the script: it may remove the action or
    // destroy either entity.
    request.Position = action->GetActionPosition(
        focused, action->m_positionParameter.IsEmpty() ? nullptr : action->m_positionParameter.c_str());
    if (!actionAlive || !focusedAlive)
        return;
    focused->SendGameEvent(DRAVON_EVENT_USEITEM, &request, true);
}

void DravonItemEntity::OnActionIconUsed(VCDravonItemAction* action)
{
    if (action == nullptr)
        return;
    const i32 index = m_itemActions.Find(action);
    if (index >= 0)
        OnActionIconClicked(index, true);
}

UIElement* DravonItemEntity::GetActionIcon(i32 n) const
{
    UIElement* marker = m_iconMarker.Get();
    UIElement* active = marker != nullptr ? marker->FindElementByName("ACTIVE") : nullptr;
    if (active == nullptr || n < 0)
        return nullptr;
    for (UIElement* child = active->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsUIButton() && n-- == 0)
            return child;
    }
    return nullptr;
}

void DravonItemEntity::CollectEnabledActionIcons(DynarraySafe<SafePointer<UIElement>>& out,
                                                 DravonGameEntity* user)
{
    UIElement* marker = m_iconMarker.Get();
    UIElement* active = marker != nullptr ? marker->FindElementByName("ACTIVE") : nullptr;
    if (active == nullptr)
        return;
    // The buttons first: "IsEnabled" is script and may change the marker.
    DynarraySafe<SafePointer<UIElement>> buttons;
    for (UIElement* child = active->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsUIButton())
            buttons.Add(SafePointer<UIElement>(child));
    }
    const SafePointer<DravonItemEntity> alive(this);
    const SafePointer<DravonGameEntity> userAlive(user);
    for (const SafePointer<UIElement>& entry : buttons)
    {
        UIElement* button = entry.Get();
        if (!alive || button == nullptr)
            continue;
        VCDravonItemAction* owner = nullptr;
        for (VCDravonItemAction* action : m_itemActions)
        {
            if (action != nullptr && action->GetId() == button->GetUserValue())
            {
                owner = action;
                break;
            }
        }
        if (owner != nullptr && owner->IsEnabled(userAlive.Get()) && entry.Get() != nullptr)
            out.Add(entry);
    }
}
