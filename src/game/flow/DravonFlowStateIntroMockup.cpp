// The before-day sequence. OnEnter's steps, in order:
//  1. the base enter steps;
//  2. the running scenario's timeline looked up by the game set-up's name;
//  3. the campaign captures the home scene;
//  4. the morning save of the logged-in profile, with the current day;
//  5. unless the shelter was entered for this morning (its entering runs
//     the morning's scripts and scene variant) or a scavenger is on the way
//     back, and when the day is at least 1, the scene script's
//     "OnBeforeDayBegin"(false);
//  6. the memory hole of the coming day;
//  7. the disappearing dwellers;
//  8. the campaign's layer visibility, with the layers' ambient sounds;
//  9. the scene's outside temperature;
// 10. on the same terms as step 5, the scene initialisation step;
// 11. the new day (the campaign's SetCurrentDay(-1): the counter, the
//     calendar, the clock, "DayOfWar" and the HUD's day texts);
// 12. unless the shelter just changed, the trauma system's daily step;
// 13. the scene's new-day step;
// 14. with a timeline, the opening sequence: on day 1 the heritage's first
//     day and the timeline's intro sequence, later the day's level
//     sequence (none: straight to the day begin); the HUD hidden, the scene
//     initialisation step, and the sequence started (one that cannot start
//     is logged, and the day begin follows).
#include "game/flow/DravonFlowStateIntroMockup.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonLevelSequencesDef.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonLevelSequenceRule.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneScriptCall.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/panels/DravonRadioPanelFrequency.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityConstants.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"

#include <initializer_list>

namespace
{
// The scene script methods of the morning and the tags it uses.
constexpr const char* kBeforeDayBeginMethod = "OnBeforeDayBegin";
constexpr const char* kBeforeInitMethod = "OnBeforeInit";
constexpr const char* kRepositionedTag = "AlreadyRepositioned";
constexpr const char* kDwellerTag = "Dweller";
constexpr const char* kPrologueFinishedTag = "PrologueFinished";
// The panel a memory hole retunes.
constexpr const char* kBeforeDayRadioPanel = "Radio_ZK";
// A memory hole or a disappearance takes at most this many of an item.
constexpr i32 kBeforeDayVanishCount = 999;

// Whether the night left someone on the way back to the shelter.
bool BeforeDayScavengerOnTheWay()
{
    return GetDravonScavengeReturnSystem().GetScavengerCount() > 0;
}

// The item gone from the shelter: up to kBeforeDayVanishCount pieces from
// the global inventory, and the scene's shelter items drop it.
void BeforeDayVanishItem(const NameString& itemName)
{
    GetDravonGlobalState().GetGlobalInventory().RemoveItems(itemName, kBeforeDayVanishCount, false);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->DropShelterItems(itemName);
}

// The two layer names stored in the campaign's layer visibility: the
// hidden one first, then the shown one (each only when set).
void BeforeDayStoreLayers(const NameString& layerToHide, const NameString& layerToShow)
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    if (!layerToHide.IsEmpty())
        campaign.AddLayerVisibility(layerToHide, false);
    if (!layerToShow.IsEmpty())
        campaign.AddLayerVisibility(layerToShow, true);
}

void BeforeDayApplyMemoryHole(const DravonTimelineMemoryHoleDef& hole)
{
    BeforeDayStoreLayers(hole.m_layerToHide, hole.m_layerToShow);
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && !hole.m_parameterChangeSchemeName.IsEmpty())
        scene->ChangeDwellerParameter(hole.m_parameterChangeSchemeName, hole.m_dwellerTag);
    // The episodes' radio comes back tuned elsewhere.
    if (hole.m_radioFrequency >= 0.0f)
        SetRadioPanelFrequency(kBeforeDayRadioPanel, hole.m_radioFrequency);
    Entity* spawn = hole.m_spawnPoint.IsEmpty()
                        ? nullptr
                        : GetEntityManager().FindEntityByName(hole.m_spawnPoint.c_str());
    if (spawn != nullptr && scene != nullptr && scene->GetDwellerCount() > 0)
    {
        if (DravonGameEntity* dweller = scene->GetDweller(0))
        {
            const Vector position = spawn->GetGlobalPosition();
            const Vector rotation = spawn->GetGlobalRotation();
            dweller->SetGlobalPosition(position);
            dweller->SetGlobalRotation(rotation);
            dweller->AddTag(NameString(kRepositionedTag));
            GetDravonGameCamera().FollowEntity(dweller, Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f, true);
        }
    }
    if (!hole.m_vanishItem.IsEmpty())
        BeforeDayVanishItem(hole.m_vanishItem);
}

