// The diary's upkeep when a day begins (its order, the messages kept for
// the morning) and its listing for developers.
#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/story/DravonDiaryHUDMessages.h"

#include <algorithm>
#include <string>

namespace
{
// The entry's time text ("hh:mm" and "am"/"pm"), narrowed for the log.
std::string DiaryUpkeepTimeText(const DravonDiaryEntry& entry)
{
    Dynarray<unichar> wide;
    entry.AppendTimeText(wide);
    std::string text;
    // The copy stops at the first zero or at the end of the array, whichever comes first.
    // Characters from 0x80 up become '?', so the log gets plain ASCII.
    for (i32 i = 0; i < wide.Size() && wide[i] != 0; ++i)
        text += wide[i] < 0x80 ? static_cast<char>(wide[i]) : '?';
    return text;
}
} // namespace

void DravonDiary::SortEntries()
{
    // Empty slots (a saved entry that could not be made) go last.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const DravonDiaryEntry* a, const DravonDiaryEntry* b)
                     {
                         // A null `a` is never earlier, not even against another null, which keeps
                         // the strict ordering std::stable_sort requires; a real entry is earlier
                         // than a null.
                         if (a == nullptr || b == nullptr)
                             return a != nullptr;
                         return IsDiaryEntryEarlier(*a, *b);
                     });
}

void DravonDiary::ShowNextMorningHUDMessages() const
{
    if (DravonUIHud* hud = FindRunningHUD())
        ShowNextMorningHUDMessages(*hud);
}

void DravonDiary::ShowNextMorningHUDMessages(DravonUIHud& hud) const
{
    const u32 day = GetDravonCurrentDateTime().m_dayOfWar;
    // One hour after the day begins, capped at 24: with a begin hour of 7 the limit is 8:00, so an
    // entry from the day before at exactly 8:00 is left out and one at 8:01 is shown.
    const DravonTime since(std::min(GetDravonMainParams().m_dayBeginHour + 1, 24u), 0);
    for (i32 i = m_entries.Size() - 1; i >= 0; --i)
    {
        const DravonDiaryEntry* entry = m_entries[i];
        if (entry == nullptr || (entry->m_flags & DRAVON_DIARYFLAG_DISABLED) != 0)
            continue;
        const bool today = entry->m_day >= day;
        // `day > 0` comes first because the days are unsigned: on day 0, `day - 1` would wrap to
        // the largest u32.
        const bool lastNight = day > 0 && entry->m_day == day - 1 && !IsEarlier(entry->m_time, since) &&
                               !(entry->m_time == since);
        if (today || lastNight)
            ShowNextMorningHUDMessage(*entry, hud);
    }
}

void DravonDiary::PrintEntries() const
{
    // The number counts empty slots too, which the loop below skips, so fewer lines than that may
    // follow.
    GameConsole::PrintWarningMessage(4, "[DRAVON DIARY] DIARY HOLDS %d ENTRIES", m_entries.Size());
    for (const DravonDiaryEntry* entry : m_entries)
    {
        if (entry == nullptr)
            continue;
        const char* eventId = entry->GetEventID();
        GameConsole::PrintWarningMessage(
            4, "[DRAVON DIARY]\t\t[Day %d :: %s] %s %s, dweller: %s, %s", static_cast<i32>(entry->m_day),
            DiaryUpkeepTimeText(*entry).c_str(), entry->GetEventGroup(), eventId != nullptr ? eventId : "",
            entry->m_dwellerName.IsEmpty() ? "NULL" : entry->m_dwellerName.c_str(),
            (entry->m_flags & DRAVON_DIARYFLAG_DISABLED) != 0 ? "DISABLED" : "");
    }
}
