/*
 * Owns the single translation list object and hands it out by reference; its two operations each
 * log their own name and change no state.
 */
#include "game/content/DravonCommunityTranslations.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonCommunityTranslations g_communityTranslations;
} // namespace

DravonCommunityTranslations& GetDravonCommunityTranslations()
{
    return g_communityTranslations;
}

void DravonCommunityTranslations::ReadDownloadedList()
{
    RecordGameSystemCall("DravonCommunityTranslations::ReadDownloadedList");
}

void DravonCommunityTranslations::Clear()
{
    RecordGameSystemCall("DravonCommunityTranslations::Clear");
}