void BeforeDayApplyDisappearance(const DravonTimelineDwellerDisappearDef& entry)
{
    if (!entry.m_registerEventGroupId.IsEmpty() && !entry.m_registerEventId.IsEmpty())
        GetDravonDiary().LogQuestEvent(entry.m_registerEventGroupId, entry.m_registerEventId, false, 0);
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* dweller = scene != nullptr && !entry.m_disappearDwellerName.IsEmpty()
                                    ? scene->GetDwellerByName(entry.m_disappearDwellerName)
                                    : nullptr;
    if (dweller != nullptr)
    {
        scene->RemoveDweller(dweller);
        dweller->RemoveTag(NameString(kDwellerTag));
        scene->ScheduleKill(dweller);
        dweller->SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
        dweller->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    }
    BeforeDayStoreLayers(entry.m_layerToHide, entry.m_layerToShow);
    for (const NameString& itemName : entry.m_disapearItemNames)
        BeforeDayVanishItem(itemName);
}

DravonUIScreenInGame* BeforeDayHud(const DravonFlowState& state)
{
    return state.GetOwner() != nullptr ? state.GetOwner()->GetDelegate().GetInGameScreen() : nullptr;
}
} // namespace

void DravonFlowStateIntroMockup::InitialiseScene()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr)
        scene->ClearSceneSetupLayerGroups();
    CallRunningSceneScript(kBeforeInitMethod, {true, false});
    GetDravonGlobalState().m_homeEntities.ApplySceneStateVariant(true);
    // Asked again: the script may have ended the scene.
    if (DravonScene* still = GetRunningDravonScene())
        still->NotifyItemsAfterSetupLayers();
}

void DravonFlowStateIntroMockup::ApplyMemoryHoles()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Widened: a day counter at its limit has no coming day to match.
    const i64 comingDay = static_cast<i64>(campaign.GetCurrentDay()) + 1;
    campaign.m_currentMemoryHole = nullptr;
    campaign.m_firstDayAfterMemoryHole = false;
    for (const DravonTimelineMemoryHoleDef& hole : campaign.GetGameSetup().m_memoryHoles)
    {
        if (static_cast<i64>(hole.m_dayFrom) != comingDay)
            continue;
        BeforeDayApplyMemoryHole(hole);
        campaign.m_currentMemoryHole = &hole;
        campaign.m_firstDayAfterMemoryHole = true;
        return;
    }
}

void DravonFlowStateIntroMockup::ApplyDisappearingDwellers()
{
    const DravonDiary& diary = GetDravonDiary();
    for (const DravonTimelineDwellerDisappearDef& entry :
         GetDravonGlobalState().GetGameSetup().m_dwellerDisappears)
    {
        if (!entry.m_active)
            continue;
        const i32 days = diary.GetDaysFromEvent(entry.m_requiredEventGroupId, entry.m_requiredEventId);
        if (days < 0 || days < entry.m_daysAfterRequiredEvent)
            continue;
        BeforeDayApplyDisappearance(entry);
    }
}

void DravonFlowStateIntroMockup::OnEnter()
{
    BaseEnter();
    m_runningSequence = nullptr;
    m_prologueDweller = nullptr;
    DravonGlobalState& campaign = GetDravonGlobalState();
    m_timelineDefinition = GetDravonScenariosConfig().FindTimeline(campaign.GetGameSetup().GetTimelineName());
    campaign.CaptureHomeScene();
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->SaveBeforeDay(campaign.GetCurrentDay());
    // A shelter entered for this morning (after a night at a location, a
    // move or at the run's start) ran these scripts and its scene variant
    // as it was entered; so did the restore after a night when someone is
    // on the way back.
    const bool shelterEntered = GetOwner() != nullptr && GetOwner()->TakeShelterEnteredForMorning();
    const bool prepareScene =
        !shelterEntered && !BeforeDayScavengerOnTheWay() && campaign.GetCurrentDay() >= 1;
    if (prepareScene)
        CallRunningSceneScript(kBeforeDayBeginMethod, {false});
    ApplyMemoryHoles();
    ApplyDisappearingDwellers();
    campaign.ApplyLayerVisibility(true);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->UpdateOutsideTemperature();
    if (prepareScene)
        InitialiseScene();
    campaign.SetCurrentDay(-1);
    if (!campaign.IsJustShelterChanged())
        GetDravonTraumaSystem().ProcessDailyTrauma();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->BeginDay();
    if (m_timelineDefinition != nullptr)
        StartOpeningSequence();
}

