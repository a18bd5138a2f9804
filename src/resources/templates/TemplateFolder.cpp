/*
 * Keeps a tree of template folders as sorted pointer arrays and resolves slash-separated paths by
 * binary search, one array per component. Insertion and lookup share one case-insensitive
 * comparison, so the arrays must stay in exactly its order. The tree is filled either by sorted
 * insertion, which takes the template lock, or by the recursive index reader, which appends
 * without locking or sorting. Deleting a folder deletes the stubs and subfolders below it.
 */
#include "resources/templates/TemplateFolder.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "reflection/SolidStream.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"

#include <cstring>

namespace
{
// Deepest folder nesting an index may describe: each level recurses.
constexpr u32 kMaxFolderDepth = 128;
constexpr u32 kGUIDBytes = 16;
constexpr u32 kFolderRecordMinimum = 12; // name length, stub count, subfolder count

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Orders a stored name against the first `length` characters of `key`, both
// sides lower-cased; null is the empty name.
int CompareNameNoCase(const char* stored, const char* key, u32 length)
{
    if (stored == nullptr)
        stored = "";
    // The loop returns at the stored terminator, so a stored name shorter than the key is not read
    // past its end: "roc" against "rock" gives 0 - 107, a negative result.
    for (u32 i = 0; i < length; ++i)
    {
        const char a = LowerAscii(stored[i]);
        const char b = LowerAscii(key[i]);
        if (a != b || a == '\0')
            return static_cast<unsigned char>(a) - static_cast<unsigned char>(b);
    }
    // A stored name that continues beyond the key sorts after it: "rocks" against the first 4
    // characters of "rock/big" gives 1. A path component therefore needs no copy and no
    // terminator.
    return stored[length] == '\0' ? 0 : 1;
}

const char* FolderName(const TemplateFolder* folder)
{
    return folder->GetName();
}

const char* StubName(const EntityTemplateStub* stub)
{
    return stub->GetFileName();
}

u32 TextLength(const char* text)
{
    return text != nullptr ? static_cast<u32>(std::strlen(text)) : 0;
}

EntityTemplateStub* FindInIndex(const Dynarray<EntityTemplateStub*>& index, const SimpleGUID& guid)
{
    // Needs `index` in ascending GUID order without duplicates, because any equal entry ends the
    // search.
    i32 low = 0;
    i32 high = index.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const int order = SimpleGUID::Compare(index[middle]->GetGUID(), guid);
        if (order == 0)
            return index[middle];
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}
} // namespace

TemplateFolder::TemplateFolder(const char* name, TemplateFolder* parent)
    : m_name(name != nullptr ? MemCopyText(name) : nullptr), m_parent(parent)
{
}

TemplateFolder::~TemplateFolder()
{
    MemFree(m_name);
    ScopedLock lock(&TemplateManager::Get().GetLock());
    // Child destructors enter the same lock again on this thread while it is held here.
    for (TemplateFolder* folder : m_subfolders)
        delete folder;
    for (EntityTemplateStub* stub : m_stubs)
        delete stub;
}

