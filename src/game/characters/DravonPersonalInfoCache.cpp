/*
 * Holds the one cache object, which other files reach only through its accessor; Clear just logs
 * its call.
 */
#include "game/characters/DravonPersonalInfoCache.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonPersonalInfoCache g_personalInfoCache;
} // namespace

DravonPersonalInfoCache& GetDravonPersonalInfoCache()
{
    return g_personalInfoCache;
}

void DravonPersonalInfoCache::Clear()
{
    RecordGameSystemCall("DravonPersonalInfoCache::Clear");
}
