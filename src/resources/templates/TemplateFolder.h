#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class EntityTemplateStub;
class SolidReader;

// A node of the template directory: subfolders and stubs, each kept sorted by
// name, case-insensitively, so that a path is found with one binary search
// per component. The folder owns both. Changes happen under the template
// lock; lookups read without it once the directory is built.
class TemplateFolder
{
public:
    // `name` is copied; null for an unnamed root.
    TemplateFolder(const char* name, TemplateFolder* parent);
    // Frees the name and, under the template lock, the subfolders and stubs.
    ~TemplateFolder();
    TemplateFolder(const TemplateFolder&) = delete;
    TemplateFolder& operator=(const TemplateFolder&) = delete;

    const char* GetName() const { return m_name; }
    TemplateFolder* GetParent() const { return m_parent; }
    const Dynarray<TemplateFolder*>& GetSubfolders() const { return m_subfolders; }
    const Dynarray<EntityTemplateStub*>& GetStubs() const { return m_stubs; }

    // Sorted insertions, after every entry whose name differs only in
    // letter case, so that a lookup keeps finding the one added first;
    // adding a stub makes this its folder. False when memory runs out (the
    // caller still owns the object then).
    bool AddSubfolder(TemplateFolder* folder);
    bool AddStub(EntityTemplateStub* stub);
    // Appends in stored order (the index file is sorted already).
    bool AppendSubfolder(TemplateFolder* folder);
    bool AppendStub(EntityTemplateStub* stub);

    TemplateFolder* FindSubfolder(const char* name, u32 length) const;
    EntityTemplateStub* FindStub(const char* name, u32 length) const;
    // The stub at a path below this folder: components separated by "/" or
    // "\\", any letter case.
    EntityTemplateStub* FindByPath(const char* path) const;

    // EntityTemplateStub::Unload on every stub, and with `recursive` on the
    // subfolders' stubs; false when any stub kept its template.
    bool UnloadAll(bool recursive);

    // Reads this folder's name, stub GUIDs and subfolders from an index
    // stream (the folder record of "TemplateInfo.Bin"); stubs are looked up
    // in `guidIndex` (an unknown GUID is skipped). False, logged, when a
    // count or length runs past the bytes left or the folders nest too
    // deeply; what was read before stays.
    bool ReadFromIndex(SolidReader& reader, const Dynarray<EntityTemplateStub*>& guidIndex, u32 depth);

private:
    // Index of the first entry not ordered before `name` (binary search).
    template <class T, class NameOf>
    static i32 LowerBound(const Dynarray<T*>& entries, const char* name, u32 length, NameOf nameOf);
    // Index of the first entry ordered after `name` (binary search).
    template <class T, class NameOf>
    static i32 UpperBound(const Dynarray<T*>& entries, const char* name, u32 length, NameOf nameOf);

    char* m_name = nullptr;
    TemplateFolder* m_parent = nullptr;
    Dynarray<TemplateFolder*> m_subfolders;
    Dynarray<EntityTemplateStub*> m_stubs;
};