// With entries a, b, B, c the search for "b" narrows to 1, the earlier of the equal names. A name
// after all entries gives the size, 4, so callers must check the index before using it.
template <class T, class NameOf>
i32 TemplateFolder::LowerBound(const Dynarray<T*>& entries, const char* name, u32 length, NameOf nameOf)
{
    i32 low = 0;
    i32 high = entries.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (CompareNameNoCase(nameOf(entries[middle]), name, length) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// For the same four entries "b" gives 3, behind both equal names, which is where a new one goes.
template <class T, class NameOf>
i32 TemplateFolder::UpperBound(const Dynarray<T*>& entries, const char* name, u32 length, NameOf nameOf)
{
    i32 low = 0;
    i32 high = entries.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (CompareNameNoCase(nameOf(entries[middle]), name, length) > 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

bool TemplateFolder::AddSubfolder(TemplateFolder* folder)
{
    ScopedLock lock(&TemplateManager::Get().GetLock());
    const char* name = folder->GetName();
    const i32 at = UpperBound(m_subfolders, name != nullptr ? name : "", TextLength(name), FolderName);
    return m_subfolders.InsertAt(folder, at) >= 0;
}

bool TemplateFolder::AddStub(EntityTemplateStub* stub)
{
    ScopedLock lock(&TemplateManager::Get().GetLock());
    const char* name = stub->GetFileName();
    const i32 at = UpperBound(m_stubs, name != nullptr ? name : "", TextLength(name), StubName);
    if (m_stubs.InsertAt(stub, at) < 0)
        return false;
    stub->SetFolder(this);
    return true;
}

bool TemplateFolder::AppendSubfolder(TemplateFolder* folder)
{
    // No comparison happens here: names arriving out of order would make the binary searches miss
    // entries.
    return m_subfolders.Add(folder) >= 0;
}

bool TemplateFolder::AppendStub(EntityTemplateStub* stub)
{
    if (m_stubs.Add(stub) < 0)
        return false;
    stub->SetFolder(this);
    return true;
}

TemplateFolder* TemplateFolder::FindSubfolder(const char* name, u32 length) const
{
    const i32 at = LowerBound(m_subfolders, name, length, FolderName);
    return at < m_subfolders.Size() && CompareNameNoCase(m_subfolders[at]->GetName(), name, length) == 0
               ? m_subfolders[at]
               : nullptr;
}

EntityTemplateStub* TemplateFolder::FindStub(const char* name, u32 length) const
{
    const i32 at = LowerBound(m_stubs, name, length, StubName);
    return at < m_stubs.Size() && CompareNameNoCase(m_stubs[at]->GetFileName(), name, length) == 0
               ? m_stubs[at]
               : nullptr;
}

EntityTemplateStub* TemplateFolder::FindByPath(const char* path) const
{
    if (path == nullptr)
        return nullptr;
    const TemplateFolder* folder = this;
    for (;;)
    {
        const char* separator = std::strpbrk(path, "/\\");
        // The last component names a stub, earlier ones folders: "Props/Rocks/Big" looks up two
        // subfolders, then the stub "Big". A leading, doubled or trailing separator yields an
        // empty component, which matches only an entry with an empty name.
        if (separator == nullptr)
            return folder->FindStub(path, TextLength(path));
        folder = folder->FindSubfolder(path, static_cast<u32>(separator - path));
        if (folder == nullptr)
            return nullptr;
        path = separator + 1;
    }
}

bool TemplateFolder::UnloadAll(bool recursive)
{
    bool allUnloaded = true;
    // Unload stands left of &&, so it still runs after an earlier stub returned false.
    for (EntityTemplateStub* stub : m_stubs)
        allUnloaded = stub->Unload() && allUnloaded;
    if (recursive)
    {
        for (TemplateFolder* folder : m_subfolders)
            allUnloaded = folder->UnloadAll(true) && allUnloaded;
    }
    return allUnloaded;
}

bool TemplateFolder::ReadFromIndex(SolidReader& reader, const Dynarray<EntityTemplateStub*>& guidIndex,
                                   u32 depth)
{
    if (depth > kMaxFolderDepth)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Template index: folders nest deeper than %u",
                                       kMaxFolderDepth);
        return false;
    }
    u32 nameLength = 0;
    if (!reader.ReadU32(nameLength))
        return false;
    if (nameLength > 0)
    {
        const u8* name = reader.Take(nameLength);
        if (name == nullptr)
            return false;
        MemFree(m_name);
        m_name = static_cast<char*>(MemAlloc(nameLength));
        if (m_name == nullptr)
            return false;
        std::memcpy(m_name, name, nameLength);
        // The length counts the terminator, so "Rock" is stored as 5 bytes; writing the last byte
        // here ends the string whatever the stream held.
        m_name[nameLength - 1] = '\0';
    }
    u32 stubCount = 0;
    if (!reader.ReadCount(stubCount, kGUIDBytes))
        return false;
    for (u32 i = 0; i < stubCount; ++i)
    {
        SimpleGUID guid;
        if (!reader.ReadBytes(guid.m_bytes, kGUIDBytes))
            return false;
        EntityTemplateStub* stub = FindInIndex(guidIndex, guid);
        // The first folder to list a stub gets it; a repeated GUID is skipped, since two owners
        // would both delete the stub.
        if (stub != nullptr && stub->GetFolder() == nullptr && !AppendStub(stub))
            return false;
    }
    u32 folderCount = 0;
    if (!reader.ReadCount(folderCount, kFolderRecordMinimum))
        return false;
    for (u32 i = 0; i < folderCount; ++i)
    {
        auto* folder = new TemplateFolder(nullptr, this);
        if (folder == nullptr || !AppendSubfolder(folder))
        {
            delete folder;
            return false;
        }
        // The child is already in the tree, so a failure here leaves it, partly read, to be freed
        // with its parent.
        if (!folder->ReadFromIndex(reader, guidIndex, depth + 1))
            return false;
    }
    return true;
}
