// The dweller controller's two target lists and the targeter widget of
// each entry.
#include "app/game/Game.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonTargetEntry.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonTargetingRequest.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "input/InputKeys.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/UIScreen.h"
#include "ui/elements/UIPicture.h"
#include "ui/recipes/UIElementRecipeKinds.h"

namespace dwellertargets
{
// The centre pictures of a close target: a fist and its critical form.
constexpr i32 kCloseIcon = 13;
constexpr i32 kCloseCriticalIcon = 21;
// The odds pictures of a ranged target without the no-critical flag.
constexpr i32 kRangedNoFlagIcon = 56;
constexpr i32 kRangedNoFlagAlternativeIcon = 57;
// The tile grid of a picture whose recipe names none (the icon atlas).
constexpr i32 kDefaultTileColumns = 8;
constexpr i32 kDefaultTileRows = 8;
// The odds blink: down to grey and back, each half this long.
constexpr float kOddsBlinkSeconds = 0.25f;
constexpr u32 kOddsBlinkFlags = 8;

// Built on the first call and kept, so the tag is not constructed during static initialisation and
// later tests do not rebuild it from text. DeadTag works the same way.
const NameString& EnemyTag()
{
    static const NameString s_tag("Enemy");
    return s_tag;
}

const NameString& DeadTag()
{
    static const NameString s_tag("Dead");
    return s_tag;
}

// Needs the tag and at least one bit of the attackable mask. RemoveTarget applies this test as
// well but leaves out AddTarget's check for the dead tag, so an enemy already marked dead can
// still be taken off the lists.
bool IsAttackableEnemy(const DravonGameEntity& entity)
{
    return entity.HasTagName(EnemyTag()) && (entity.GetGroup() & DRAVON_GROUP_ATTACKABLE) != 0;
}

// Height counts too: two entities on the same spot but on different floors are apart. AddTarget
// and MoveTargetsFartherThan share this measure, so their range decisions agree.
float Distance3(const Entity& a, const Entity& b)
{
    return (a.GetGlobalPosition() - b.GetGlobalPosition()).Length3();
}

// The definition named `name`, or null (an empty name asks nothing).
const DravonItemElementConfig* FindDefinition(const NameString& name)
{
    if (name.IsEmpty())
        return nullptr;
    return GetDravonItemConfig().FindEntry(name);
}

// Shows tile `tile` of its grid on every picture of `element`'s subtree.
void ShowTileInSubtree(UIElement* element, i32 tile)
{
    if (element == nullptr)
        return;
    // Elements that are not pictures are passed over, but their children are still visited below.
    if (element->IsUIPicture())
    {
        i32 columns = kDefaultTileColumns;
        i32 rows = kDefaultTileRows;
        // The cast gives null for a missing recipe or one of another kind, and the default grid
        // then stays in force.
        if (const auto* recipe = dynamic_cast<const UIPictureRecipe*>(element->GetRecipe()))
        {
            // The recipe's grid is taken as a pair or not at all. A zero column count would make
            // the modulo and division below divide by zero. With the default 8 columns, tile 21
            // lands in column 21 % 8 = 5, row 21 / 8 = 2.
            if (recipe->m_tileCountX > 0 && recipe->m_tileCountY > 0)
            {
                columns = static_cast<i32>(recipe->m_tileCountX);
                rows = static_cast<i32>(recipe->m_tileCountY);
            }
        }
        // A negative tile is no tile of the grid.
        if (tile >= 0)
            static_cast<UIPicture*>(element)->SetTextureTile(tile % columns, tile / columns, columns, rows);
    }
    // Each picture looks up its own grid, so one tile number can fall on different cells in
    // pictures whose recipes differ.
    for (UIElement* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        ShowTileInSubtree(child, tile);
}

UIElement* FindInRoot(const DravonTargetEntry& entry, const char* name)
{
    // The root is null when there was no in-game screen at the time the target was added, and
    // again after DestroyTargetWidget, so callers must accept a null result.
    UIElement* root = entry.root.Get();
    return root != nullptr ? root->FindElementByName(name) : nullptr;
}

// `target` is the controller that AddTarget passed to AddEventCallback. The static_cast does no
// check, so this callback must be registered with nothing but a DravonDwellerControllerComponent.
void OnCrosshairClicked(SafePointerRoot* target, UIEventInfo* info)
{
    if (target == nullptr || info == nullptr)
        return;
    // A single click orders a run only with the second button (the pad's
    // trigger reaches the crosshair as that button's simulated click).
    static_cast<DravonDwellerControllerComponent*>(target)->OnTargetWidgetClicked(
        *info, info->tapSource == kMouseButtonRight);
}

// Unlike the single click, a double click passes true whichever button made it.
void OnCrosshairDoubleClicked(SafePointerRoot* target, UIEventInfo* info)
{
    if (target == nullptr || info == nullptr)
        return;
    static_cast<DravonDwellerControllerComponent*>(target)->OnTargetWidgetClicked(*info, true);
}

// Whether `list` holds an entry for `target`.
bool ListHolds(const DravonTargetEntryList* list, const DravonGameEntity* target)
{
    if (list == nullptr)
        return false;
    for (const DravonTargetEntry& entry : list->entries)
    {
        // A null `target` would match an entry whose entity is gone. AddTarget rules null out
        // before asking.
        if (entry.target.Get() == target)
            return true;
    }
    return false;
}
} // namespace dwellertargets

// Close entries live under kBlackboardShootTargets and ranged ones under kBlackboardHitTargets; go
// by this pairing, not by the key names. The lists belong to the entity's blackboard, so without
// an entity the result is null.
DravonTargetEntryList* DravonDwellerControllerComponent::GetCloseTargets()
{
    DravonGameEntity* entity = GetEntity();
    return entity != nullptr ? GetEntityList(entity->GetAIBlackboard(), kBlackboardShootTargets) : nullptr;
}

DravonTargetEntryList* DravonDwellerControllerComponent::GetRangedTargets()
{
    DravonGameEntity* entity = GetEntity();
    return entity != nullptr ? GetEntityList(entity->GetAIBlackboard(), kBlackboardHitTargets) : nullptr;
}

// Builds the entry as a local, gives it a targeter if there is a screen to hold one, then files it
// in exactly one list. Everything the listed entry needs must be set before Add, because later
// changes to the local do not reach the list.
void DravonDwellerControllerComponent::AddTarget(DravonGameEntity* target)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || target == nullptr || !dwellertargets::IsAttackableEnemy(*target) ||
        target->HasTagName(dwellertargets::DeadTag()))
        return;
    DravonTargetEntryList* close = GetCloseTargets();
    DravonTargetEntryList* ranged = GetRangedTargets();
    if (close == nullptr || ranged == nullptr)
        return;
    // A target is listed once: a second report would give it a second
    // targeter that nothing takes away with the first.
    if (dwellertargets::ListHolds(close, target) || dwellertargets::ListHolds(ranged, target))
        return;

    DravonTargetEntry entry;
    entry.target = target;
    // Incremented before use, so m_nextTargetId holds the last id given out. Both click callbacks
    // below are registered with this id, which ties a click to its entry.
    entry.id = ++m_nextTargetId;
    const float distance = dwellertargets::Distance3(*entity, *target);

    const DravonMainParams& params = GetDravonMainParams();
    // Without a screen the target is still listed, just with no widget; later code therefore tests
    // each element for null before using it.
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
    {
        auto texts = std::make_unique<UIProperties>();
        UIElement* root = screen->CreateCrosshair(texts.get());
        if (root != nullptr)
        {
            // A plain pointer, taken before the move below empties `texts`. Ownership goes to
            // m_targeters; the entry keeps the address so that DestroyTargetWidget can find the
            // owner again. Growth of the vector moves the owning pointers, not the set itself.
            entry.texts = texts.get();
            entry.root = root;
            m_targeters.push_back(OwnedTargeter{std::move(texts), SafePointer<UIElement>(root)});
            entry.crosshair = root->FindElementByName("CROSSHAIR");
            if (UIElement* crosshair = entry.crosshair.Get())
            {
                entry.debug = crosshair->FindElementByName("DEBUG");
                entry.ring = crosshair->FindElementByName("RING");
            }
            entry.cooldownBar = root->FindElementByName("CooldownBar");
            entry.bar = root->FindElementByName("Bar");
            entry.skull = root->FindElementByName("SkullElement");
            if (UIElement* cooldown = entry.cooldownBar.Get())
                cooldown->Hide();
            // The layout carries both centres and one is hidden. SetTargetIcons picks its centre
            // by the same flag with the names the other way round; if the two choices stopped
            // being opposite, tiles would go to the hidden centre.
            if (UIElement* unusedCentre = dwellertargets::FindInRoot(
                    entry, params.m_skullCombatModeEnabled ? "CENTER" : "CENTER_SKULL"))
                unusedCentre->Hide();
            screen->EnableEntityTracking(root, target, UIScreen::kTrackPerspectiveScale,
                                         Vector(0.0f, 0.0f, params.m_targeterHeight, 0.0f), 1.0f);
            if (UIElement* crosshair = entry.crosshair.Get())
            {
                crosshair->AddEventCallback(this, &dwellertargets::OnCrosshairClicked, UIEVENT_CLICK,
                                            entry.id);
                crosshair->AddEventCallback(this, &dwellertargets::OnCrosshairDoubleClicked,
                                            UIEVENT_DOUBLECLICK, entry.id);
                // A new crosshair follows the counters as the others do.
                if (m_shootingSeries || m_targetingEnabledCounter <= 0)
                    crosshair->SetEnable(false);
                // Visibility and enabling are counted apart: with the visible counter at 1 and the
                // enabled counter at 0, the crosshair is attached and shown but disabled.
                if (m_targetingVisibleCounter <= 0)
                    crosshair->Hide();
                else
                    entity->AttachUIElement(crosshair);
            }
        }
    }

    // The close list is also the fallback. With a close range of 2, a target at exactly 2 is
    // close, and one at 5 is close as well while m_canShootNow is false or, with the toggle button
    // enabled, while m_combatMode is off.
    if (distance > GetCloseCombatRange() && m_canShootNow &&
        (!params.m_enableToggleWeaponButton || m_combatMode))
    {
        // The flag comes first because RefreshTargetIcon branches on it.
        entry.close = false;
        RefreshTargetIcon(entry);
        ranged->entries.Add(entry);
    }
    else
    {
        entry.close = true;
        RefreshTargetIcon(entry);
        close->entries.Add(entry);
    }
}

