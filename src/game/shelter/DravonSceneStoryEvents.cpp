// Story events as the scene passes them on (to the dwellers, to the items
// that listen and to the scene script), the diary shortcuts about the
// character whose script runs (or the focused dweller), and the
// parameter-change schemes.
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryChildEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "script/LuaWrapper.h"

namespace
{
// The story-event listeners' tag and the scene script's method.
constexpr const char* kStoryReceiveEventsTag = "ReceiveStoryEvents";
constexpr const char* kStoryBroadcastMethod = "BroadcastStoryEvent";

// Whom the script diary shortcuts write about: the character whose own
// script is running (the diary's current script entity), else, for a flow
// or story script, the focused dweller; null when neither is there.
DravonGameEntity* StoryDiarySubject()
{
    if (DravonGameEntity* scriptEntity = GetDravonDiary().GetCurrentScriptEntity())
        return scriptEntity;
    return DravonGameEntity::From(GetDravonGameDelegate().GetFocusData().GetFocusedDweller());
}
} // namespace

void DravonScene::SendStoryEventToDwellers(const DravonDiaryEntry& entry)
{
    if (GetDravonGameDelegate().IsScavenge())
        return;
    // By index over the list as it stands: a listener may add entries or
    // change the list. The entry is not yet the diary's, so it outlives
    // them all.
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (DravonGameEntity* dweller = m_dwellers[i].Get())
        {
            dweller->SendGameEvent(DRAVON_EVENT_ONSTORYEVENT, const_cast<DravonDiaryEntry*>(&entry), true);
        }
    }
}

void DravonScene::BroadcastStoryEvent(const DravonDiaryEntry& entry)
{
    const NameString listenerTag(kStoryReceiveEventsTag);
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonGameEntity* live = m_gameEntities[i].Get();
        if (live == nullptr || !live->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY) || !live->HasTagName(listenerTag))
            continue;
        if (DravonItemEntity* item = DravonItemEntity::From(live))
            item->OnEvent(entry);
    }
    // A scene script without the method hears nothing, and nothing is
    // reported.
    if (!g_luaWrapper.IsOpen() || !g_luaWrapper.HasClassMethod(static_cast<ScriptObject*>(this),
                                                               GetLuaClassName(), kStoryBroadcastMethod))
        return;
    const char* eventId = entry.GetEventID();
    g_luaWrapper.PushString(entry.GetEventGroup());
    g_luaWrapper.PushString(eventId != nullptr ? eventId : "");
    g_luaWrapper.PushString(entry.m_dwellerName.c_str());
    g_luaWrapper.CallObjectMethod(this, kStoryBroadcastMethod, 3, 0);
}

void DravonScene::ChangeDwellerParameter(const NameString& schemeName, const NameString& dwellerTag)
{
    const DravonParametersChangeSchemeData* scheme =
        GetDravonEmotionalInfluenceConfig().FindParameterChangeScheme(schemeName);
    if (scheme == nullptr)
        return;
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        DravonItemEntity* dweller = DravonItemEntity::From(m_dwellers[i].Get());
        if (dweller == nullptr || !dweller->HasTagName(dwellerTag))
            continue;
        // The value-changed events may end the dweller.
        const SafePointer<DravonItemEntity> alive(dweller);
        if (!scheme->ApplyValuesTo(*dweller))
            continue;
        dweller->SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
        if (!alive)
            continue;
        dweller->SolveParameterDependency(false);
    }
}

void DravonScene::LogCharacterJoinShelter()
{
    DravonGameEntity* dweller = StoryDiarySubject();
    if (dweller == nullptr)
        return;
    GetDravonDiary().LogCharacterJoinShelter(dweller, true, 0);
    if (dweller->HasTag("Kid"))
        GetDravonDiary().LogChildNewHome(dweller, 0);
}

void DravonScene::LogCharacterKilled(const NameString& characterName)
{
    if (DravonGameEntity* dweller = StoryDiarySubject())
        GetDravonDiary().LogCharacterKilled(dweller, characterName, 0);
}

void DravonScene::LogDwellerDied(const NameString& cause)
{
    DravonGameEntity* dweller = StoryDiarySubject();
    if (dweller == nullptr)
        return;
    GetDravonDiary().LogDwellerDied(dweller, cause, 0);
}

void DravonScene::LogDwellerLateFromScavenge()
{
    DravonGameEntity* dweller = StoryDiarySubject();
    if (dweller == nullptr)
        return;
    GetDravonDiary().LogDwellerLateFromScavenge(dweller->GetDwellerName(), dweller->GetGUID(), 0);
}

void DravonScene::LogDwellerSick(i32 level)
{
    DravonGameEntity* dweller = StoryDiarySubject();
    if (dweller == nullptr)
        return;
    GetDravonDiary().LogDwellerSickness(dweller, static_cast<u32>(level));
}

void DravonScene::LogDwellerWounded(i32 level)
{
    DravonGameEntity* dweller = StoryDiarySubject();
    if (dweller == nullptr)
        return;
    GetDravonDiary().LogDwellerWounded(dweller, static_cast<u32>(level));
}

void DravonScene::LogShelterAttacked(i32 value)
{
    (void)value;
}
