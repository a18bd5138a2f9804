#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiaryHUDMessages.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/story/entries/DravonDiaryEntryKinds.h"
#include "reflection/RTTIClass.h"

static const RTTIRegistration<DravonDiary> s_diaryRegistration;

namespace
{
DravonDiary g_diary;
} // namespace

void DravonDiary::RegisterRTTI(RTTIClassBuilder<DravonDiary>& builder)
{
    EnsureDravonDiaryEntryKindsRegistered();
    // Each entry by its class name; only entry kinds are made from it.
    builder.AddPolyPointerArray("Entries", &DravonDiary::m_entries, nullptr,
                                DravonDiaryEntry::kRTTIClassName);
    builder.Add("Characters", &DravonDiary::m_characters);
}

DravonDiary& GetDravonDiary()
{
    return g_diary;
}

void DravonDiary::AddEntry(DravonDiaryEntry* entry, bool silent)
{
    if (entry == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::AddEntry");
    const char* eventId = entry->GetEventID();
    if (m_blocked)
    {
        GameConsole::PrintWarningMessage(2, "BLOCKED DIARY ENTRY: [%s] [%s]", entry->GetEventGroup(),
                                         eventId != nullptr ? eventId : "");
        delete entry;
        return;
    }
    GameConsole::PrintWarningMessage(2, "NEW DIARY ENTRY: [%s] [%s]", entry->GetEventGroup(),
                                     eventId != nullptr ? eventId : "");
    entry->ResolveConfigEntry();
    // The dwellers hear it before the diary keeps it; what they record
    // meanwhile comes first. The scene itself stays silent while scavenging.
    if (!silent)
    {
        if (DravonScene* scene = GetRunningDravonScene())
            scene->SendStoryEventToDwellers(*entry);
    }
    // The entry is the diary's from here on. A listener below (a script)
    // may empty the diary and so delete it: each later step first checks
    // that the diary still holds it.
    m_entries.Add(entry);
    const auto stillKept = [this, entry] { return m_entries.Find(entry) >= 0; };
    if (DravonScene* scene = GetRunningDravonScene())
    {
        scene->BroadcastStoryEvent(*entry);
        DravonSpeakableCommentsConfig& comments = GetDravonSpeakableCommentsConfig();
        for (i32 i = 0; i < scene->GetDwellerCount() && stillKept(); ++i)
        {
            if (DravonGameEntity* dweller = scene->GetDweller(i))
                comments.OnEvent(dweller, *entry);
        }
    }
    GetDravonGlobalState().UpdateHeadquartersNewEntry();
    if (!stillKept())
        return;
    if (DravonUIHud* hud = FindRunningHUD())
        ShowConfiguredHUDMessages(*entry, *hud);
}

void DravonDiary::Clear()
{
    m_entries.Free();
    m_characters.Clear();
}

// ---- Combined entries ----

void DravonDiary::AppendCombinedEntry(DravonDiaryEntry* entry)
{
    if (entry == nullptr)
        return;
    entry->ResolveConfigEntry();
    if (m_entries.Add(entry) < 0)
        delete entry;
}
// ---- End of combined entries ----