// Takes the targeter down from the outside in: detach, stop tracking, release the elements, and
// last free the text set they listened to. The entry itself stays in its list; the caller removes
// it.
void DravonDwellerControllerComponent::DestroyTargetWidget(DravonTargetEntry& entry)
{
    UIElement* crosshair = entry.crosshair.Get();
    if (crosshair != nullptr)
    {
        if (DravonGameEntity* entity = GetEntity())
            entity->DetachUIElement(crosshair);
    }
    if (UIElement* root = entry.root.Get())
    {
        if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
            screen->DisableEntityTracking(root);
        root->Release();
    }
    // The elements no longer listen to the set once released.
    for (size_t i = 0; i < m_targeters.size(); ++i)
    {
        if (m_targeters[i].texts.get() == entry.texts)
        {
            // The last targeter fills the gap, so [A, B, C] without A becomes [C, B]. The order of
            // m_targeters carries no meaning here.
            m_targeters[i] = std::move(m_targeters.back());
            m_targeters.pop_back();
            break;
        }
    }
    // The set was destroyed with its owner above, so the entry's plain pointer must not outlive
    // it.
    entry.texts = nullptr;
    entry.root = nullptr;
    entry.crosshair = nullptr;
}

void DravonDwellerControllerComponent::RemoveTarget(DravonGameEntity* target)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || target == nullptr || !dwellertargets::IsAttackableEnemy(*target))
        return;
    // Ranged entries are searched first, then close ones; the break further down leaves the inner
    // loop alone, so both lists are looked through.
    for (const bool closeList : {false, true})
    {
        DravonTargetEntryList* list = closeList ? GetCloseTargets() : GetRangedTargets();
        if (list == nullptr)
            continue;
        for (i32 i = 0; i < list->entries.Size(); ++i)
        {
            if (list->entries[i].target.Get() != target)
                continue;
            // The widget has to go first: the removal overwrites this slot with the last entry,
            // and the links to the targeter would be lost.
            DestroyTargetWidget(list->entries[i]);
            list->entries.RemoveAtSwappingLast(i);
            // The close-combat order stays: the fight may already be on.
            if (!closeList)
            {
                DravonTargetOrder* order = GetForcedTargetVariable(entity->GetAIBlackboard());
                if (order != nullptr && order->entity.Get() == target)
                    order->entity = nullptr;
            }
            break;
        }
    }
    // Runs even if neither list held the target. In gamepad mode m_autoTarget is left as it is.
    if (target == m_autoTarget.Get() &&
        GetDravonGameDelegate().GetInputMode() != static_cast<u32>(kInputModeGamepad))
    {
        // Cleared before the event is raised, so that a handler does not find the removed target
        // still set.
        m_autoTarget = nullptr;
        DravonTargetingRequest request;
        RaiseOnSelf(DRAVON_EVENT_BEGINTARGETING, &request);
    }
}

