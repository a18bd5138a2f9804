// The end of a day or night, the end of the war, and the word to the scene's
// entities that the day has begun.
#include "game/content/DravonCustomEndingDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/LiveListWalk.h"
#include "game/story/DravonDiary.h"
#include "script/LuaWrapper.h"

namespace DravonEndDaySteps
{
// The diary's stamps of the war's end: the escape and the war survived.
constexpr u32 kEscapedStamp = 45;
constexpr u32 kWarSurvivedStamp = 35;
constexpr const char* kEndDayScriptMethod = "OnEndDay";
} // namespace DravonEndDaySteps

void DravonScene::OnEndDay(bool stopAI)
{
    using namespace DravonEndDaySteps;
    RecordGameSystemCall("DravonScene::OnEndDay");
    LiveListWalk::ForEach(m_gameEntities, [stopAI](DravonGameEntity& entity) { entity.OnEndDayOrNight(stopAI); });
    if (stopAI)
        return;
    // A scene script without the hook has nothing to do at the day's end.
    if (!g_luaWrapper.IsOpen() || !g_luaWrapper.HasClassMethod(static_cast<ScriptObject*>(this),
                                                               GetLuaClassName(), kEndDayScriptMethod))
        return;
    g_luaWrapper.CallObjectMethod(static_cast<ScriptObject*>(this), kEndDayScriptMethod, 0, 0);
}

void DravonScene::OnWarEnded()
{
    using namespace DravonEndDaySteps;
    RecordGameSystemCall("DravonScene::OnWarEnded");
    const DravonGlobalState& campaign = GetDravonGlobalState();
    DravonDiary& diary = GetDravonDiary();
    const DravonCustomEndingDef* ending = campaign.GetCustomEnding();
    if (ending != nullptr && !ending->m_eventName.IsEmpty() && !ending->m_eventGroupName.IsEmpty())
        diary.LogQuestEvent(ending->m_eventGroupName, ending->m_eventName, true, 0);
    else if (campaign.IsEscaped())
        diary.LogStamp(nullptr, kEscapedStamp, 0);
    else if (!campaign.IsZK1AlternateVictory())
        diary.LogStamp(nullptr, kWarSurvivedStamp, 0);
    LiveListWalk::ForEach(m_gameEntities, [](DravonGameEntity& entity)
                          { entity.SendGameEvent(DRAVON_EVENT_ONWARENDED, nullptr, true); });
}

void DravonScene::NotifyAfterDayBegin()
{
    using namespace DravonEndDaySteps;
    RecordGameSystemCall("DravonScene::NotifyAfterDayBegin");
    LiveListWalk::ForEach(m_gameEntities, [](DravonGameEntity& entity) { entity.OnAfterDayBegin(); });
}
