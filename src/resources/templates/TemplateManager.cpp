/*
 * Finds template stubs by path through the folder tree or by binary search in an index sorted by
 * GUID, and passes requests for templates on to the stub found. The referenced loads take their
 * reference under the template lock and do the load or the wait after leaving it. Teardown runs in
 * a fixed order: unload and evict, delete the stubs that have no folder, then delete the tree. A
 * small hook hands the project's scene-parameters template to an installed function.
 */
#include "resources/templates/TemplateManager.h"

#include "core/log/GameConsole.h"
#include "core/time/Time.h"
#include "platform/Thread.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderCore.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/UISceneParametersHook.h"

namespace
{
// The preset name mesh templates and mesh entities fall back to while the
// directory is up; empty otherwise.
const char* g_defaultShaderPreset = "";

double SecondsSince(Time start)
{
    return static_cast<double>(Time::ToSeconds(Time::Now() - start));
}
} // namespace

TemplateManager& TemplateManager::Get()
{
    static TemplateManager s_manager;
    return s_manager;
}

const char* TemplateManager::GetDefaultShaderPreset()
{
    return g_defaultShaderPreset;
}

void TemplateManager::SetDefaultShaderPreset(const char* name)
{
    // Only the pointer is kept, so the text must outlive its use; null becomes the empty string,
    // so the getter does not return null.
    g_defaultShaderPreset = name != nullptr ? name : "";
}

EntityTemplateStub* TemplateManager::FindStub(const char* path)
{
    TemplateFolder* root = m_root;
    // The search starts inside the root, so the root's own name is not part of a path.
    return path != nullptr && root != nullptr ? root->FindByPath(path) : nullptr;
}

EntityTemplateStub* TemplateManager::FindStubByGUID(const SimpleGUID& guid)
{
    // An equal entry lies just before the upper bound. With GUIDs 10, 20, 30, looking for 20 or 25
    // gives 2, so entry 1 is compared: 20 matches, 25 returns null. Zero means that no entry is
    // small enough.
    const u32 at = UpperBound(guid);
    if (at == 0)
        return nullptr;
    EntityTemplateStub* stub = m_guidIndex[static_cast<i32>(at - 1)];
    return SimpleGUID::Compare(stub->GetGUID(), guid) == 0 ? stub : nullptr;
}