// `toRanged` picks the direction and nothing else: both ways, the entries that move are those
// beyond `range`. With range 5 and distances [3, 8, 9], 3 stays, 8 moves, 9 drops into its place
// and moves next. The targeter, its id and its callbacks travel with the entry.
void DravonDwellerControllerComponent::MoveTargetsFartherThan(float range, bool toRanged)
{
    DravonGameEntity* entity = GetEntity();
    DravonTargetEntryList* from = toRanged ? GetCloseTargets() : GetRangedTargets();
    DravonTargetEntryList* to = toRanged ? GetRangedTargets() : GetCloseTargets();
    if (entity == nullptr || from == nullptr || to == nullptr)
        return;
    for (i32 i = 0; i < from->entries.Size();)
    {
        DravonTargetEntry& entry = from->entries[i];
        const DravonGameEntity* target = entry.target.Get();
        // An entry whose entity is gone has no distance and stays where it is. A target at exactly
        // `range` stays too, matching the strict comparison in AddTarget.
        if (target == nullptr || dwellertargets::Distance3(*entity, *target) <= range)
        {
            ++i;
            continue;
        }
        // `entry` refers into the source list, so it must be updated and copied before the removal
        // below reuses its slot.
        entry.close = !toRanged;
        RefreshTargetIcon(entry);
        to->entries.Add(entry);
        // The last entry moves into this place and is looked at next.
        from->entries.RemoveAtSwappingLast(i);
    }
}

