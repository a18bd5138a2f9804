/*
 * Turns reported scene names into location records: a name passes the marker test, its record is
 * read and appended to one list, and the lookups and the save call check their index against that
 * list.
 */
#include "game/shelter/DravonLocationConfigTable.h"

#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileWriter.h"

void DravonLocationConfigTable::LoadLocationConfig(const char* sceneName)
{
    if (sceneName == nullptr || sceneName[0] == '\0')
        return;
    // Most scenes are no location: a missing marker is not logged. The
    // marker and the record have different extensions.
    if (!FileSystem::Get().DataFileExists(sceneName, DravonLocationConfig::kMarkerExtension,
                                          DravonLocationConfig::kMount))
        return;
    DravonLocationConfig config;
    config.LoadFromScene(sceneName);
    // The result of the read is not tested: after a failed read the record still carries the
    // scene's name, and m_loaded tells it apart.
    m_configs.Add(config);
}

const DravonLocationConfig* DravonLocationConfigTable::GetConfig(i32 index) const
{
    // Points into the list, so a later append may move the record.
    return index >= 0 && index < m_configs.Size() ? &m_configs[index] : nullptr;
}

const char* DravonLocationConfigTable::GetSceneName(i32 index) const
{
    const DravonLocationConfig* config = GetConfig(index);
    return config != nullptr ? config->m_sceneName.c_str() : "";
}

bool DravonLocationConfigTable::SaveEntry(i32 index, FileWriter& writer)
{
    if (index < 0 || index >= m_configs.Size())
        return false;
    return m_configs[index].SolidSerializeToWriter(writer, 0);
}
