#pragma once
#include "core/containers/Dynarray.h"
#include "core/sync/CriticalSection.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class EntityTemplate;
class EntityTemplateStub;
class FileReader;
class TemplateFolder;
class Time;

// The directory of entity templates, found by folder path or by GUID. Each
// known template has one stub; the stub holds the template object, a resource
// of the template pool, once it has been asked for.
//
// Locks: the template lock guards the GUID index, the folder tree and every
// stub's template pointer. It may be held when the resource lock is taken,
// never the other way round, and no thread waits for the resource worker while
// holding it (the worker itself takes it when a preload list names templates).
class TemplateManager
{
public:
    static TemplateManager& Get();

    // Builds the directory: "Templates/TemplateInfo.Bin" in a standalone build,
    // otherwise a scan of the "templates" folder. True once initialised.
    bool Init();
    // Unloads every template, deletes the directory and ends initialisation.
    void UnloadAll();
    bool IsInitialised() const { return m_initialised; }

    // The template at a path of folder names and the template's name, joined
    // by "/" or "\\" in any letter case; null when unknown. With `load` the
    // template is created and loaded when it is not yet; without, nothing is
    // created. No reference is handed out: the stub keeps the template.
    EntityTemplate* GetTemplate(const char* path, bool load);
    EntityTemplate* GetTemplateByGUID(const SimpleGUID& guid, bool load);
    // Creates the template and queues its load without waiting; false for an
    // unknown path.
    bool RequestTemplate(const char* path);
    // The template with one reference for the caller (released through the
    // template's resource side), loaded on the resource worker
    // (`onManagerThread`) or here. The load runs after the template lock is
    // left, so the resource worker may call these while another thread holds
    // the lock.
    EntityTemplate* LoadTemplate(const char* path, bool onManagerThread);
    EntityTemplate* LoadTemplateByGUID(const SimpleGUID& guid, bool onManagerThread);

    // The stub at a path or GUID; null when unknown. No template is created.
    EntityTemplateStub* FindStub(const char* path);
    EntityTemplateStub* FindStubByGUID(const SimpleGUID& guid);

    // GUID index membership. RegisterStub is false when the stub is registered
    // already or its GUID is taken.
    bool RegisterStub(EntityTemplateStub* stub);
    void UnregisterStub(EntityTemplateStub* stub);

    // Unloads every template that nothing uses, then evicts them in one batch
    // and waits for the resource worker.
    void ReleaseIdleTemplates();
    // Deletes the optimised-record stubs whose templates are released.
    void DeleteReleasedOptimisedStubs();
    // Loads the records of an optimised pack ("opt") that belong to the set
    // `setIndex` (255: every record) and registers their stubs by GUID.
    void LoadOptimizedTemplates(const char* fileName, const char* folder, u32 setIndex);

    // Reads the directory index ("TemplateInfo.Bin"), whole, from a stream or
    // from memory. False, logged, when a count or length runs past the bytes
    // left; the stubs and folders read before that stay. Stubs out of GUID
    // order, or with a GUID already listed, are dropped (logged).
    bool ReadTemplateInfo(FileReader& reader);
    bool ReadTemplateInfo(const u8* data, u32 size);
    // Fills a stub from the first line of "<folder>/<baseName>.template".
    bool ReadStubHeader(EntityTemplateStub* stub, const char* baseName, const char* folder);

    // Applies the project's global scene-parameters template when one of
    // that kind is loaded.
    void ApplyGlobalSceneParameters();

    // The shader preset that mesh templates and mesh entities fall back to:
    // "Default" while the directory is up, else empty.
    static const char* GetDefaultShaderPreset();

    CriticalSection& GetLock() { return m_lock; }
    TemplateFolder* GetRootFolder() const { return m_root; }
    const Dynarray<EntityTemplateStub*>& GetGUIDIndex() const { return m_guidIndex; }

private:
    void ScanFolder(TemplateFolder* folder, char* path, u32 pathLength);
    void ScanFile(TemplateFolder* folder, const char* path, const char* fileName);
    // Index of the first entry that compares greater than `guid`.
    u32 UpperBound(const SimpleGUID& guid) const;
    void EvictAndLog(Time start);
    static void SetDefaultShaderPreset(const char* name);

    CriticalSection m_lock;
    bool m_initialised = false;
    TemplateFolder* m_root = nullptr;
    Dynarray<EntityTemplateStub*> m_guidIndex;
};

// The program's template manager.
inline TemplateManager& GetTemplateManager()
{
    return TemplateManager::Get();
}
