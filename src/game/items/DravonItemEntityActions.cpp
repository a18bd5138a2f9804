// The item entity's actions: making and removing them, what they tell of
// their users, their saved progress, updating them and telling them of the
// entity's tags. Their icons are DravonItemEntityIcons.cpp.
#include "game/items/DravonItemEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonScene.h"
#include "script/LuaWrapper.h"

#include <new>
#include <strings.h>

namespace
{
bool ActionClassEqualsIgnoringCase(const VCDravonItemAction& action, const char* name)
{
    return strcasecmp(action.GetLuaClass().c_str(), name != nullptr ? name : "") == 0;
}
} // namespace

VCDravonItemAction* DravonItemEntity::AddAction(const char* luaClassName, const Vector& position)
{
    auto* action = new (std::nothrow) VCDravonItemAction(this, luaClassName, position);
    if (action == nullptr)
        return nullptr;
    const SafePointer<VCDravonItemAction> actionAlive(action);
    const SafePointer<DravonItemEntity> alive(this);
    m_itemActions.Add(action);
    if (!m_inActionListRegistry)
    {
        m_inActionListRegistry = true;
        AddToQueuedContextMenus(this);
    }
    action->Initialise();
    // "OnInit" may have removed the action or destroyed the entity.
    if (!alive || !actionAlive)
        return nullptr;
    const NameString className = action->GetLuaClass();
    for (i32 i = 0; i < m_actionsProgress.Size(); ++i)
    {
        if (m_actionsProgress[i].m_actionName == className)
        {
            const float remaining = m_actionsProgress[i].m_progress;
            m_actionsProgress.RemoveAt(i);
            if (g_luaWrapper.IsOpen())
            {
                g_luaWrapper.PushFloat(remaining);
                action->CallHook("RewriteTimeToAction", 1, 0);
            }
            break;
        }
    }
    return actionAlive.Get();
}

void DravonItemEntity::RemoveAction(const char* luaClassName)
{
    const SafePointer<DravonItemEntity> alive(this);
    for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
    {
        VCDravonItemAction* action = m_itemActions[i];
        if (action == nullptr || !ActionClassEqualsIgnoringCase(*action, luaClassName))
            continue;
        // Out of the list first: what the interruption tells (the finish
        // record, the icons' rebuild) no longer sees the action.
        m_itemActions[i] = nullptr;
        const SafePointer<VCDravonItemAction> actionAlive(action);
        if (action->GetIsRunning())
            action->Interrupt();
        // A listener of the interruption may have destroyed the entity;
        // the action is ours to delete either way.
        delete actionAlive.Get();
    }
    if (alive)
        RefreshContextMenu(true, false);
}

VCDravonItemAction* DravonItemEntity::GetActionWithTag(const NameString& tag) const
{
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action != nullptr && action->HasTag(tag))
            return action;
    }
    return nullptr;
}

VCDravonItemAction* DravonItemEntity::FindActionByScriptClass(const char* name) const
{
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action != nullptr && ActionClassEqualsIgnoringCase(*action, name))
            return action;
    }
    return nullptr;
}

bool DravonItemEntity::HasAnyRunningAction(const DravonGameEntity* user) const
{
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action != nullptr && action->GetIsRunning() && action->GetUser() != user)
            return true;
    }
    return false;
}

bool DravonItemEntity::HasAnyReservedAction(const DravonGameEntity* user) const
{
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action != nullptr && !action->GetReservations().IsEmpty() &&
            action->GetReservations()[0].Get() != user)
            return true;
    }
    return false;
}

bool DravonItemEntity::CanReserveAction(const DravonGameEntity* user) const
{
    i32 others = 0;
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action == nullptr)
            continue;
        for (const SafePointer<DravonGameEntity>& reserving : action->GetReservations())
        {
            if (reserving.Get() != user)
                ++others;
        }
    }
    return others < m_maxReservations;
}

bool DravonItemEntity::IsUsedByDweller() const
{
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action == nullptr || !action->GetIsRunning())
            continue;
        if (const DravonGameEntity* user = action->GetUser(); user != nullptr && user->IsInGroups(DRAVON_GROUP_DWELLER))
            return true;
    }
    return false;
}

i32 DravonItemEntity::GetRunningActionCount() const
{
    i32 running = 0;
    for (VCDravonItemAction* action : m_itemActions)
    {
        if (action != nullptr && action->GetIsRunning())
            ++running;
    }
    return running;
}

void DravonItemEntity::RewriteTimeToItem(float progress, const NameString& actionName)
{
    // Written so that NaN keeps nothing either.
    if (!(progress > 0.0f))
        return;
    for (DravonActionProgressEntry& entry : m_actionsProgress)
    {
        if (entry.m_actionName == actionName)
        {
            entry.m_progress = progress;
            return;
        }
    }
    DravonActionProgressEntry entry;
    entry.m_actionName = actionName;
    entry.m_progress = progress;
    m_actionsProgress.Add(entry);
}

void DravonItemEntity::RewriteActionTimes()
{
    if (!g_luaWrapper.IsOpen())
        return;
    const SafePointer<DravonItemEntity> alive(this);
    for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
    {
        if (VCDravonItemAction* action = m_itemActions[i])
            action->CallHook("RewriteTimeToItem", 0, 0);
    }
}

void DravonItemEntity::Update()
{
    const SafePointer<DravonItemEntity> alive(this);
    // The slots RemoveAction emptied go now, keeping the order of the rest.
    for (i32 i = m_itemActions.Size() - 1; i >= 0; --i)
    {
        if (m_itemActions[i] == nullptr)
            m_itemActions.RemoveAt(i);
    }
    DravonGameEntity::Update();
    if (!alive)
        return;
    // Removed actions left empty slots: dropped here, the order kept.
    for (i32 i = m_itemActions.Size() - 1; i >= 0; --i)
    {
        if (m_itemActions[i] == nullptr)
            m_itemActions.RemoveAt(i);
    }
    // An action may remove actions while it updates: walk by index over
    // what is there. One may even destroy the entity: then nothing of it
    // is touched again.
    for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
    {
        if (VCDravonItemAction* action = m_itemActions[i])
            action->Update();
    }
}

void DravonItemEntity::RefreshContextMenuAfterSetUp()
{
    // Before the scene's first set-up has finished, the icons are built
    // once for all at the first day begin.
    const DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && scene->IsSetUpFinished())
        RefreshContextMenu(false, true);
}

i32 DravonItemEntity::AddTag(const NameString& tag)
{
    const i32 present = m_tags.Find(tag);
    if (present >= 0)
        return present;
    const i32 slot = DravonGameEntity::AddTag(tag);
    RefreshContextMenuAfterSetUp();
    for (i32 i = 0; i < m_itemActions.Size(); ++i)
    {
        if (VCDravonItemAction* action = m_itemActions[i])
            action->OnOwnerTagChange(tag, false);
    }
    return slot;
}

void DravonItemEntity::RemoveTag(const NameString& tag)
{
    if (m_tags.Find(tag) < 0)
        return;
    DravonGameEntity::RemoveTag(tag);
    RefreshContextMenuAfterSetUp();
    for (i32 i = 0; i < m_itemActions.Size(); ++i)
    {
        if (VCDravonItemAction* action = m_itemActions[i])
            action->OnOwnerTagChange(tag, true);
    }
}
