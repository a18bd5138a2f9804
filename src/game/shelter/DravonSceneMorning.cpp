// The scene's part of the before-day sequence: the morning's settling of the
// night, the shelter items' drops and the word to the items that the set-up
// layers are in place.
#include "core/log/GameConsole.h"
#include "game/characters/DravonSleepRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonParameterEvents.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/LiveListWalk.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include <algorithm>
#include <cmath>

namespace DravonMorningSteps
{
void BlockDeathFromParameters(const DynarraySafe<SafePointer<DravonGameEntity>>& dwellers, bool block)
{
    LiveListWalk::ForEachReversed(dwellers,
                                  [block](DravonGameEntity& dweller)
                                  {
                                      bool payload = block;
                                      dweller.SendGameEvent(DRAVON_EVENT_BLOCKDEATHFROMPARAMS, &payload, false);
                                      if (!block)
                                          dweller.SendGameEvent(DRAVON_EVENT_CHECKDEATHFROMPARAMS, nullptr, false);
                                  });
}

// The night from the day's end to the night's end. Its seconds are the
// night's length in game hours at the configured hour length; a
// configuration whose game hour has no positive length (a day of no or
// negative hours, a day of no seconds) skips no seconds.
SkipTimeInfo MakeNightRecord(const DravonMainParams& params)
{
    SkipTimeInfo night;
    night.flag = false;
    const i64 hours = static_cast<i64>(params.m_nightEndHour) - static_cast<i64>(params.m_dayEndHour) + 24;
    if (hours < 0 || hours > kLongestSkipHours)
    {
        GameConsole::PrintWarningMessage(
            0,
            "[DravonScene::BeginDay] [WARNING] A night of %lld hours (NightEndHour %u, DayEndHour %u) is "
            "out of range; %d hours are skipped",
            static_cast<long long>(hours), params.m_nightEndHour, params.m_dayEndHour,
            hours < 0 ? 0 : kLongestSkipHours);
    }
    night.hours = SkipHoursOf(static_cast<double>(hours));
    const float dayHours =
        static_cast<float>(params.m_dayEndHour) - static_cast<float>(params.m_dayBeginHour);
    const float seconds = static_cast<float>(night.hours) / dayHours * params.m_dayDurationInSeconds;
    night.seconds =
        dayHours > 0.0f && params.HasRunnableDayDuration() && std::isfinite(seconds) ? seconds : 0.0f;
    return night;
}
} // namespace DravonMorningSteps

void DravonScene::BeginDay()
{
    using namespace DravonMorningSteps;
    DravonGlobalState& campaign = GetDravonGlobalState();
    LiveListWalk::ForEach(m_gameEntities, [](DravonGameEntity& entity)
                          { entity.SendGameEvent(DRAVON_EVENT_NEWSCENEPLAY, nullptr, false); });

    if (campaign.GetCurrentDay() == 1)
    {
        // The run's first morning starts the samples afresh; nothing else
        // of the night is settled.
        campaign.m_temperatureTable.Clear();
        campaign.m_freezeProbabilityTable.Clear();
        campaign.m_illnessProbabilityTable.Clear();
    }
    else
    {
        // Deaths the parameters would cause are held back until the whole
        // night is settled.
        BlockDeathFromParameters(m_dwellers, true);
        if (!campaign.IsFinished())
            SkipTime(MakeNightRecord(GetDravonMainParams()));
        if (!campaign.IsJustShelterChanged())
            TickCharactersForTheDay();
        m_hourSampleTimer = kHourSampleTimerStart;
        if (m_dwellers.Size() > 0 && !campaign.IsFinished())
        {
            AssignBeds();
            ProcessSickness();
        }
        BlockDeathFromParameters(m_dwellers, false);
    }

    if (DravonBlackboardText* notification = GetTextVariable(m_blackboard, "ShowVisitNotification"))
        notification->SetName(NameString());

    static const NameString kWinterTag("winter");
    if (IsWinterEffects())
        GetDravonSoundGroupPlayer().AddAmbientTag(kWinterTag);
    else
        GetDravonSoundGroupPlayer().RemoveAmbientTag(kWinterTag);

    if (DravonItemEntity* home = DravonItemEntity::From(GetHomeEntity()))
    {
        campaign.GetGlobalInventory().MoveItemsFrom(home->GetEquipmentContainer(), NameString(), -1);
        static const NameString kHeat("Heat");
        GetDravonDiary().LogShelterHeatLevel(
            static_cast<u32>(std::max(home->GetParameterLevelOfName(kHeat), 0)));
    }
    RecordGameSystemCall("DravonScene::BeginDay");
}

void DravonScene::TickCharactersForTheDay()
{
    LiveListWalk::ForEachReversed(m_dwellers,
                                  [](DravonGameEntity& dweller)
                                  {
                                      if (DravonItemEntity* character = DravonItemEntity::From(&dweller))
                                      {
                                          character->TickParameters(false);
                                          character->ApplyActivatedItems(false, -1);
                                      }
                                      dweller.SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
                                  });
    DravonItemEntity* home = DravonItemEntity::From(GetHomeEntity());
    if (home != nullptr && m_dwellers.Size() > 0)
    {
        // The home ticks against its own parameter block.
        DravonTickParametersRequest request{false, &home->GetLockedStates()};
        home->SendGameEvent(DRAVON_EVENT_TICKPARAMETERS, &request, true);
    }
    LiveListWalk::ForEach(m_gameEntities, [](DravonGameEntity& entity)
                          { entity.SendGameEvent(DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS, nullptr, false); });
    LiveListWalk::ForEach(m_dwellers,
                          [](DravonGameEntity& dweller)
                          {
                              if (DravonItemEntity* character = DravonItemEntity::From(&dweller))
                                  character->ApplyNightJob();
                          });
    // The home may be gone after a dweller's night job.
    if (DravonItemEntity* homeNow = DravonItemEntity::From(GetHomeEntity()))
        homeNow->ApplyGuardNightJobsToShelter();
    ConsumeStimulants();
}

void DravonScene::AssignBeds()
{
    i32 placed = 0;
    LiveListWalk::ForEach(m_dwellers,
                          [&placed](DravonGameEntity& dweller)
                          {
                              if (dweller.IsDead())
                                  return;
                              DravonSleepRequest request;
                              request.BedIndex = placed;
                              request.TookBed = false;
                              dweller.SendGameEvent(DRAVON_EVENT_REQUEST_SLEEP, &request, true);
                              if (request.TookBed)
                                  ++placed;
                          });
}

void DravonScene::DropShelterItems(const NameString& itemName)
{
    (void)itemName;
    RecordGameSystemCall("DravonScene::DropShelterItems");
}

void DravonScene::NotifyItemsAfterSetupLayers()
{
    for (i32 i = m_items.Size() - 1; i >= 0; --i)
    {
        // A handler may shorten the list: the index is checked again.
        if (i >= m_items.Size())
            continue;
        if (DravonItemEntity* item = m_items[i].Get())
            item->SendGameEvent(DRAVON_EVENT_ONAFTERSETUPLAYERS, nullptr, true);
    }
}
