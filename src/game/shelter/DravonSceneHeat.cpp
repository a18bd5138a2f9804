// The shelter's heat: the frame's climb or drop towards the heaters'
// target with its hourly samples, and the burn through skipped hours.
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/config/DravonSickAndHeatConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/LiveListWalk.h"
#include "game/shelter/ShelterHeatFormulas.h"
#include "game/ui/DravonUIScreenInGame.h"

namespace ShelterHeatSteps
{
const NameString& HeatName()
{
    static const NameString s_heat("Heat");
    return s_heat;
}

const NameString& OutsideTemperatureName()
{
    static const NameString s_outside("OutsideTemperature");
    return s_outside;
}

// The summed answers of `heaters` to DRAVON_EVENT_GETHEAT, each asked with
// 0; with `burnFirst` each heater first burns an hour
// (DRAVON_EVENT_FINISHHEATER). Only the heater's own components answer:
// heaters inside heaters are collected themselves.
float SumHeaterHeat(const DynarraySafe<SafePointer<DravonItemEntity>>& heaters, bool burnFirst)
{
    float sum = 0.0f;
    for (const SafePointer<DravonItemEntity>& heater : heaters)
    {
        DravonItemEntity* entity = heater.Get();
        if (entity == nullptr)
            continue;
        if (burnFirst)
            entity->SendGameEvent(DRAVON_EVENT_FINISHHEATER, nullptr, false);
        float heat = 0.0f;
        entity->SendGameEvent(DRAVON_EVENT_GETHEAT, &heat, false);
        sum += heat;
    }
    return sum;
}

// The scene's heaters (item entities tagged "Heater"), held weakly: a
// heater's events may destroy entities.
void CollectHeaters(const DravonScene& scene, DynarraySafe<SafePointer<DravonItemEntity>>& heaters)
{
    DynarraySafe<DravonItemEntity*> found;
    scene.GetItemsWithTag(GetDravonNameStringConstants().HeaterTag, found);
    for (DravonItemEntity* heater : found)
        heaters.Add(SafePointer<DravonItemEntity>(heater));
}
} // namespace ShelterHeatSteps

void DravonScene::UpdateHeat(float deltaSeconds)
{
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // The day flow holds the heat back while its steps run.
    if (delegate.GetFlowHoldCounter() > 0)
        return;
    RecordGameSystemCall("DravonScene::UpdateHeat");
    if (GetGame().IsPaused() || delegate.IsDuringInteractivePrologue())
        return;

    DynarraySafe<SafePointer<DravonItemEntity>> heaters;
    ShelterHeatSteps::CollectHeaters(*this, heaters);
    const float heaterHeat = ShelterHeatSteps::SumHeaterHeat(heaters, false);
    DravonItemEntity* home = DravonItemEntity::From(GetHomeEntity());
    if (home == nullptr)
        return;

    const DravonSickAndHeatParams& tuning = GetDravonSickAndHeatConfig().GetCurrentParams();
    const float outside = home->GetParameterValue(ShelterHeatSteps::OutsideTemperatureName());
    const float target = ShelterHeatFormulas::TargetTemperature(tuning, heaterHeat, outside);
    const float current = home->GetParameterValue(ShelterHeatSteps::HeatName());
    const float hour = GetHourDurationInSeconds();
    float heat = target;
    // Heaters warm the shelter by their whole contribution over half a game
    // hour (the last frame may pass the target; the next drops back to it);
    // the cold comes in at once. A game hour without length has no half
    // hour to climb over: the heat is at its target at once.
    if (target - outside > 0.01f && target > current && hour > 0.0f)
        heat = current + (target - outside) / hour * deltaSeconds * 2.0f;

    if (heat != current)
    {
        WriteHomeParameterForDwellers(*home, ShelterHeatSteps::HeatName(), heat);
    }

    if (!delegate.IsScavenge())
    {
        m_hourSampleTimer += deltaSeconds;
        // A day of no game hours has no hours to sample.
        if (hour > 0.0f && m_hourSampleTimer >= hour)
        {
            m_hourSampleTimer = 0.0f;
            DravonGlobalState& campaign = GetDravonGlobalState();
            ShelterHeatFormulas::AppendSample(campaign.m_temperatureTable, heat);
            ShelterHeatFormulas::AppendSample(campaign.m_freezeProbabilityTable,
                                              ShelterHeatFormulas::FreezeValue(tuning, heat));
            ShelterHeatFormulas::AppendSample(campaign.m_illnessProbabilityTable,
                                              ShelterHeatFormulas::IllnessProbability(tuning, heat));
        }
    }
    if (DravonUIScreenInGame* screen = delegate.GetInGameScreen())
        screen->RefreshTemperature();
}

