// The day's outside temperature, from the war timeline.
#include "core/log/GameConsole.h"
#include "game/config/DravonWinterConfig.h"
#include "game/flow/DravonTimeline.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

namespace ShelterOutsideTemperature
{
// The third episode's timeline: its days are the temperatures' own days.
constexpr const char* kStoryThreeTimeline = "ZK_Story3";

// The timeline day whose temperature the coming day has: the next one,
// except in the third episode once the war has begun (day 0 looks ahead
// like any other timeline).
u32 TemperatureDay(const NameString& timelineName, u32 currentDay)
{
    static const NameString s_storyThree(kStoryThreeTimeline);
    if (timelineName == s_storyThree && currentDay != 0)
        return currentDay;
    return currentDay + 1;
}
} // namespace ShelterOutsideTemperature

void DravonScene::UpdateOutsideTemperature()
{
    RecordGameSystemCall("DravonScene::UpdateOutsideTemperature");
    DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonGameSetup& setup = campaign.GetGameSetup();
    const u32 day = ShelterOutsideTemperature::TemperatureDay(setup.GetTimelineName(), campaign.GetCurrentDay());
    const float temperature = setup.GetTimeline().GetTemperatureForDay(day);

    if (DravonItemEntity* home = DravonItemEntity::From(GetHomeEntity()))
    {
        static const NameString s_outside("OutsideTemperature");
        WriteHomeParameterForDwellers(*home, s_outside, temperature);
    }
    GameConsole::PrintMessage(0, 0, "[DravonScene] OutsideTemperature: %0.2f", static_cast<double>(temperature));

    const DravonWinterConfig& winter = GetDravonWinterConfig();
    campaign.SetWinter(temperature <= static_cast<float>(winter.m_winterStartsAt),
                       temperature <= static_cast<float>(winter.m_winterEffectsStartsAt));
}
