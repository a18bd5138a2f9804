/*
 * Loads a scene image into the entity manager. LoadBinaryScene reads the file into a buffer for
 * ReadBinaryScene, which starts a new scene unless appending and lets SceneRead::Run take the
 * sections in file order. The sections share one SceneCursor, so each must leave it at the start
 * of the next, even when it discards what it read. A section reader answers false when that
 * position is lost, which ends the reading; a solid block that fails within its stated size is
 * logged and passed over.
 */
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/weak/SafePointer.h"
#include "filesystem/stream/FileReader.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/SerializationMode.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/SceneSequenceReader.h"
#include "scene/loading/SceneTemplateKinds.h"
#include "scene/walkmap/WalkMap.h"

#include <cstring>
#include <new>
#include <unordered_set>

// Reading a "BinaryScene" image. The file's own sizes and counts are never
// trusted: each is checked against the bytes that remain. A record whose
// block does not parse within its stated size is skipped and the read goes on
// after it; a section that runs past the end of the image ends the load, and
// what was read so far stays.

namespace
{
// Bounds-checked little-endian cursor over the image.
class SceneCursor
{
public:
    SceneCursor(const u8* data, u32 size) : m_data(data), m_size(size) {}

    u32 Remaining() const { return m_size - m_position; }
    u32 Position() const { return m_position; }
    const u8* At() const { return m_data + m_position; }

    bool ReadU32(u32& value)
    {
        const u8* at = Take(4);
        if (!at)
            return false;
        // Built byte by byte, so neither the alignment of the image nor the byte order of the
        // machine matters: the bytes 10 01 00 00 (hex) give 0x110, or 272.
        value = static_cast<u32>(at[0]) | static_cast<u32>(at[1]) << 8 | static_cast<u32>(at[2]) << 16 |
                static_cast<u32>(at[3]) << 24;
        return true;
    }
    bool ReadU8(u8& value)
    {
        const u8* at = Take(1);
        if (!at)
            return false;
        value = *at;
        return true;
    }
    const u8* Take(u32 count)
    {
        // Compared with what remains rather than added to the position, as the sum could wrap: at
        // position 100 of 120, a count of 0xFFFFFFF0 would give 84 and seem to fit. A refused
        // request leaves the cursor where it was.
        if (count > Remaining())
            return nullptr;
        const u8* at = m_data + m_position;
        m_position += count;
        return at;
    }

private:
    const u8* m_data;
    u32 m_size;
    u32 m_position = 0;
};

// The result is false in every case, so that a reader can log and fail in one return statement.
bool SectionDoesNotFit(const char* section, const SceneCursor& cursor)
{
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "BinaryScene: the %s section runs past the end of the file at byte %u "
                                   "(%u bytes left); the load ends here",
                                   section, cursor.Position(), cursor.Remaining());
    return false;
}

// A size-prefixed block: its bytes, or null (logged) when the size runs past
// the image.
const u8* TakeSizedBlock(SceneCursor& cursor, const char* section, u32& size)
{
    if (!cursor.ReadU32(size))
    {
        SectionDoesNotFit(section, cursor);
        return nullptr;
    }
    // The size field is already consumed here, so a refusal logs the position just after it. A
    // size of 0 is no failure: it yields a non-null pointer to an empty block.
    const u8* block = cursor.Take(size);
    if (!block)
        SectionDoesNotFit(section, cursor);
    return block;
}

// Reads `object`'s solid block from exactly `size` bytes; false when the block
// does not parse within them.
bool ReadBlock(RTTIPolyBaseClass& object, const u8* block, u32 size, u32 mode)
{
    SolidReader reader(block, size, mode);
    return object.SolidDeserializeProperties(reader) && !reader.HasFailed();
}

// One scene read: the state the sections share.
class SceneRead
{
public:
    SceneRead(EntityManager& manager, SceneCursor& cursor, u32 loadFlags, u32 mode, u32 filterIndex)
        : m_manager(manager), m_cursor(cursor), m_loadFlags(loadFlags), m_mode(mode),
          m_filterIndex(filterIndex)
    {
    }

