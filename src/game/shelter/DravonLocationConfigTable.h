#pragma once
#include "core/containers/Dynarray.h"
#include "game/shelter/DravonLocationConfig.h"
#include "platform/Types.h"

class FileWriter;

// The location records of the scenes the game has reported, one per report,
// in report order. The game's delegate fills it scene by scene while it
// collects a scene's resources and lists it among its data files; it only
// grows while the program runs.
//
// Main thread only.
class DravonLocationConfigTable
{
public:
    // When the "scenes" mount holds the marker "<sceneName>.xml", appends
    // the scene's record read from "<sceneName>.bin" (not loaded when that
    // read fails: the record is appended either way). A scene reported again
    // is appended again. Names reach the file system only through its data
    // entry points, which refuse any name that could leave the mount.
    void LoadLocationConfig(const char* sceneName);

    i32 GetCount() const { return m_configs.Size(); }
    // The record at `index`, or null outside the table.
    const DravonLocationConfig* GetConfig(i32 index) const;
    // The scene name of the record at `index`; the empty text outside the
    // table.
    const char* GetSceneName(i32 index) const;
    // Writes the record at `index` in the binary reflected form (mode 0);
    // false outside the table or when the writer fails.
    bool SaveEntry(i32 index, FileWriter& writer);

private:
    DynarraySafe<DravonLocationConfig> m_configs;
};