void DravonDwellerControllerComponent::RefreshTargetIcon(DravonTargetEntry& entry)
{
    const DynarraySafe<NameString>& weapons = GetDravonMainParams().m_dwellerWeapons;
    // An index of -1, or one equal to the list's size, counts as no weapon selected.
    const bool weaponSelected = m_selectedWeapon >= 0 && m_selectedWeapon < weapons.Size();
    if (entry.close)
    {
        i32 icon = dwellertargets::kCloseIcon;
        i32 criticalIcon = dwellertargets::kCloseCriticalIcon;
        const DravonItemEntity* item = GetItemEntity();
        // The fist pictures remain if no weapon is selected, there is no item entity, or the melee
        // slot yields no definition.
        if (weaponSelected && item != nullptr)
        {
            if (const DravonItemElementConfig* melee = dwellertargets::FindDefinition(
                    item->GetEquippedItemInSlot(DravonItemElementConfig::kSlotMeelee)))
            {
                icon = static_cast<i32>(melee->m_weaponIconIndex);
                criticalIcon = static_cast<i32>(melee->m_criticalWeaponIconIndex);
            }
        }
        SetTargetIcons(entry, icon, criticalIcon);
        return;
    }
    // A ranged entry has no default picture: without a selected weapon, or a definition for it,
    // the icons it had before stay.
    if (!weaponSelected)
        return;
    if (const DravonItemElementConfig* weapon = dwellertargets::FindDefinition(weapons[m_selectedWeapon]))
        SetTargetIcons(entry, static_cast<i32>(weapon->m_weaponIconIndex),
                       static_cast<i32>(weapon->m_criticalWeaponIconIndex));
}

// Entries hold copies of the icon numbers, so a change of selected weapon or melee item does not
// show until a refresh like this one.
void DravonDwellerControllerComponent::RefreshAllTargetIcons()
{
    for (DravonTargetEntryList* list : {GetRangedTargets(), GetCloseTargets()})
    {
        if (list == nullptr)
            continue;
        for (DravonTargetEntry& entry : list->entries)
            RefreshTargetIcon(entry);
    }
}

