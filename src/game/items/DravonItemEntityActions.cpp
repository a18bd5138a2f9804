// The item entity's actions: making them, updating them and telling them
// of the entity's tags.
//
// The action list, its icons and the clicks on them grow with the item
// actions' icons; here the list only keeps, updates and informs its
// actions.
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonScene.h"
#include "script/LuaWrapper.h"

#include <new>

VCDravonItemAction* DravonItemEntity::AddAction(const char* luaClassName, const Vector& position)
{
    auto* action = new (std::nothrow) VCDravonItemAction(this, luaClassName, position);
    if (action == nullptr)
        return nullptr;
    m_itemActions.Add(action);
    action->Initialise();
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
    return action;
}

void DravonItemEntity::RefreshContextMenu(bool force, bool withoutAnimation)
{
    (void)force;
    (void)withoutAnimation;
}

void DravonItemEntity::Update()
{
    const SafePointer<DravonItemEntity> alive(this);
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