u32 TemplateManager::UpperBound(const SimpleGUID& guid) const
{
    u32 low = 0;
    u32 high = static_cast<u32>(m_guidIndex.Size());
    while (low < high)
    {
        const u32 middle = low + (high - low) / 2;
        if (SimpleGUID::Compare(m_guidIndex[static_cast<i32>(middle)]->GetGUID(), guid) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

EntityTemplate* TemplateManager::GetTemplate(const char* path, bool load)
{
    EntityTemplateStub* stub = FindStub(path);
    return stub != nullptr ? stub->GetTemplate(load) : nullptr;
}

EntityTemplate* TemplateManager::GetTemplateByGUID(const SimpleGUID& guid, bool load)
{
    EntityTemplateStub* stub = FindStubByGUID(guid);
    return stub != nullptr ? stub->GetTemplate(load) : nullptr;
}

bool TemplateManager::RequestTemplate(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    EntityTemplateStub* stub = FindStub(path);
    if (stub == nullptr)
        return false;
    stub->Request();
    return true;
}

namespace
{
// Loads a referenced template after the template lock is left. A template
// that another thread has queued or is loading is waited for, except on the
// resource worker itself, where the queued load lies behind the current
// command and so runs here (the queued command then only drops its
// reference).
EntityTemplate* FinishLoad(EntityTemplate* entityTemplate, bool onManagerThread)
{
    if (entityTemplate == nullptr || entityTemplate->GetLoadState() == kResourceLoaded)
        return entityTemplate;
    ResourceManager& manager = ResourceManager::Get();
    const bool onWorker = manager.IsRunning() && manager.ThreadId() == platform::CurrentThreadId();
    if (entityTemplate->GetLoadState() == kResourceLoading && !onWorker)
        entityTemplate->WaitUntilLoaded(true);
    else
        entityTemplate->Load(onManagerThread);
    return entityTemplate;
}
} // namespace

EntityTemplate* TemplateManager::LoadTemplate(const char* path, bool onManagerThread)
{
    EntityTemplate* referenced = nullptr;
    {
        ScopedLock lock(&m_lock);
        EntityTemplateStub* stub = FindStub(path);
        // The reference must be taken before the lock is left: the unload and delete passes run
        // under the same lock and could otherwise come between lookup and use.
        referenced = stub != nullptr ? stub->GetReferenced() : nullptr;
    }
    return FinishLoad(referenced, onManagerThread);
}

EntityTemplate* TemplateManager::LoadTemplateByGUID(const SimpleGUID& guid, bool onManagerThread)
{
    EntityTemplate* referenced = nullptr;
    {
        ScopedLock lock(&m_lock);
        EntityTemplateStub* stub = FindStubByGUID(guid);
        referenced = stub != nullptr ? stub->GetReferenced() : nullptr;
    }
    return FinishLoad(referenced, onManagerThread);
}

bool TemplateManager::RegisterStub(EntityTemplateStub* stub)
{
    if (stub == nullptr || stub->HasStubFlag(EntityTemplateStub::kFlagRegistered))
        return false;
    ScopedLock lock(&m_lock);
    const u32 at = UpperBound(stub->GetGUID());
    // The upper bound serves twice: the entry before it reveals a duplicate GUID, and the position
    // itself keeps the index sorted.
    if (at > 0 && SimpleGUID::Compare(m_guidIndex[static_cast<i32>(at - 1)]->GetGUID(), stub->GetGUID()) == 0)
        return false;
    if (m_guidIndex.InsertAt(stub, static_cast<i32>(at)) < 0)
        return false;
    stub->SetStubFlag(EntityTemplateStub::kFlagRegistered);
    return true;
}

void TemplateManager::UnregisterStub(EntityTemplateStub* stub)
{
    if (stub == nullptr || !stub->HasStubFlag(EntityTemplateStub::kFlagRegistered))
        return;
    ScopedLock lock(&m_lock);
    // Another stub may hold this GUID, so the entry is removed only if it is this very stub; the
    // flag is cleared either way.
    if (FindStubByGUID(stub->GetGUID()) == stub)
        m_guidIndex.RemoveAt(static_cast<i32>(UpperBound(stub->GetGUID()) - 1));
    stub->ClearStubFlag(EntityTemplateStub::kFlagRegistered);
}

void TemplateManager::EvictAndLog(Time start)
{
    ResourceManager& resources = ResourceManager::Get();
    resources.RequestEviction(ResourceManager::kAllTypesButShaders, 0, 0, 0);
    RenderCore::FlushTasks(false);
    if (resources.IsRunning())
        resources.Flush();
    // `start` comes from the caller, so the time includes its unload passes as well as the
    // eviction.
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Unused templates unloaded in %f sec",
                              SecondsSince(start));
}

void TemplateManager::ReleaseIdleTemplates()
{
    const Time start = Time::Now();
    {
        ScopedLock lock(&m_lock);
        if (m_root != nullptr)
            m_root->UnloadAll(true);
    }
    DeleteReleasedOptimisedStubs();
    EvictAndLog(start);
}

void TemplateManager::DeleteReleasedOptimisedStubs()
{
    RenderCore::FlushTasks(false);
    ScopedLock lock(&m_lock);
    i32 kept = 0;
    for (i32 i = 0; i < m_guidIndex.Size(); ++i)
    {
        EntityTemplateStub* stub = m_guidIndex[i];
        if (stub->HasStubFlag(EntityTemplateStub::kFlagOptimized) && stub->Unload())
        {
            // Already out of the index: the destructor must not search it.
            stub->ClearStubFlag(EntityTemplateStub::kFlagRegistered);
            delete stub;
            continue;
        }
        // Kept stubs slide down in place, which preserves the GUID order: for A, B, C with B
        // deleted, C moves to slot 1 and the size becomes 2. `kept` never exceeds `i`, so no
        // unvisited entry is overwritten.
        m_guidIndex[kept++] = stub;
    }
    m_guidIndex.SetSize(kept);
}

void TemplateManager::UnloadAll()
{
    // A directory read without Init (an index handed over directly) is
    // ended as well.
    if (!m_initialised && m_root == nullptr && m_guidIndex.IsEmpty())
        return;
    const Time start = Time::Now();
    SetDefaultShaderPreset(nullptr);
    DeleteReleasedOptimisedStubs();
    {
        ScopedLock lock(&m_lock);
        if (m_root != nullptr)
            m_root->UnloadAll(true);
    }
    // The second pass catches optimised stubs whose templates were still in use at the first and
    // became free when the tree was unloaded.
    DeleteReleasedOptimisedStubs();
    EvictAndLog(start);

    ScopedLock lock(&m_lock);
    // Stubs in no folder (index entries the folder records never named, and
    // optimised stubs still in use) are not deleted with the tree.
    Dynarray<EntityTemplateStub*> loose;
    for (EntityTemplateStub* stub : m_guidIndex)
    {
        if (stub->GetFolder() == nullptr)
            loose.Add(stub);
    }
    // The index is emptied before any stub is deleted, so an UnregisterStub call during the
    // deletions finds nothing to remove and only clears the flag. The loose stubs had to be
    // collected first, as the tree does not lead to them.
    m_guidIndex.Free();
    for (EntityTemplateStub* stub : loose)
    {
        stub->ClearStubFlag(EntityTemplateStub::kFlagRegistered);
        delete stub;
    }
    delete m_root;
    m_root = nullptr;
    m_initialised = false;
}

namespace
{
// While this is null, ApplyGlobalSceneParameters returns without loading anything.
UISceneParametersApplier s_uiSceneParametersApplier = nullptr;
} // namespace

void SetUISceneParametersApplier(UISceneParametersApplier applier)
{
    s_uiSceneParametersApplier = applier;
}

void TemplateManager::ApplyGlobalSceneParameters()
{
    const SimpleGUID& guid = g_projectConfig.m_uiSceneParamTemplate;
    if (guid.IsNull() || s_uiSceneParametersApplier == nullptr)
        return;
    // Exactly the scene-parameters kind: a kind derived from it is not the
    // UI's parameter set.
    EntityTemplate* found = GetTemplateByGUID(guid, true);
    // The lookup above may load the template on demand; for an unknown GUID or another kind the
    // applier is not called.
    if (found != nullptr && found->GetTypeId() == ENTITY_SCENEPARAMBOX)
        s_uiSceneParametersApplier(*found);
}
