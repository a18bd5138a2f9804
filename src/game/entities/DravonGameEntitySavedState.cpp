// A game entity in a saved game: its own reflected properties, level by
// level from the game entity down to its class, then the state of each
// component that keeps one.
//
// Layout: one saved level image per class level (DravonSavedLevelImage.h),
// the game entity's first; a little-endian u32 count of saving components;
// then that many checked solid images, one per component whose
// HasSavedState is true, in component-list order.
#include "core/log/GameConsole.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonSavedLevelImage.h"
#include "reflection/SerializationMode.h"

#include <utility>

namespace
{
constexpr u32 kSavedPropertiesMode = kModeThisLevelOnly | kModeChecked;
constexpr u32 kComponentMode = kModeChecked;

void CollectSavingComponents(const Dynarray<DravonComponent*>& components, Dynarray<DravonComponent*>& saving)
{
    for (DravonComponent* component : components)
    {
        if (component != nullptr && component->HasSavedState())
            saving.Add(component);
    }
}
} // namespace

bool DravonGameEntity::WriteSavedState(FileWriter& writer)
{
    OnPreSerialize(kSavedPropertiesMode);
    if (!WriteSavedProperties(writer))
        return false;
    Dynarray<DravonComponent*> saving;
    CollectSavingComponents(GetComponents(), saving);
    const u32 count = static_cast<u32>(saving.Size());
    const u8 countField[4] = {static_cast<u8>(count), static_cast<u8>(count >> 8), static_cast<u8>(count >> 16),
                              static_cast<u8>(count >> 24)};
    if (!writer.Write(countField, 4))
        return false;
    for (DravonComponent* component : saving)
    {
        if (!component->SolidSerializeToWriter(writer, kComponentMode))
            return false;
    }
    return true;
}

bool DravonGameEntity::WriteSavedProperties(FileWriter& writer)
{
    return WriteSavedLevelImage(writer, *GetStaticRTTIClass(), RTTIObjectAddress(this));
}

bool DravonGameEntity::ReadSavedProperties(FileReader& reader)
{
    // The properties are read into a scratch entity first, so that a damaged
    // image changes nothing here. The live configurations stay: the
    // components were made from them and point at them.
    DravonGameEntity saved;
    if (!ReadSavedLevelImage(reader, *GetStaticRTTIClass(), RTTIObjectAddress(&saved), GetName().c_str()))
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: damaged properties, entity left as it was",
                                       GetName().c_str());
        return false;
    }
    m_initializedInThePast = saved.m_initializedInThePast;
    m_debugBTTree = saved.m_debugBTTree;
    m_watchBTTree = saved.m_watchBTTree;
    m_drawWalkPath = saved.m_drawWalkPath;
    m_debugTags = saved.m_debugTags;
    m_dynamicOccluderEnabled = saved.m_dynamicOccluderEnabled;
    m_savableFlag = saved.m_savableFlag;
    m_tags = std::move(saved.m_tags);
    m_childrenInvisibilityFlags = saved.m_childrenInvisibilityFlags;
    m_aiConstants = std::move(saved.m_aiConstants);
    m_useSpawnPoints = saved.m_useSpawnPoints;
    m_additionalTags = std::move(saved.m_additionalTags);
    m_preservedAIValues = std::move(saved.m_preservedAIValues);
    ApplyChildrenInvisibilityFlags();
    SyncAIConstantsWithTemplate();
    return true;
}

bool DravonGameEntity::ReadSavedState(FileReader& reader)
{
    if (!ReadSavedProperties(reader))
        return false;

    u8 countField[4];
    if (!reader.Read(countField, 4))
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: the component states are missing",
                                       GetName().c_str());
        return false;
    }
    const u32 count = static_cast<u32>(countField[0]) | (static_cast<u32>(countField[1]) << 8) |
                      (static_cast<u32>(countField[2]) << 16) | (static_cast<u32>(countField[3]) << 24);
    Dynarray<DravonComponent*> saving;
    CollectSavingComponents(GetComponents(), saving);
    // States are matched by order: with another number of saving
    // components the order says nothing, and no state is given.
    if (count != static_cast<u32>(saving.Size()))
    {
        GameConsole::PrintErrorMessage(0,
                                       "Saved state of entity %s holds %u component states for %d saving "
                                       "components: the components keep their state",
                                       GetName().c_str(), count, saving.Size());
        return false;
    }
    for (i32 i = 0; i < saving.Size(); ++i)
    {
        if (!saving[i]->SolidDeserializeFromReader(reader, kComponentMode))
        {
            GameConsole::PrintErrorMessage(0, "Saved state of entity %s: damaged state of component %d (%s)",
                                           GetName().c_str(), i, saving[i]->GetClassName().c_str());
            return false;
        }
    }
    return true;
}
