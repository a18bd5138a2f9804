#include "game/shelter/DravonSoundEntry.h"

#include "game/shelter/DravonScene.h"
#include "script/LuaWrapper.h"

static const RTTIRegistration<DravonSoundEntry> s_soundEntryRegistration;

namespace DravonSoundEntryFile
{
bool IsInSceneList(const DravonScene& scene, const DravonSoundEntry* entry)
{
    for (const DravonSoundEntry* sound : scene.GetGameplaySounds())
    {
        if (sound == entry)
            return true;
    }
    return false;
}
} // namespace DravonSoundEntryFile

void DravonSoundEntry::Finish()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // The scene destroys its own entries as it finishes them; a script's own
    // entry it only stops and lets go of its source, and finishing one from
    // its own row ends it too.
    const bool scenes = DravonSoundEntryFile::IsInSceneList(*scene, this);
    scene->FinishSound(this);
    if (!scenes)
        DestroyFromScript();
}

void DravonSoundEntry::DestroyFromScript()
{
    // A script may have kept the entry between frames: its value must not
    // outlive the entry as a pointer into freed memory.
    g_luaWrapper.ReleaseObject(this);
    delete this;
}
