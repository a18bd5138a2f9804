// The item action's icon: its state for a user, its redraw from the HUD
// recipe's presets, its count, progress, sub-icon and markers, the special
// actions' mouse-over highlight and the failure blink.
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonStoryNewsFlags.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <strings.h>

namespace ItemActionIconLook
{
// The looks (presets) run on channel 0; the turning indicator on a channel
// of its own, so that a new look never stops it and stopping it never
// touches a look.
constexpr u32 kLookChannel = 0;
constexpr u32 kTurnChannel = 1;
// Looks run on the hardware clock: a paused game still shows them.
constexpr u32 kLookFlags = UIACTIONFLAG_SYSTEMTIME;
constexpr u32 kBlinkFlags = UIACTIONFLAG_SYSTEMTIME | UIACTIONFLAG_REPEAT;
constexpr float kAtOnce = 0.0f;
constexpr float kSpecialBlinkSeconds = 0.75f;
constexpr float kUseBlinkSeconds = 0.3f;
constexpr float kFailureBlinkSeconds = 0.1f;
constexpr float kHighlightSeconds = 0.1f;
// The undetermined progress turns once every three seconds.
constexpr float kTurnSeconds = 3.0f;
constexpr float kTurnDegrees = 360.0f;

bool g_takeCounterFlag = false;

// The preset `name` on `element` and every part that has one of that name;
// queued after what the channel already holds unless `replace`.
void ApplyLook(UIElement* element, const char* name, float seconds, u32 flags, bool replace = false)
{
    if (element != nullptr)
        element->ApplyRecipePreset(name, true, seconds, flags, kLookChannel, replace, false);
}

void ShowPart(UIElement* part, bool show)
{
    if (part != nullptr)
        part->SetVisible(show, true, true);
}

// The turning indicator stops and stands upright again.
void StopTurning(UIElement* part)
{
    if (part == nullptr)
        return;
    part->RemoveAllActions(static_cast<i32>(kTurnChannel));
    part->SetRotation(0.0f);
}

// One turn every kTurnSeconds, for ever: the turn to 360 degrees and the
// step back to 0 take turns at the tail of the channel. Whatever turned
// before is dropped first, so redraws never pile turns up.
void StartTurning(UIElement* part)
{
    if (part == nullptr)
        return;
    StopTurning(part);
    part->Rotate(kTurnSeconds, kTurnDegrees, UIACTIONFLAG_REPEAT, kTurnChannel);
    part->Rotate(0.0f, 0.0f, UIACTIONFLAG_REPEAT, kTurnChannel);
}

// A script's progress as a colour's alpha: 0 to 1, NaN as 0.
float ClampedProgress(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

void SetText(UIElement* part, const char* text)
{
    if (part != nullptr && part->IsUITextBase())
        static_cast<UITextBase*>(part)->SetText(text);
}

// The part of `icon` named `name`, kept only when `keep` says it is of the
// right kind.
UIElement* FindPart(UIElement& icon, const char* name, bool (UIElement::*keep)() const = nullptr)
{
    UIElement* part = icon.FindElementByName(name);
    if (part != nullptr && keep != nullptr && !(part->*keep)())
        return nullptr;
    return part;
}

// The fuel resource's icon index as a tile: a negative index is tile 0.
u32 FuelTile(const DravonItemElementConfig& definition)
{
    return definition.m_fuelResourceIconIndex > 0 ? static_cast<u32>(definition.m_fuelResourceIconIndex) : 0u;
}
} // namespace ItemActionIconLook

// ---- State ----

void VCDravonItemAction::UpdateIconState(const DravonGameEntity* user, bool hideOutsideScavenging)
{
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    i32 state = m_iconState;
    if (m_forceDisabled || (hideOutsideScavenging && !delegate.IsScavenge()))
        state = kIconStateHidden;
    else if (user != nullptr)
    {
        // Both questions may run scripts that destroy the action (its owner
        // dying); the user is not touched after them.
        const SafePointer<VCDravonItemAction> alive(this);
        bool inCombatMode = false;
        // A question only: answering it changes nothing of the user's.
        const_cast<DravonGameEntity*>(user)->SendGameEvent(DRAVON_EVENT_ISINCOMBATMODE, &inCombatMode, true);
        if (!alive)
            return;
        const bool enabled = IsEnabled(user);
        if (!alive)
            return;

        const DravonItemEntity* owner = GetOwner();
        bool visible = !m_npcOnly && m_visibleInContextMenu && (!m_isRunning || m_visibleWhenRunning) &&
                       (enabled || m_visibleWhenDisabled);
        if (visible && delegate.IsInCutsceneMode() && (owner == nullptr || !owner->HasTag("KeepActionsVisible")))
            visible = false;
        const DravonScene* scene = GetRunningDravonScene();
        if (visible && scene != nullptr && scene->IsSlowdownActive() && !m_isVisibleDuringCombatSlowdown)
            visible = false;
        if (visible && !m_availableInHomeShelter && !delegate.IsScavenge())
            visible = false;
        if (visible && owner != nullptr && owner->HasTag("ActionHiddenInSummer") &&
            !GetDravonGlobalState().GetIsWinter())
            visible = false;
        if (visible)
            visible = inCombatMode ? (m_isVisibleWithCarriedWeapon || m_isVisibleWithCarriedWeaponOnly)
                                   : !m_isVisibleWithCarriedWeaponOnly;

        if (!visible)
            state = kIconStateHidden;
        else if (!enabled)
            state = kIconStateNoProgress;
        else
            state = m_progressAnimationShown ? kIconStateInUse : kIconStateEnabled;
    }
    if (state != m_iconState)
    {
        m_iconState = state;
        m_refreshRequired = true;
    }
}

// ---- Redraw ----

void VCDravonItemAction::UpdateIcon()
{
    using namespace ItemActionIconLook;
    UIElement* icon = m_iconElement.Get();
    if (icon != nullptr && !icon->IsReleased())
    {
        // Scripts and UI callbacks run from here (the count's flag, the
        // element's state hooks) may end the element or the action.
        const SafePointer<VCDravonItemAction> alive(this);
        const SafePointer<UIElement> iconAlive(icon);
        switch (m_iconState)
        {
        case kIconStateEnabled:
        case 4:
            icon->SetEnable(true);
            if (!iconAlive || !alive)
                return;
            icon->RemoveAllActions(-1);
            ShowProgressLook(m_progressPersistent);
            UpdateCountText();
            UpdateSubIcon();
            ShowPart(m_pickCraftPart.Get(), m_pickupIcon);
            if (OwnerIsSelectedOrCared())
                ShowPart(m_backgroundPart.Get(), true);
            if (IsSpecialHighlightOn())
            {
                ApplyLook(icon, "ENABLED", kAtOnce, kLookFlags);
                ApplyLook(icon, "ENABLED", kSpecialBlinkSeconds, kBlinkFlags);
                ApplyLook(icon, "FLASH", kSpecialBlinkSeconds, kBlinkFlags);
            }
            break;
        case kIconStateInUse:
            UpdateCountText();
            ShowPart(m_pickCraftPart.Get(), false);
            if (m_progressAnimationShown)
            {
                if (!m_progressUndetermined)
                {
                    icon->SetEnable(false);
                    if (!iconAlive || !alive)
                        return;
                    icon->RemoveAllActions(-1);
                    ApplyLook(icon, "USE", kUseBlinkSeconds, kBlinkFlags);
                    ApplyLook(icon, "USEBLINK", kUseBlinkSeconds, kBlinkFlags);
                }
                ShowProgressLook(true);
            }
            if (OwnerIsSelectedOrCared())
                ShowPart(m_backgroundPart.Get(), false);
            break;
        case kIconStateHidden:
            icon->Hide();
            break;
        case kIconStateNoProgress:
            ApplyLook(icon, "NOPROGRESS", kAtOnce, kLookFlags);
            UpdateCountText();
            ShowPart(m_pickCraftPart.Get(), false);
            if (m_countVisible)
                ShowPart(m_countPart.Get(), true);
            icon->SetEnable(false);
            break;
        default:
            break;
        }
        if (!alive)
            return;
    }
    m_refreshRequired = false;
}

void VCDravonItemAction::ShowProgressLook(bool show)
{
    using namespace ItemActionIconLook;
    UIElement* icon = m_iconElement.Get();
    if (icon == nullptr)
        return;
    UIElement* bar = m_progressPart.Get();
    if (!show)
    {
        StopTurning(bar);
        ApplyLook(icon, "NOPROGRESS", kAtOnce, kLookFlags);
        return;
    }
    if (m_progressUndetermined)
    {
        ApplyLook(icon, "PROGRESS_ROTATION", kAtOnce, kLookFlags);
        StartTurning(bar);
        return;
    }
    StopTurning(bar);
    if (m_showRedProgressBar)
        bar = m_progressRedPart.Get();
    ApplyLook(icon, m_showRedProgressBar ? "PROGRESS_RED" : "PROGRESS", kAtOnce, kLookFlags);
    if (bar != nullptr)
        bar->SetLinearColor(1.0f, 1.0f, 1.0f, ClampedProgress(m_progress));
}

void VCDravonItemAction::FormatCountText(char* out, u32 size) const
{
    if (out == nullptr || size == 0)
        return;
    if (m_countAsFraction)
        std::snprintf(out, size, "%u/%u", m_count, m_countTotal);
    else
        std::snprintf(out, size, "%u", m_count);
}

void VCDravonItemAction::UpdateCountText()
{
    using namespace ItemActionIconLook;
    // The crafting side lowered its count while its tag changed: the shown
    // count follows once.
    if (g_takeCounterFlag && strcasecmp(GetLuaClassName(), kTakeCraftedItemsClass) == 0)
    {
        g_takeCounterFlag = false;
        if (m_count > 1)
            --m_count;
    }
    UIElement* count = m_countPart.Get();
    if (count == nullptr)
        return;
    char text[32];
    FormatCountText(text, sizeof(text));
    SetText(count, text);
    ShowPart(count, m_countVisible);
}

void VCDravonItemAction::UpdateSubIcon()
{
    using namespace ItemActionIconLook;
    UIElement* subIcon = m_subIconPart.Get();
    const DravonItemEntity* owner = GetOwner();
    const DravonItemElementConfig* definition =
        m_subIconFuel && owner != nullptr ? owner->GetShelterItemDefinition() : nullptr;
    if (definition == nullptr)
    {
        ShowPart(subIcon, false);
        return;
    }
    if (subIcon != nullptr)
        ShowIconTile(*subIcon, definition->m_fuelResourceIconTextureName, FuelTile(*definition));
    char text[16];
    std::snprintf(text, sizeof(text), "%d", definition->m_fuelResourceCount);
    SetText(m_subIconCountPart.Get(), text);
    ShowPart(subIcon, true);
    ShowPart(m_subIconCountPart.Get(), true);
}

bool VCDravonItemAction::OwnerIsSelectedOrCared() const
{
    const DravonItemEntity* owner = GetOwner();
    if (owner == nullptr)
        return false;
    return owner == GetDravonGameDelegate().GetFocusData().GetFocusedDweller() || owner->HasTag("DeadChildCare");
}

bool VCDravonItemAction::IsSpecialHighlightOn() const
{
    const char* name = GetLuaClassName();
    if (std::strcmp(name, kBroadcastRadioActionClass) == 0)
        return GetDravonBroadcastRadioConfig().HasAnyNews();
    if (std::strcmp(name, kHeadquartersActionClass) == 0)
        return GetDravonStoryNewsFlags().m_headquartersNews;
    if (std::strcmp(name, kTruckDepartureActionClass) == 0)
    {
        const DravonItemEntity* owner = GetOwner();
        return owner != nullptr && owner->HasTag("BlinkingIcon");
    }
    return false;
}

// ---- The icon element and its parts ----

void VCDravonItemAction::SetIconElement(UIElement* element)
{
    using namespace ItemActionIconLook;
    if (UIElement* old = m_highlightPart.Get(); old != nullptr && old != element)
    {
        old->RemoveEventCallback(this, UIEVENT_MOUSEOVERBEGIN);
        old->RemoveEventCallback(this, UIEVENT_MOUSEOVEREND);
    }
    m_iconElement = element;
    m_progressPart = nullptr;
    m_progressRedPart = nullptr;
    m_countPart = nullptr;
    m_subIconPart = nullptr;
    m_subIconCountPart = nullptr;
    m_pickCraftPart = nullptr;
    m_backgroundPart = nullptr;
    m_highlightPart = nullptr;
    if (element != nullptr)
        FindIconParts(*element);
    UpdateIcon();
}

void VCDravonItemAction::FindIconParts(UIElement& icon)
{
    using namespace ItemActionIconLook;
    m_progressPart = FindPart(icon, "PROGRESS");
    m_progressRedPart = FindPart(icon, "PROGRESS_RED");
    m_backgroundPart = FindPart(icon, "BG");
    m_countPart = FindPart(icon, "COUNT", &UIElement::IsUITextBase);
    ShowPart(m_countPart.Get(), false);
    m_subIconPart = FindPart(icon, "SubIcon", &UIElement::IsUIPicture);
    ShowPart(m_subIconPart.Get(), false);
    m_subIconCountPart = FindPart(icon, "SubIconCount", &UIElement::IsUITextBase);
    m_pickCraftPart = FindPart(icon, "PICK_CRAFT");

    const char* name = GetLuaClassName();
    const bool special = std::strcmp(name, kBroadcastRadioActionClass) == 0 ||
                         std::strcmp(name, kHeadquartersActionClass) == 0 ||
                         std::strcmp(name, kTruckDepartureActionClass) == 0;
    if (!special)
        return;
    m_highlightPart = icon.FindElementAndAddCallback("ItemActionButton", this, &OnIconMouseOverBegin,
                                                     UIEVENT_MOUSEOVERBEGIN, 0, false);
    if (UIElement* part = m_highlightPart.Get())
        part->AddEventCallback(this, &OnIconMouseOverEnd, UIEVENT_MOUSEOVEREND, 0);
}

void VCDravonItemAction::OnIconMouseOverBegin(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace ItemActionIconLook;
    (void)info;
    auto* action = dynamic_cast<VCDravonItemAction*>(target);
    if (action == nullptr || !action->IsSpecialHighlightOn())
        return;
    UIElement* icon = action->m_iconElement.Get();
    // The highlight takes the place of the waiting flash.
    ApplyLook(icon, "ENABLED", kHighlightSeconds, kLookFlags, true);
    ApplyLook(icon, "ENABLED", kAtOnce, kLookFlags);
    ApplyLook(icon, "HIGHLIGHTED", kHighlightSeconds, kLookFlags);
}

void VCDravonItemAction::OnIconMouseOverEnd(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    auto* action = dynamic_cast<VCDravonItemAction*>(target);
    if (action != nullptr && action->IsSpecialHighlightOn())
        action->UpdateIcon();
}

UIElement* VCDravonItemAction::GetIconElement() const
{
    return m_iconElement.Get();
}

// ---- The picture ----

void VCDravonItemAction::SetIcon(u32 index, const NameString& textureName, bool apply)
{
    m_iconIndex = index;
    m_iconTextureName = textureName;
    UIElement* icon = m_iconElement.Get();
    if (apply && icon != nullptr && !HasTag("DoNotChangeIcon"))
        ShowIconTile(*icon, m_iconTextureName, m_iconIndex);
}

void VCDravonItemAction::GetIconTileGrid(const UIElement& element, i32& columns, i32& rows)
{
    columns = 1;
    rows = 1;
    const auto* recipe = dynamic_cast<const UIPictureRecipe*>(element.GetRecipe());
    if (recipe == nullptr)
        return;
    constexpr u32 kMost = static_cast<u32>(std::numeric_limits<i32>::max());
    if (recipe->m_tileCountX > 0)
        columns = static_cast<i32>(recipe->m_tileCountX < kMost ? recipe->m_tileCountX : kMost);
    if (recipe->m_tileCountY > 0)
        rows = static_cast<i32>(recipe->m_tileCountY < kMost ? recipe->m_tileCountY : kMost);
}

void VCDravonItemAction::ShowIconTile(UIElement& element, const NameString& textureName, u32 index)
{
    if (!element.IsUIPicture())
        return;
    auto& picture = static_cast<UIPicture&>(element);
    if (!textureName.IsEmpty())
        picture.SetTexture(textureName.c_str());
    i32 columns = 1;
    i32 rows = 1;
    GetIconTileGrid(element, columns, rows);
    // Rows past the grid wrap, so that no index maps outside the atlas (a
    // texture of one tile always shows whole).
    const u32 column = index % static_cast<u32>(columns);
    const u32 row = (index / static_cast<u32>(columns)) % static_cast<u32>(rows);
    picture.SetTextureTile(static_cast<i32>(column), static_cast<i32>(row), columns, rows);
}

void VCDravonItemAction::SetIconAsFuelResource()
{
    const DravonItemEntity* owner = GetOwner();
    const DravonItemElementConfig* definition = owner != nullptr ? owner->GetShelterItemDefinition() : nullptr;
    if (definition == nullptr)
        return;
    SetIconAsUsedResource(definition->m_fuelResourceCount > 0 ? static_cast<u32>(definition->m_fuelResourceCount)
                                                              : 0u);
}

void VCDravonItemAction::SetIconAsUsedResource(u32 count)
{
    const DravonItemEntity* owner = GetOwner();
    const DravonItemElementConfig* definition = owner != nullptr ? owner->GetShelterItemDefinition() : nullptr;
    if (definition == nullptr)
        return;
    // The picture follows at once: a redraw alone keeps the old tile.
    SetIcon(ItemActionIconLook::FuelTile(*definition), definition->m_fuelResourceIconTextureName, true);
    m_count = count;
    m_countVisible = true;
    m_countAsFraction = false;
    UpdateIcon();
}

// ---- What the script tells the icon ----

void VCDravonItemAction::SetCount(u32 count, bool show)
{
    m_count = count;
    ShowCount(show && (m_countAsFraction || m_countTotal == 0));
}

void VCDravonItemAction::SetCountTotal(u32 total)
{
    m_countTotal = total;
    m_countAsFraction = total > 1;
    ShowCount(m_countAsFraction);
}

void VCDravonItemAction::ShowCount(bool visible)
{
    const bool changed = visible != m_countVisible;
    m_countVisible = visible;
    const SafePointer<VCDravonItemAction> alive(this);
    if (changed)
        UpdateIcon();
    if (alive)
        UpdateCountText();
}

void VCDravonItemAction::UpdateProgress(float value)
{
    m_progress = ItemActionIconLook::ClampedProgress(value);
    for (UIElement* bar : {m_progressPart.Get(), m_progressRedPart.Get()})
    {
        if (bar != nullptr)
            bar->SetLinearColor(1.0f, 1.0f, 1.0f, m_progress);
    }
}

void VCDravonItemAction::ShowProgressAnimation(bool force)
{
    if (m_progressAnimationShown && !force)
        return;
    m_progressAnimationShown = true;
    // An available icon is busy from now on: the state the rules give a
    // visible, enabled action with the busy look, without asking again.
    if (m_iconState == kIconStateEnabled)
        m_iconState = kIconStateInUse;
    UpdateIcon();
}

void VCDravonItemAction::HideProgressAnimation(bool force)
{
    if (!m_progressAnimationShown && !force)
        return;
    m_progressAnimationShown = false;
    // A busy icon is available again (as above): its redraw takes the busy
    // look away instead of leaving it standing.
    if (m_iconState == kIconStateInUse)
        m_iconState = kIconStateEnabled;
    UpdateIcon();
}

void VCDravonItemAction::ShowPickupIcon()
{
    m_pickupIcon = true;
    UpdateIcon();
}

void VCDravonItemAction::ShowSubIconAsFuelResource()
{
    m_subIconFuel = true;
    UpdateIcon();
}

void VCDravonItemAction::HideSubIcon()
{
    m_subIconFuel = false;
    UpdateIcon();
}

void VCDravonItemAction::SetEnable(bool enable, bool immediate)
{
    if (UIElement* icon = m_iconElement.Get())
        icon->SetEnable(enable, immediate);
}

void VCDravonItemAction::BlinkFailure()
{
    using namespace ItemActionIconLook;
    UIElement* icon = m_iconElement.Get();
    if (icon == nullptr)
        return;
    // The warning takes the place of whatever look was queued.
    ApplyLook(icon, "CLOSED WARNING", kFailureBlinkSeconds, kLookFlags, true);
    ApplyLook(icon, "ENABLED", kFailureBlinkSeconds, kLookFlags);
    ApplyLook(icon, "CLOSED WARNING", kFailureBlinkSeconds, kLookFlags);
    ApplyLook(icon, "ENABLED", kFailureBlinkSeconds, kLookFlags);
}

void VCDravonItemAction::SetTakeCounterFlag(bool raised)
{
    ItemActionIconLook::g_takeCounterFlag = raised;
}

bool VCDravonItemAction::GetTakeCounterFlag()
{
    return ItemActionIconLook::g_takeCounterFlag;
}