    bool Run();

private:
    bool ReadLayers();
    bool ReadRoot();
    bool ReadEntities();
    bool ReadEntityRecord(u32 index);
    bool ReadSets();
    bool ReadWalkMap();
    bool ReadSequences();

    EntityManager& m_manager;
    SceneCursor& m_cursor;
    u32 m_loadFlags;
    u32 m_mode;
    u32 m_filterIndex;
    // Entities whose record was read, in file order. Each pointer is tested again before use,
    // since an entity may be gone by the time Run reaches it.
    DynarraySafe<SafePointer<Entity>> m_loaded;
    // Entities whose record did not parse: released once their references
    // are resolved, since the open fix-up batch may point into them.
    DynarraySafe<SafePointer<Entity>> m_rejected;
};

// Puts `entity` and its subtree into the grid cells of where they are now.
void RefreshGridCells(Entity& entity)
{
    entity.RefreshWorldBounds();
    for (i32 i = 0; i < entity.GetChildCount(); ++i)
        RefreshGridCells(*entity.GetChild(i));
}

bool SceneRead::Run()
{
    // True when this read opened the reference batch and so has to resolve it; false when a
    // caller's batch is already open.
    const bool openedScope = BeginEntityPointerDeserialization();
    m_manager.SuspendGridUpdates(true);
    // The file fixes this order, and the first failure stops the chain. The steps below still run
    // then, so that the entities already read are completed.
    bool whole = ReadLayers() && ReadRoot() && ReadEntities();
    if (openedScope)
    {
        ResolveDeserializedEntityPointers();
        for (SafePointer<Entity>& rejected : m_rejected)
        {
            if (Entity* entity = rejected.Get())
                m_manager.DestroyEntity(entity);
        }
    }
    else if (m_rejected.Size() > 0)
    {
        // The caller's batch still refers to them: they stay, partly read.
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "BinaryScene: %d entities whose records were skipped stay until the "
                                         "open reference batch ends",
                                         m_rejected.Size());
    }
    m_manager.SuspendGridUpdates(false);
    // Each loaded tree once, from its top: a loaded entity whose parent is
    // not one of the loaded.
    std::unordered_set<const Entity*> loadedSet;
    for (SafePointer<Entity>& loaded : m_loaded)
    {
        if (loaded.Get())
            loadedSet.insert(loaded.Get());
    }
    for (SafePointer<Entity>& loaded : m_loaded)
    {
        Entity* entity = loaded.Get();
        // RefreshGridCells descends to the children by itself, so a loaded child is left to its
        // loaded parent: if A and its child B were both loaded, just A is refreshed here. The set
        // holds no null, so an entity without a parent counts as a top.
        if (entity && !loadedSet.count(entity->GetParent()))
            RefreshGridCells(*entity);
    }
    // A separate loop, so that the loaded trees have their bounds and cells before the first
    // OnSceneLoaded runs.
    for (SafePointer<Entity>& loaded : m_loaded)
    {
        if (Entity* entity = loaded.Get())
            entity->OnSceneLoaded();
    }
    // After a failed section the cursor is not at the sets, so they are not read; the scene
    // parameters are activated either way.
    whole = whole && ReadSets();
    if (auto* root = dynamic_cast<SceneEntity*>(m_manager.GetRootEntity()))
        root->ActivateSceneParams();
    return whole && ReadWalkMap() && ReadSequences();
}

bool SceneRead::ReadLayers()
{
    u32 size = 0;
    const u8* block = TakeSizedBlock(m_cursor, "layers", size);
    if (!block)
        return false;
    EntityLayerSystem* layers = m_manager.GetLayerSystem();
    // The block has already been taken from the cursor, so a missing layer system or a failed
    // parse does not disturb the next section, and the method still answers true.
    if (layers && !ReadBlock(*layers, block, size, m_mode))
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "BinaryScene: the layer block does not parse; skipped");
    return true;
}

