#include "resources/templates/EntityTemplateStub.h"

#include "core/containers/TreePath.h"
#include "rendercore/RenderCore.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"

#include <cstdio>
#include <cstring>

static const RTTIRegistration<EntityTemplateStub> s_stubRegistration;

namespace
{
constexpr u32 kPropertySkipInMode1Hint = 0x4;
}

void EntityTemplateStub::RegisterRTTI(RTTIClassBuilder<EntityTemplateStub>& builder)
{
    using S = EntityTemplateStub;
    builder.Add("File name", &S::m_fileName);
    builder.Add("GUID", &S::m_guid, kPropertySkipInMode1Hint);
    builder.Add("Type", &S::m_typeId);
}

EntityTemplateStub::~EntityTemplateStub()
{
    TemplateManager& manager = TemplateManager::Get();
    {
        ScopedLock lock(&manager.GetLock());
        DropTemplate();
    }
    manager.UnregisterStub(this);
    RTTIValueTraits<RTTIText>::Release(m_fileName);
}

void EntityTemplateStub::SetFileName(const char* name)
{
    RTTIValueTraits<RTTIText>::Release(m_fileName);
    m_fileName = MemCopyText(name);
}

void EntityTemplateStub::GetPath(char* buffer, u32 size) const
{
    if (buffer == nullptr || size == 0)
        return;
    const char* fileName = m_fileName != nullptr ? m_fileName : "";
    if (m_folder == nullptr)
    {
        std::snprintf(buffer, size, "/%s", fileName);
        return;
    }
    BuildTreePath(
        m_folder, buffer, size, true,
        [](const TemplateFolder* folder) { return folder->GetName() != nullptr ? folder->GetName() : ""; },
        [](const TemplateFolder* folder) { return folder->GetParent(); });
    const size_t used = std::strlen(buffer);
    std::snprintf(buffer + used, size - used, "%s", fileName);
}

bool EntityTemplateStub::CreateTemplate()
{
    char path[kMaxResourceName + 1];
    GetPath(path, sizeof(path));
    Resource* resource = ResourceManager::Get().GetResource(kResourceTemplate, path, m_typeId, true, 0);
    if (resource == nullptr)
        return false;
    // The template pool makes nothing but templates.
    auto* created = static_cast<EntityTemplate*>(resource);
    created->SetStub(this);
    m_template = created;
    return true;
}

void EntityTemplateStub::AdoptTemplate(EntityTemplate* entityTemplate)
{
    m_template = entityTemplate;
    if (entityTemplate != nullptr)
        entityTemplate->SetStub(this);
}

EntityTemplate* EntityTemplateStub::GetTemplate(bool load)
{
    EntityTemplate* held = GetHeldTemplate();
    if (held != nullptr && held->GetLoadState() != kResourceLoading)
        return held;
    if (held == nullptr)
    {
        if (!load)
            return nullptr;
        RenderCore::FlushTasks(false);
        {
            ScopedLock lock(&TemplateManager::Get().GetLock());
            if (m_template == nullptr && !CreateTemplate())
                return nullptr;
            held = m_template;
        }
        // Queued after the lock is left: posting may wait for room in the
        // worker's ring, and the worker may be waiting for this lock.
        ResourceManager::Get().LoadResourceNow(held);
    }
    held->WaitUntilLoaded(true);
    held->ForwardToOwnedObjects();
    return held;
}

void EntityTemplateStub::Request()
{
    RenderCore::FlushTasks(false);
    EntityTemplate* created = nullptr;
    {
        ScopedLock lock(&TemplateManager::Get().GetLock());
        if (m_template == nullptr && CreateTemplate())
            created = m_template;
    }
    if (created != nullptr)
        ResourceManager::Get().LoadResourceNow(created);
}

EntityTemplate* EntityTemplateStub::GetReferenced()
{
    if (m_template == nullptr)
    {
        if (!CreateTemplate())
            return nullptr;
        GetHeldTemplate()->ForwardToOwnedObjects();
    }
    GetHeldTemplate()->AddRef();
    return m_template;
}

bool EntityTemplateStub::Unload()
{
    ScopedLock lock(&TemplateManager::Get().GetLock());
    if (m_template == nullptr)
        return true;
    if (GetHeldTemplate()->GetUseCount() != 0)
        return false;
    DropTemplate();
    return true;
}

void EntityTemplateStub::DropTemplate()
{
    EntityTemplate* held = GetHeldTemplate();
    if (held == nullptr)
        return;
    m_template = nullptr;
    held->SetStub(nullptr);
    held->ResetSafePointers(false);
    held->Release();
}

void EntityTemplateStub::CopyFromTemplate()
{
    if (m_template == nullptr)
        return;
    GetHeldTemplate()->ForwardToOwnedObjects();
    m_guid = GetHeldTemplate()->GetGUID();
    m_typeId = GetHeldTemplate()->GetTypeId();
}