bool DravonFlowStateIntroMockup::StartOpeningSequence()
{
    DravonGameFlowController* owner = GetOwner();
    NameString sequenceName;
    if (GetDravonGlobalState().GetCurrentDay() == 1)
    {
        GetDravonHeritageManager().OnFirstDay();
        sequenceName = m_timelineDefinition->m_introSequenceName;
    }
    else
    {
        const DravonLevelSequencesDef* level = UseFirstActiveLevelSequence();
        if (level == nullptr)
        {
            if (owner != nullptr)
                owner->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
            return false;
        }
        sequenceName = level->m_sequence;
    }
    if (DravonUIScreenInGame* hud = BeforeDayHud(*this))
        hud->HideHud(0.0f);
    InitialiseScene();
    m_runningSequence = SequenceSystem::GetInstance().StartSequence(sequenceName, false, true);
    if (m_runningSequence != nullptr)
        return true;
    GameConsole::PrintErrorMessage(kChannelGeneral, "[FlowStateIntroMockup] Cant find sequence: %s",
                                   sequenceName.c_str());
    if (owner != nullptr)
        owner->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    return false;
}

bool DravonFlowStateIntroMockup::IsOpeningSequenceRunning() const
{
    if (m_runningSequence == nullptr)
        return false;
    const SequenceSystem& sequences = SequenceSystem::GetInstance();
    for (i32 i = 0; i < sequences.GetRunningCount(); ++i)
    {
        if (sequences.GetRunning(i) == m_runningSequence)
            return true;
    }
    return false;
}

void DravonFlowStateIntroMockup::Update()
{
    BaseUpdate();
    switch (GetPhase())
    {
    case 0:
        if (IsOpeningSequenceRunning())
            return;
        m_runningSequence = nullptr;
        FinishOpening();
        return;
    case 1:
        if (m_prologueDweller.Get() == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelGeneral, "[Prologue] Dweller not found");
            EndPrologue();
            return;
        }
        if (m_prologueDweller.Get()->HasTagName(NameString(kPrologueFinishedTag)))
            EndPrologue();
        return;
    case 2:
        InitialiseScene();
        if (GetOwner() != nullptr)
            GetOwner()->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
        GetDravonGameCamera().ResetZoom();
        return;
    default:
        return;
    }
}

void DravonFlowStateIntroMockup::FinishOpening()
{
    if (m_timelineDefinition != nullptr && m_timelineDefinition->m_interactivePrologue &&
        GetDravonGlobalState().GetCurrentDay() == 1)
    {
        BeginPrologue();
        return;
    }
    SetPhase(2);
}

void DravonFlowStateIntroMockup::BeginPrologue()
{
    SetPhase(1);
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr)
        scene->ResetCameraLimits();
    EntityManager& entities = GetEntityManager();
    const NameString& spawnName = m_timelineDefinition->m_prologueDwellerSpawn;
    Entity* spawn = spawnName.IsEmpty() ? nullptr : entities.FindEntityByName(spawnName.c_str());
    const Matrix location = spawn != nullptr ? spawn->GetGlobalLocationMatrix() : Matrix::ONE;
    const NameString& templateName = m_timelineDefinition->m_prologueDwellerTemplate;
    Entity* created = templateName.IsEmpty()
                          ? nullptr
                          : entities.CreateEntityInGame(templateName.c_str(), nullptr, location, 0);
    if (DravonGameEntity* dweller = DravonGameEntity::From(created))
    {
        m_prologueDweller = dweller;
        if (scene != nullptr)
            scene->AddEntity(dweller);
        GetDravonGameCamera().FollowEntity(dweller, Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f, true);
        if (GetOwner() != nullptr)
            GetOwner()->GetDelegate().GetFocusData().SetFocusedDweller(dweller);
    }
    InitialiseScene();
    if (DravonUIScreenInGame* hud = BeforeDayHud(*this))
        hud->ShowPrologueElement();
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "[Prologue] starting");
}

void DravonFlowStateIntroMockup::EndPrologue()
{
    if (DravonGameEntity* dweller = m_prologueDweller.Get())
        dweller->SilentDie();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->RecalculateCameraLimits();
    m_prologueDweller = nullptr;
    GetDravonGlobalState().SetPrologueFinished();
    SetPhaseQuietly(2);
}

void DravonFlowStateIntroMockup::SkipPrologue()
{
    if (GetPhase() == 1)
        EndPrologue();
}