bool SceneRead::ReadRoot()
{
    u32 size = 0;
    const u8* block = TakeSizedBlock(m_cursor, "root", size);
    if (!block)
        return false;
    Entity* root = m_manager.GetRootEntity();
    if (root && !ReadBlock(*root, block, size, m_mode | kModeThisLevelOnly))
        GameConsole::PrintErrorMessage(kChannelEngine, "BinaryScene: the root block does not parse; skipped");
    return true;
}

bool SceneRead::ReadEntities()
{
    u32 count = 0;
    // A record has at least its 24-byte header, which caps the count before the loop starts: with
    // 100 bytes left, 4 records are possible and a count of 5 is refused.
    if (!m_cursor.ReadU32(count) || count > m_cursor.Remaining() / kSceneEntityRecordHeaderSize)
        return SectionDoesNotFit("entities", m_cursor);
    for (u32 i = 0; i < count; ++i)
    {
        if (!ReadEntityRecord(i))
            return false;
    }
    return true;
}

bool SceneRead::ReadEntityRecord(u32 index)
{
    const u8* guidBytes = m_cursor.Take(16);
    u32 filterBits = 0;
    u32 size = 0;
    if (!guidBytes || !m_cursor.ReadU32(filterBits) || !m_cursor.ReadU32(size))
        return SectionDoesNotFit("entities", m_cursor);
    const u8* payload = m_cursor.Take(size);
    if (!payload)
        return SectionDoesNotFit("entities", m_cursor);
    // Tested only after the payload has been taken, so a filtered record is still stepped over.
    // Index 3 admits the bits 0x8 (1 << 3) but not 0x4; index 255 admits both.
    if (!SceneFilterAdmits(m_filterIndex, filterBits))
        return true;

    SimpleGUID templateGUID;
    std::memcpy(templateGUID.m_bytes, guidBytes, sizeof(templateGUID.m_bytes));
    EntityTemplate* entityTemplate = GetTemplateManager().GetTemplateByGUID(templateGUID, true);
    if (!entityTemplate)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Unable to find template! Certain objects will be lost! Template GUID: %s",
            templateGUID.ToStringUnsafe());
        return true;
    }
    // Created without a rendering context, because the payload is yet to be read;
    // RecreateRenderingContext follows once the properties are in place.
    Entity* entity = m_manager._CreateEntity(
        entityTemplate, nullptr, Matrix::ONE,
        ENTITYCREATION_DONOTCREATERENDERINGCONTEXT | ENTITYCREATION_NOGUIDGENERATION, SafePointer<Player>());
    if (!entity)
        return true;
    // An empty payload is valid and leaves the entity as it was created from the template.
    if (size > 0 && !ReadBlock(*entity, payload, size, m_mode))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine,
            "BinaryScene: entity record %u (template %s) does not fit its %u bytes; "
            "skipped",
            index, templateGUID.ToStringUnsafe(), size);
        m_rejected.Add(SafePointer<Entity>(entity));
        return true;
    }
    entity->RecreateRenderingContext(false);
    m_loaded.Add(SafePointer<Entity>(entity));
    return true;
}

bool SceneRead::ReadSets()
{
    u32 count = 0;
    // Each set takes at least its size field.
    if (!m_cursor.ReadU32(count) || count > m_cursor.Remaining() / 4)
        return SectionDoesNotFit("sets", m_cursor);
    for (u32 i = 0; i < count; ++i)
    {
        u32 size = 0;
        const u8* block = TakeSizedBlock(m_cursor, "sets", size);
        if (!block)
            return false;
        EntitySet* set = new (std::nothrow) EntitySet();
        if (!set)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "BinaryScene: out of memory for set %u", i);
            continue;
        }
        if (size > 0 && !ReadBlock(*set, block, size, m_mode))
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "BinaryScene: set %u does not fit its %u bytes; skipped", i, size);
            delete set;
            continue;
        }
        // Once AddSet succeeds the set is the manager's; a refused one must be deleted here.
        if (!m_manager.AddSet(set))
            delete set;
    }
    return true;
}