// Stores both numbers even if there is no widget. Just `icon` is drawn here; `criticalIcon` waits
// for UpdateCloseCombatOdds to choose the skull's tile.
void DravonDwellerControllerComponent::SetTargetIcons(DravonTargetEntry& entry, i32 icon, i32 criticalIcon)
{
    entry.icon = icon;
    entry.criticalIcon = criticalIcon;
    const char* centre = GetDravonMainParams().m_skullCombatModeEnabled ? "CENTER_SKULL" : "CENTER";
    dwellertargets::ShowTileInSubtree(dwellertargets::FindInRoot(entry, centre), icon);
    dwellertargets::ShowTileInSubtree(dwellertargets::FindInRoot(entry, "CENTER_FISTFIGHT"), icon);
}

void DravonDwellerControllerComponent::UpdateCloseCombatOdds(DravonTargetEntry& entry, float value, bool flag)
{
    // Stored but not drawn: ResizeOddsBar works from entry.shownOdds, which this method leaves
    // alone.
    entry.odds = value;
    UIElement* skull = entry.skull.Get();
    // The colour is touched on a change of flag and not on every call, since restarting the blink
    // each time would keep it from running through.
    if (flag != entry.aware)
    {
        entry.aware = flag;
        if (skull != nullptr)
        {
            // Stops a running blink, which may be halfway to grey; that is why the white is then
            // set outright.
            skull->RemoveAllActions(0);
            if (flag)
            {
                skull->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            }
            else
            {
                // Grey, then white, 0.25 seconds each: one full blink takes half a second.
                skull->ChangeLinearColor(dwellertargets::kOddsBlinkSeconds, 0.3f, 0.3f, 0.3f, 1.0f,
                                         dwellertargets::kOddsBlinkFlags, 0);
                skull->ChangeLinearColor(dwellertargets::kOddsBlinkSeconds, 1.0f, 1.0f, 1.0f, 1.0f,
                                         dwellertargets::kOddsBlinkFlags, 0);
            }
        }
    }

    // With the fist's 13 and 21, a close entry shows 13 with the flag and 21 - 2 = 19 without it;
    // in the alternative look, 13 - 8 = 5 and 21. A ranged entry uses its own two icons with the
    // flag and the fixed pictures 56 or 57 without.
    const i32 i = entry.icon;
    const i32 k = entry.criticalIcon;
    const bool alternative = entry.alternativeLook;
    i32 tile = 0;
    if (entry.close)
        tile = flag ? (alternative ? i - 8 : i) : (alternative ? k : k - 2);
    else
        tile = flag ? (alternative ? k : i)
                    : (alternative ? dwellertargets::kRangedNoFlagAlternativeIcon
                                   : dwellertargets::kRangedNoFlagIcon);
    // A close icon below 8 gives a negative tile in the alternative look, such as 5 - 8 = -3; the
    // call then leaves the present picture unchanged.
    dwellertargets::ShowTileInSubtree(skull, tile);
    ResizeOddsBar(entry);
}

void DravonDwellerControllerComponent::ResizeOddsBar(DravonTargetEntry& entry)
{
    UIElement* skull = entry.skull.Get();
    const UIElementRecipe* recipe = skull != nullptr ? skull->GetRecipe() : nullptr;
    if (recipe == nullptr)
        return;
    // Scales the recipe's height, not the current one, so repeated calls do not shrink the bar
    // further: a recipe height of 40 with shownOdds 0.25 gives 10 each time. The width stays the
    // recipe's.
    skull->SetSize(recipe->m_size.x, recipe->m_size.y * entry.shownOdds);
}

// Unlike RemoveTarget, this leaves m_autoTarget and the forced order untouched and raises no
// targeting event.
void DravonDwellerControllerComponent::DestroyTargets()
{
    for (DravonTargetEntryList* list : {GetRangedTargets(), GetCloseTargets()})
    {
        if (list == nullptr)
            continue;
        for (DravonTargetEntry& entry : list->entries)
            DestroyTargetWidget(entry);
        // Cleared after the loop, because the entries are what leads to the widgets and their text
        // sets.
        list->entries.Clear();
    }
}
