/*
 * Lets scripts drive an action's icon: its count, progress look, sub-icon and the flags that
 * decide when it is offered. Rows with behaviour call a method of the action, and counts pass
 * through CountOf first to be forced into range. Plain flags go through two templates that read or
 * write the field directly. The registration ties the rows to their script names and supplies some
 * defaults for arguments left out.
 */
#include "game/items/VCDravonItemAction.h"
#include "game/script/items/ItemActionScriptRows.h"
#include "script/binding/LuaBinder.h"

#include <cmath>
#include <limits>

namespace ItemActionIconRows
{
// A script's count as the icon's: NaN and anything below 0 are 0, anything
// past the 32-bit range its largest value (never wrapped into another
// count).
u32 CountOf(double count)
{
    // Written as a negated test because NaN fails the comparison and so lands here too; count <=
    // 0.0 would let it through to the cast.
    if (!(count > 0.0))
        return 0u;
    constexpr double kMost = static_cast<double>(std::numeric_limits<u32>::max());
    // The limit is tested before the cast, since casting a double too large for u32 is undefined.
    // 3.9 gives 3, 0.5 gives 0 and 5000000000 gives 4294967295.
    return count >= kMost ? std::numeric_limits<u32>::max() : static_cast<u32>(std::trunc(count));
}

// The count is taken as a double so that CountOf sees the script's number before any narrowing.
void SetCountRow(VCDravonItemAction& self, double count, bool show)
{
    self.SetCount(CountOf(count), show);
}
void SetCountTotalRow(VCDravonItemAction& self, double total)
{
    self.SetCountTotal(CountOf(total));
}
void SetIconAsUsedResourceRow(VCDravonItemAction& self, double count)
{
    self.SetIconAsUsedResource(CountOf(count));
}
void SetIconAsFuelResourceRow(VCDravonItemAction& self)
{
    self.SetIconAsFuelResource();
}
void UpdateProgressRow(VCDravonItemAction& self, float value)
{
    self.UpdateProgress(value);
}
void ShowProgressAnimationRow(VCDravonItemAction& self, bool force)
{
    self.ShowProgressAnimation(force);
}
// "HideProgressAnimation" and "ShowProgressUndetermined" both take the busy
// look away.
void HideProgressAnimationRow(VCDravonItemAction& self, bool force)
{
    self.HideProgressAnimation(force);
}
void ShowPickupIconRow(VCDravonItemAction& self)
{
    self.ShowPickupIcon();
}
void ShowSubIconAsFuelResourceRow(VCDravonItemAction& self)
{
    self.ShowSubIconAsFuelResource();
}
void HideSubIconRow(VCDravonItemAction& self)
{
    self.HideSubIcon();
}
void RequireRefreshRow(VCDravonItemAction& self)
{
    // Only raises the flag; nothing is redrawn during this call.
    self.m_refreshRequired = true;
}
// Both flags as given (absent: false); the second reaches the element's
// enable hooks and events unchanged.
void SetEnableRow(VCDravonItemAction& self, bool enable, bool immediate)
{
    self.SetEnable(enable, immediate);
}

// ---- The icon's switches: its progress look and when it is offered ----
// Each row sets or reads one of the action's flags.
template <bool VCDravonItemAction::*Field> void SetSwitchRow(VCDravonItemAction& self, bool on)
{
    // Field is a template argument, so each flag gets its own function to bind, and a field that
    // is not a bool does not compile.
    self.*Field = on;
}
template <bool VCDravonItemAction::*Field> bool GetSwitchRow(VCDravonItemAction& self)
{
    return self.*Field;
}

} // namespace ItemActionIconRows

void RegisterItemActionIconRows(LuaClassBinding<VCDravonItemAction>& action)
{
    using namespace ItemActionIconRows;
    using A = VCDravonItemAction;
    // SetCount(5) from a script arrives as count 5 with show true.
    action.Method<&SetCountRow>("SetCount", luabind::Defaults<bool>{{true}});
    action.Method<&SetCountTotalRow>("SetCountTotal");
    action.Method<&UpdateProgressRow>("UpdateProgress");
    action.Method<&ShowProgressAnimationRow>("ShowProgressAnimation", luabind::Defaults<bool>{{false}});
    action.Method<&HideProgressAnimationRow>("HideProgressAnimation", luabind::Defaults<bool>{{false}});
    // Bound to the hide row; a script that wants to write m_progressUndetermined itself uses
    // "SetProgressUndetermined".
    action.Method<&HideProgressAnimationRow>("ShowProgressUndetermined", luabind::Defaults<bool>{{false}});
    action.Method<&SetSwitchRow<&A::m_progressUndetermined>>("SetProgressUndetermined");
    action.Method<&SetSwitchRow<&A::m_progressPersistent>>("SetProgressPersistent");
    action.Method<&GetSwitchRow<&A::m_progressPersistent>>("GetProgressPersistent");
    // A switch despite its verb: passing false clears the flag again.
    action.Method<&SetSwitchRow<&A::m_showRedProgressBar>>("ShowRedProgressBar");
    action.Method<&ShowPickupIconRow>("ShowPickupIcon");
    action.Method<&ShowSubIconAsFuelResourceRow>("ShowSubIconAsFuelResource");
    action.Method<&HideSubIconRow>("HideSubIcon");
    action.Method<&SetIconAsFuelResourceRow>("SetIconAsFuelResource");
    action.Method<&SetIconAsUsedResourceRow>("SetIconAsUsedResource");
    action.Method<&RequireRefreshRow>("RequireRefresh");
    action.Method<&SetEnableRow>("SetEnable");

    // From here each setter is followed by its getter. Both must name the same field, or a script
    // would read back another flag than the one it set.
    action.Method<&SetSwitchRow<&A::m_visibleInContextMenu>>("SetVisibleInContextMenu");
    action.Method<&GetSwitchRow<&A::m_visibleInContextMenu>>("IsVisibleInContextMenu");
    action.Method<&SetSwitchRow<&A::m_visibleWhenRunning>>("SetVisibleWhenRunning");
    action.Method<&GetSwitchRow<&A::m_visibleWhenRunning>>("IsVisibleWhenRunning");
    action.Method<&SetSwitchRow<&A::m_visibleWhenDisabled>>("SetVisibleWhenDisabled");
    action.Method<&GetSwitchRow<&A::m_visibleWhenDisabled>>("IsVisibleWhenDisabled");
    action.Method<&SetSwitchRow<&A::m_npcOnly>>("SetNPCOnly");
    action.Method<&GetSwitchRow<&A::m_npcOnly>>("IsNPCOnly");
    action.Method<&SetSwitchRow<&A::m_isVisibleDuringCombatSlowdown>>("SetIsVisibleDuringCombatSlowdown");
    action.Method<&GetSwitchRow<&A::m_isVisibleDuringCombatSlowdown>>("GetIsVisibleDuringCombatSlowdown");
    // This pair and the next work on two separate flags with close names; setting one leaves the
    // other as it was.
    action.Method<&SetSwitchRow<&A::m_isVisibleWithCarriedWeaponOnly>>("SetIsVisibleWithCarriedWeaponOnly");
    action.Method<&GetSwitchRow<&A::m_isVisibleWithCarriedWeaponOnly>>("GetIsVisibleWithCarriedWeaponOnly");
    action.Method<&SetSwitchRow<&A::m_isVisibleWithCarriedWeapon>>("SetIsVisibleWithCarriedWeapon");
    action.Method<&GetSwitchRow<&A::m_isVisibleWithCarriedWeapon>>("GetIsVisibleWithCarriedWeapon");
}