bool SceneRead::ReadWalkMap()
{
    u8 present = 0;
    if (!m_cursor.ReadU8(present))
        return SectionDoesNotFit("walk map", m_cursor);
    const bool keep = (m_loadFlags & kSceneLoadWalkMap) != 0;
    if (present == 0)
    {
        if (keep)
            m_manager.SetWalkMap(nullptr);
        return true;
    }
    WalkMap* walkMap = new (std::nothrow) WalkMap();
    // The block has no size in front, so it must be parsed to learn where it ends, even when the
    // load flags discard the map. 0 stands for failure, a failed allocation included, and ends the
    // load because the start of the sequences is then unknown.
    const u32 consumed = walkMap ? walkMap->ReadBlock(m_cursor.At(), m_cursor.Remaining(), false) : 0;
    if (consumed == 0)
    {
        delete walkMap;
        return SectionDoesNotFit("walk map", m_cursor);
    }
    m_cursor.Take(consumed);
    if (keep)
        m_manager.SetWalkMap(walkMap);
    else
        delete walkMap;
    return true;
}

bool SceneRead::ReadSequences()
{
    u32 size = 0;
    const u8* block = TakeSizedBlock(m_cursor, "sequences", size);
    if (!block)
        return false;
    if (size == 0 || !(m_loadFlags & kSceneLoadSequences))
        return true;
    // Without an installed reader the section is passed over silently and the load still succeeds.
    if (SceneSequenceReader* reader = SceneSequenceReader::GetInstalled())
    {
        if (!reader->ReadSceneSequences(block, size, 0))
            GameConsole::PrintErrorMessage(kChannelEngine, "BinaryScene: the sequences block does not parse");
    }
    return true;
}
} // namespace

bool EntityManager::ReadBinaryScene(const u8* data, u32 size, u32 loadFlags, u32 mode, u32 filterIndex)
{
    LinkSceneTemplateKinds();
    if (!(loadFlags & kSceneLoadAppend))
        NewScene();
    // A null image becomes an empty one: the layers section then fails at once and the result is
    // false, though NewScene may have run already.
    SceneCursor cursor(data, data ? size : 0);
    SceneRead read(*this, cursor, loadFlags, mode, filterIndex);
    return read.Run();
}

bool EntityManager::LoadBinaryScene(const char* name, const char* mountPath, u32 loadFlags, u32 mode,
                                    u32 filterIndex)
{
    FileReader reader;
    if (!name || !reader.OpenData(name, kBinarySceneExtension, mountPath, 0))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to open file for reading (%s/%s)",
                                       mountPath ? mountPath : "", name ? name : "");
        return false;
    }
    const u32 size = reader.GetSize();
    // An empty file counts as a successful load and returns before ReadBinaryScene, so the current
    // scene stays even without the append flag.
    if (size == 0)
        return true;
    u8* buffer = static_cast<u8*>(MemAlloc(size));
    if (!buffer)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "LoadBinaryScene - out of memory for %s (%u bytes)",
                                       name, size);
        return false;
    }
    bool loaded = false;
    // In force until the function returns, so it spans the whole of ReadBinaryScene.
    const SerializationFileScope source(name, kBinarySceneExtension, mountPath);
    if (reader.Read(buffer, size))
        loaded = ReadBinaryScene(buffer, size, loadFlags, mode, filterIndex);
    else
        GameConsole::PrintErrorMessage(kChannelEngine, "LoadBinaryScene - cannot read %s/%s.%s",
                                       mountPath ? mountPath : "", name, kBinarySceneExtension);
    MemFree(buffer);
    return loaded;
}
