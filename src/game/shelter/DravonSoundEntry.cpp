#include "game/shelter/DravonSoundEntry.h"

#include "game/shelter/DravonScene.h"
#include "script/LuaWrapper.h"

static const RTTIRegistration<DravonSoundEntry> s_soundEntryRegistration;

void DravonSoundEntry::Finish()
{
    if (DravonScene* scene = GetRunningDravonScene())
        scene->FinishSound(this);
}

void DravonSoundEntry::DestroyFromScript()
{
    // A script may have kept the entry between frames: its value must not
    // outlive the entry as a pointer into freed memory.
    g_luaWrapper.ReleaseObject(this);
    delete this;
}
