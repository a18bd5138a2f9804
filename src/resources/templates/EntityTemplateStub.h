#pragma once
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

#include <atomic>

class EntityTemplate;
class TemplateFolder;

// One entry of the template directory: the template's file name within its
// folder, GUID and type id, and once asked for, the template object, of which
// the stub holds one resource reference. The template pointer changes under
// the template lock.
class EntityTemplateStub : public RTTIReflected<EntityTemplateStub, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "EntityTemplateStub";
    static void RegisterRTTI(RTTIClassBuilder<EntityTemplateStub>& builder);

    // Stub flags.
    static constexpr u32 kFlagOptimized = 0x1;  // made for an optimised pack record
    static constexpr u32 kFlagRegistered = 0x2; // in the GUID index

    EntityTemplateStub() = default;
    // Drops the template (weak pointers reset, reference released) and
    // leaves the GUID index.
    ~EntityTemplateStub() override;
    EntityTemplateStub(const EntityTemplateStub&) = delete;
    EntityTemplateStub& operator=(const EntityTemplateStub&) = delete;

    // The template, created and loaded when `load` is set and there is none
    // yet; without `load`, null until it exists. A template that another
    // thread is loading is waited for. No reference for the caller.
    EntityTemplate* GetTemplate(bool load);
    // Creates the template when there is none and queues its load; no wait.
    void Request();
    // The template with one more reference, created when there is none.
    // Called with the template lock held; loads nothing (see
    // TemplateManager::LoadTemplate, which loads after leaving the lock).
    EntityTemplate* GetReferenced();
    // Gives up the template unless entities still use it; true when the stub
    // holds no template afterwards.
    bool Unload();
    // Takes the GUID and type id that a loaded optimised record held.
    void CopyFromTemplate();

    // "<folder path>/<file name>", the template's resource name.
    void GetPath(char* buffer, u32 size) const;

    TemplateFolder* GetFolder() const { return m_folder; }
    void SetFolder(TemplateFolder* folder) { m_folder = folder; }
    const char* GetFileName() const { return m_fileName; }
    void SetFileName(const char* name);
    const SimpleGUID& GetGUID() const { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }
    u32 GetTypeId() const { return m_typeId; }
    void SetTypeId(u32 typeId) { m_typeId = typeId; }
    u32 GetStubFlags() const { return m_stubFlags; }
    bool HasStubFlag(u32 flag) const { return (m_stubFlags & flag) != 0; }
    void SetStubFlag(u32 flag) { m_stubFlags |= flag; }
    void ClearStubFlag(u32 flag) { m_stubFlags &= ~flag; }
    // Read without the lock by lookups; see GetTemplate.
    EntityTemplate* GetHeldTemplate() const { return m_template.load(std::memory_order_acquire); }

    // Creates the template object through the template pool with the full
    // path and the type id; the stub keeps the reference. Template lock held.
    bool CreateTemplate();
    // Takes a template made elsewhere (optimised packs) with its reference.
    void AdoptTemplate(EntityTemplate* entityTemplate);

private:
    void DropTemplate();

    TemplateFolder* m_folder = nullptr;
    RTTIText m_fileName = nullptr;
    SimpleGUID m_guid;
    u32 m_typeId = 0;
    u32 m_stubFlags = 0;
    // Written under the template lock, read without it by lookups.
    std::atomic<EntityTemplate*> m_template{nullptr};
};
