/*
 * Hands a toy's play settings to the script of its item action. The configuration class registers
 * the settings by name and creates a component that keeps a plain pointer back to it; OnAddToHost
 * then does all the work. Each setting meant for the script is pushed through the shared Lua
 * wrapper before the hook that takes it is called, so the pushes and the CallHook after them
 * belong together.
 */
#include "game/characters/DravonChildPlayComponent.h"

#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "script/LuaWrapper.h"

static const RTTIRegistration<DravonChildPlayComponentConfig> s_childPlayConfigRegistration;
static const RTTIRegistration<DravonChildPlayComponent> s_childPlayComponentRegistration;

void DravonChildPlayComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonChildPlayComponentConfig>& builder)
{
    using C = DravonChildPlayComponentConfig;
    builder.Add("ChildAnimationTag", &C::m_childAnimationTag);
    builder.Add("ItemAnimationName", &C::m_itemAnimationName);
    builder.Add("IdleItemAnimationName", &C::m_idleItemAnimationName);
    builder.Add("Duration", &C::m_duration);
    builder.Add("VisibleIcon", &C::m_visibleIcon);
    builder.Add("OnlyOncePerDay", &C::m_onlyOncePerDay);
    builder.Add("EnableAfterNightWithChild", &C::m_enableAfterNightWithChild);
}

DravonComponent* DravonChildPlayComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChildPlayComponent(this);
}

DravonChildPlayComponent::DravonChildPlayComponent(DravonChildPlayComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_playConfig(config)
{
}

void DravonChildPlayComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    static const NameString s_playTag("ChildPlay");
    // A host that is not a game entity makes the cast null. The item is tested before its action
    // is looked up, and either failure ends in a null action.
    const DravonItemEntity* item = DravonItemEntity::From(dynamic_cast<DravonGameEntity*>(&host));
    // A hook may end the item and its actions with it: each step checks that
    // the action still lives.
    const SafePointer<VCDravonItemAction> action(item != nullptr ? item->GetActionWithTag(s_playTag)
                                                                 : nullptr);
    if (!action)
        return;
    // Used when the component has no configuration: one play lasts 10 seconds and the three flags
    // are off.
    static const DravonChildPlayComponentConfig s_defaults;
    const DravonChildPlayComponentConfig& settings = m_playConfig != nullptr ? *m_playConfig : s_defaults;
    // Without a script host the pushes do nothing and CallHook returns at
    // once; the flag is the action's own and is set either way.
    g_luaWrapper.PushString(settings.m_childAnimationTag.c_str());
    g_luaWrapper.PushString(settings.m_itemAnimationName.c_str());
    g_luaWrapper.PushFloat(settings.m_duration);
    g_luaWrapper.PushString(settings.m_idleItemAnimationName.c_str());
    // The 4 matches the four pushes above and has to change with them.
    action->CallHook("SetAnimations", 4, 0);
    if (!action)
        return;
    // A plain field write runs no script, so the action needs no further check before the next
    // hook.
    action->m_visibleInContextMenu = settings.m_visibleIcon;
    g_luaWrapper.PushBool(settings.m_onlyOncePerDay);
    action->CallHook("SetOnlyOncePerDay", 1, 0);
    if (!action)
        return;
    g_luaWrapper.PushBool(settings.m_enableAfterNightWithChild);
    action->CallHook("SetEnableAfterNightWithChild", 1, 0);
}
