#include "game/bt/tasks/FlowTasks.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/components/DravonLocationComponent.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/SkipTimeInfo.h"
#include "game/story/DravonDiary.h"
#include "resources/templates/TemplateManager.h"
#include "scene/templates/SceneParametersTemplate.h"

#include <cmath>

static const DravonTaskRegistration<BTTaskEndGame> s_endGameRegistration;
static const DravonTaskRegistration<BTTaskDravonActivateFSE> s_activateFSERegistration;
static const DravonTaskRegistration<BTTaskDravonChangeScene> s_changeSceneRegistration;
static const DravonTaskRegistration<BTTaskDravonBlockSceneTransition> s_blockSceneTransitionRegistration;
static const DravonTaskRegistration<BTTaskDravonEndScavenge> s_endScavengeRegistration;
static const DravonTaskRegistration<BTTaskDravonSkipTime> s_skipTimeRegistration;
static const DravonTaskRegistration<BTTaskDravonPauseGameClock> s_pauseGameClockRegistration;
static const DravonTaskRegistration<BTTaskDravonLogQuestEvent> s_logQuestEventRegistration;
static const DravonTaskRegistration<BTTaskDravonEnableFieldOfVision> s_enableFieldOfVisionRegistration;
static const DravonTaskRegistration<BTTaskDravonCheckGameDayDecorator> s_checkGameDayRegistration;
static const DravonTaskRegistration<BTTaskDravonCheckLocationTagDecorator> s_checkLocationTagRegistration;
static const DravonTaskRegistration<BTTaskDravonIsDuringIntroDecorator> s_isDuringIntroRegistration;
static const DravonTaskRegistration<BTTaskDravonIsWinterDecorator> s_isWinterRegistration;

namespace FlowTaskHelpers
{
constexpr u32 kFlowInput = kBehaviourPropertyListenable;

// What is skipped when the day ends now: the rest of the day's hours
// (truncated) and of its seconds. A clock already at or past the end of the
// day (or not a number) leaves nothing to skip: the record never carries a
// negative span, which its unsigned hour count would turn into an enormous
// one.
SkipTimeInfo RestOfTheDay(const DravonCurrentDateTime& clock)
{
    float rest = 1.0f - clock.m_progress;
    if (!(rest > 0.0f))
        rest = 0.0f;
    if (rest > 1.0f)
        rest = 1.0f;
    const DravonMainParams& params = GetDravonMainParams();
    const float dayHours =
        static_cast<float>(params.m_dayEndHour) - static_cast<float>(params.m_dayBeginHour);
    SkipTimeInfo record;
    record.flag = true;
    const float hours = dayHours * rest;
    record.hours = SkipHoursOf(hours);
    record.seconds = std::isfinite(clock.m_lengthInSeconds) ? clock.m_lengthInSeconds * rest : 0.0f;
    return record;
}
} // namespace FlowTaskHelpers

// ---- The run, the day and the scene ----

void BTTaskEndGame::RegisterRTTI(RTTIClassBuilder<BTTaskEndGame>& builder)
{
    builder.Add("Mode", &BTTaskEndGame::m_mode, 0,
                "Rodzaj zakonczenia: 0 porazka, 1 przetrwanie wojny, 2 ucieczka, 3 zakonczenie fabularne");
}

i32 BTTaskEndGame::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GetDravonGameDelegate().EndGame(static_cast<i32>(m_mode));
    return kBehaviourSuccess;
}

void BTTaskDravonActivateFSE::RegisterRTTI(RTTIClassBuilder<BTTaskDravonActivateFSE>& builder)
{
    using T = BTTaskDravonActivateFSE;
    builder.Add("FSETemplate", &T::m_fseTemplate, 0, "Szablon parametrow sceny");
    builder.Add("BlendTime", &T::m_blendTime, 0, "Czas przejscia w sekundach (ujemny: czas z szablonu)");
}

