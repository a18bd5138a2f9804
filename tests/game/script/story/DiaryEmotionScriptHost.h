#pragma once
#include "../items/ItemScriptHost.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"

namespace diaryemotionrows
{
// The item script host, whose items stand in for characters (MakeItem,
// answering host events through AddAnsweringComponent), with an empty diary
// on day `kToday`. The diary and the campaign state are emptied again at
// the end.
class DiaryEmotionScriptHost : public ItemScriptHost
{
protected:
    static constexpr u32 kToday = 7;

    void SetUp() override
    {
        ItemScriptHost::SetUp();
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(kToday);
    }
    void TearDown() override
    {
        ItemScriptHost::TearDown();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
    }

    // Keeps `entry` dated `day`, silently (the diary takes it over).
    static void Keep(DravonDiaryEntry* entry, u32 day)
    {
        entry->m_day = day;
        GetDravonDiary().AddEntry(entry, true);
    }
};
} // namespace diaryemotionrows