void DravonScene::WriteHomeParameterForDwellers(DravonItemEntity& home, const NameString& name, float value)
{
    home.WriteParameterValue(name, value);
    home.SolveParameterDependency(false);
    LiveListWalk::ForEach(m_dwellers, [&home](DravonGameEntity& dweller) { home.RewriteShelterParams(&dweller); });
}

void DravonScene::FinishHeaters(const SkipTimeInfo& skip)
{
    RecordGameSystemCall("DravonScene::FinishHeaters");
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Full tables make room for the skipped hours.
    for (Dynarray<float>* table :
         {&campaign.m_temperatureTable, &campaign.m_freezeProbabilityTable, &campaign.m_illnessProbabilityTable})
    {
        if (table->Size() > ShelterHeatFormulas::kTableCapacity - 1)
            table->Free();
    }

    DynarraySafe<SafePointer<DravonItemEntity>> heaters;
    ShelterHeatSteps::CollectHeaters(*this, heaters);
    // Wide enough that the largest hour count still counts its extra hour.
    const i64 hours = static_cast<i64>(skip.hours) + 1;
    if (DravonItemEntity::From(GetHomeEntity()) == nullptr || hours <= 0)
        return;

    const bool scavenge = GetDravonGameDelegate().IsScavenge();
    for (i64 hour = 0; hour < hours; ++hour)
    {
        const float heaterHeat = ShelterHeatSteps::SumHeaterHeat(heaters, true);
        // A heater's burn may have taken the home down with it.
        DravonItemEntity* home = DravonItemEntity::From(GetHomeEntity());
        if (home == nullptr)
            return;
        const DravonSickAndHeatParams& tuning = GetDravonSickAndHeatConfig().GetCurrentParams();
        const float outside = home->GetParameterValue(ShelterHeatSteps::OutsideTemperatureName());
        const float temperature = ShelterHeatFormulas::TargetTemperature(tuning, heaterHeat, outside);
        home->WriteParameterValue(ShelterHeatSteps::HeatName(), temperature);
        home->SolveParameterDependency(false);

        const float illness = ShelterHeatFormulas::IllnessProbability(tuning, temperature);
        const i32 illnessSize = campaign.m_illnessProbabilityTable.Size();
        ShelterHeatFormulas::AppendSample(campaign.m_temperatureTable, temperature);
        ShelterHeatFormulas::AppendSample(campaign.m_freezeProbabilityTable,
                                          ShelterHeatFormulas::FreezeValue(tuning, temperature));
        if (ShelterHeatFormulas::AppendSample(campaign.m_illnessProbabilityTable, illness))
        {
            GameConsole::PrintMessage(
                0, 0,
                "[FinishHeaters] IlnessProbabilityTable Add+1 Scavenge:%d, Size: %d, ilnessProbability: %0.2f = "
                "clampf(pow((OptimumTemp(%0.2f) - newTemp(%0.2f)), SickCurvature(%0.2f)) * SickCoefficient(%0.2f), "
                "MinSickProbability(%0.2f), MaxSickProbability(%0.2f))",
                scavenge ? 1 : 0, illnessSize, static_cast<double>(illness),
                static_cast<double>(tuning.m_optimumTemp), static_cast<double>(temperature),
                static_cast<double>(tuning.m_sickCurvature), static_cast<double>(tuning.m_sickCoefficient),
                static_cast<double>(tuning.m_minSickProbability), static_cast<double>(tuning.m_maxSickProbability));
        }
    }
}