i32 BTTaskDravonActivateFSE::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // Only a scene-parameters template can be blended to; any other kind
    // under that name is as good as none.
    auto* look =
        dynamic_cast<SceneParametersTemplate*>(GetTemplateManager().GetTemplate(m_fseTemplate.c_str(), true));
    if (look == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "BTTaskDravonActivateFSE: Coudn't find %s template",
                                       m_fseTemplate.c_str());
        return kBehaviourFailure;
    }
    look->ApplySceneParameters(0, m_blendTime);
    return kBehaviourSuccess;
}

void BTTaskDravonChangeScene::RegisterRTTI(RTTIClassBuilder<BTTaskDravonChangeScene>& builder)
{
    using T = BTTaskDravonChangeScene;
    builder.Add("LevelName", &T::m_levelName, FlowTaskHelpers::kFlowInput, "Nazwa sceny docelowej");
    builder.Add("DwellerName", &T::m_dwellerName, FlowTaskHelpers::kFlowInput,
                "Mieszkaniec wysylany na wyprawe (tylko ze schronu)");
}

i32 BTTaskDravonChangeScene::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    DravonGlobalState& campaign = GetDravonGlobalState();
    if (delegate.IsScavenge())
    {
        if (!m_dwellerName.IsEmpty())
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "[BTTaskDravonChangeScene] Changing scavenge scene with seted "
                                           "dweller name \"%s\" - possiblity of "
                                           "mistake",
                                           m_dwellerName.c_str());
        campaign.m_scavengeSceneChangeRequested = true;
        GetGame().SwitchScene(m_levelName.c_str(), 0, kNoSceneVariant, nullptr);
        return kBehaviourSuccess;
    }
    DravonGameFlowController* controller = GetDravonGameDelegate().GetInGameFlowController();
    if (controller == nullptr)
        return kBehaviourFailure;

    // The day ends at once: what was left of it is skipped.
    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    const SkipTimeInfo skipped = FlowTaskHelpers::RestOfTheDay(clock);
    clock.SetProgress(1.0f);
    GetDravonScavengeReturnSystem().ForceReturnAll();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->SkipTime(skipped);

    // The night set-up takes this choice instead of asking the player.
    campaign.m_scavengeSceneChangeRequested = true;
    campaign.m_scavengeSceneName = m_levelName;
    campaign.m_scavengeSceneDwellerName = m_dwellerName;

    delegate.GetFocusData().GetValidFocusedDweller();
    controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    return kBehaviourSuccess;
}

void BTTaskDravonBlockSceneTransition::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonBlockSceneTransition>& builder)
{
    builder.Add("Block", &BTTaskDravonBlockSceneTransition::m_block, FlowTaskHelpers::kFlowInput,
                "Zablokuj przejscia miedzy scenami");
}

i32 BTTaskDravonBlockSceneTransition::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    if (DravonGameFlowController* controller = GetDravonGameDelegate().GetInGameFlowController())
        controller->SetSceneTransitionBlocked(m_block);
    return kBehaviourSuccess;
}

i32 BTTaskDravonEndScavenge::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GetDravonGameDelegate().OnExitLocation();
    return kBehaviourSuccess;
}

i32 BTTaskDravonSkipTime::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GetDravonGameDelegate().EndDay();
    return kBehaviourSuccess;
}

// ---- Clock, diary and the field of vision ----

void BTTaskDravonPauseGameClock::RegisterRTTI(RTTIClassBuilder<BTTaskDravonPauseGameClock>& builder)
{
    builder.Add("Pause", &BTTaskDravonPauseGameClock::m_pause, FlowTaskHelpers::kFlowInput,
                "Zatrzymaj zegar gry (false: wznow)");
}

i32 BTTaskDravonPauseGameClock::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "BTTaskDravonPauseGameClock::Pause(%d)",
                              m_pause ? 1 : 0);
    GetDravonGameDelegate().PauseGameClock(m_pause);
    return kBehaviourSuccess;
}

void BTTaskDravonLogQuestEvent::RegisterRTTI(RTTIClassBuilder<BTTaskDravonLogQuestEvent>& builder)
{
    using T = BTTaskDravonLogQuestEvent;
    builder.Add("EventTitle", &T::m_eventTitle, 0, "Tytul wpisu");
    builder.Add("EventText", &T::m_eventText, 0, "Tresc wpisu");
    builder.Add("VisibleInDayLog", &T::m_visibleInDayLog, 0, "Pokaz wpis w podsumowaniu dnia");
}

i32 BTTaskDravonLogQuestEvent::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GetDravonDiary().LogQuestEvent(m_eventTitle, m_eventText, m_visibleInDayLog, 0);
    return kBehaviourSuccess;
}

void BTTaskDravonEnableFieldOfVision::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEnableFieldOfVision>& builder)
{
    builder.Add("Enable", &BTTaskDravonEnableFieldOfVision::m_enable, FlowTaskHelpers::kFlowInput,
                "Wlacz efekt pola widzenia");
}

i32 BTTaskDravonEnableFieldOfVision::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GetDravonFieldOfVision().Enable(m_enable, false);
    return kBehaviourSuccess;
}

// ---- Gates ----

void BTTaskDravonCheckGameDayDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonCheckGameDayDecorator>& builder)
{
    using T = BTTaskDravonCheckGameDayDecorator;
    builder.Add("Value", &T::m_value, FlowTaskHelpers::kFlowInput, "Dzien porownywany z biezacym");
    builder.Add("Relation", &T::m_relation, kDravonTaskRelationValueNamesFlag,
                "Relacja: biezacy dzien (po lewej) i Value (po prawej)", kDravonTaskRelationNames);
}

i32 BTTaskDravonCheckGameDayDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return kBehaviourFailure;
    // Read as a signed integer, compared unsigned: "-1" stands above every
    // day.
    const u32 value = static_cast<u32>(ReadBoundInt(*this, &ctx, "Value", static_cast<i32>(m_value)));
    return DravonRelationHolds<u32>(m_relation, scene->GetCurrentDay(), value) ? kBehaviourSuccess
                                                                               : kBehaviourFailure;
}

void BTTaskDravonCheckLocationTagDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonCheckLocationTagDecorator>& builder)
{
    builder.Add("Tag", &BTTaskDravonCheckLocationTagDecorator::m_tag, FlowTaskHelpers::kFlowInput,
                "Tag lokacji");
}

i32 BTTaskDravonCheckLocationTagDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonScene* scene = GetRunningDravonScene();
    const DravonLocationComponentConfig* location = scene != nullptr ? scene->GetLocationConfig() : nullptr;
    if (location == nullptr)
        return kBehaviourFailure;
    const NameString tag = ReadBoundName(*this, &ctx, "Tag", m_tag);
    for (const NameString& locationTag : location->m_locationTags)
    {
        if (locationTag == tag)
            return kBehaviourSuccess;
    }
    return kBehaviourFailure;
}

void BTTaskDravonIsDuringIntroDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonIsDuringIntroDecorator>& builder)
{
    builder.Add("InvertCondition", &BTTaskDravonIsDuringIntroDecorator::m_invertCondition, 0,
                "Przepuszcza galaz poza intrem");
}

i32 BTTaskDravonIsDuringIntroDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    const DravonGameFlowController* controller = GetDravonGameDelegate().GetInGameFlowController();
    if (controller == nullptr)
        return kBehaviourFailure;
    return controller->IsDuringIntro() != m_invertCondition ? kBehaviourSuccess : kBehaviourFailure;
}

void BTTaskDravonIsWinterDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskDravonIsWinterDecorator>& builder)
{
    builder.Add("InvertCondition", &BTTaskDravonIsWinterDecorator::m_invertCondition, 0,
                "Przepuszcza galaz, gdy nie ma efektow zimy");
}

i32 BTTaskDravonIsWinterDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return kBehaviourFailure;
    return scene->IsWinterEffects() != m_invertCondition ? kBehaviourSuccess : kBehaviourFailure;
}
