// The home shelter: its capture, its seen floor areas and the entering of
// its scene.
#include "core/log/GameConsole.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonDeveloperStock.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneScriptCall.h"

void DravonGlobalState::CaptureHomeScene()
{
    RecordGameSystemCall("DravonGlobalState::CaptureHomeScene");
    m_homeEntities.CaptureScene();
    if (!m_justShelterChanged)
        return;
    // The dwellers carried to the new shelter keep their marks (who is away)
    // in the new shelter's states.
    for (const DravonGameStateEntityState& dweller : m_dwellers)
    {
        if (dweller.m_flags == 0)
            continue;
        if (DravonGameStateEntityState* state = m_homeEntities.FindState(dweller.m_guid))
            state->m_flags = dweller.m_flags;
    }
}

void DravonGlobalState::CaptureShelterVisibility()
{
    RecordGameSystemCall("DravonGlobalState::CaptureShelterVisibility");
    const DravonScene* scene = GetRunningDravonScene();
    BitVector& bits = m_shelterLocationState.m_roomVisibilityFlags;
    const u32 count = scene != nullptr ? static_cast<u32>(scene->GetFloorAreas().Size()) : 0u;
    if (!bits.Resize(count))
        return;
    for (u32 i = 0; i < count; ++i)
        bits.Set(i, scene->GetFloorAreas()[static_cast<i32>(i)].Seen);
}

void DravonGlobalState::EnterShelterScene()
{
    RecordGameSystemCall("DravonGlobalState::EnterShelterScene");
    DravonScene* scene = GetRunningDravonScene();

    // The saved shelter first; a move to another shelter starts it afresh,
    // keeping only the dwellers who are away.
    bool firstVisit = m_homeEntities.IsEmpty();
    if (m_justShelterChanged)
    {
        m_homeEntities.Clear(true);
        firstVisit = true;
    }
    else
    {
        m_homeEntities.RestoreToScene();
    }

    if (firstVisit)
    {
        if (scene != nullptr)
            scene->SetLootGenerator(GetDravonLootGeneratorListConfig().FindLootGenerator(
                m_gameSetup.GetInitialShelterSetup().m_lootGeneratorName));
        m_homeEntities.ApplySceneStateVariant(true);
    }

    // The scene script adds its own set-up groups again in "OnBeforeInit".
    if (scene != nullptr)
    {
        scene->ClearSceneSetupLayerGroups();
        scene->UpdateOutsideTemperature();
    }
    CallRunningSceneScript("OnBeforeDayBegin", {!GetDravonScavengeReturnSystem().IsEmpty()});
    CallRunningSceneScript("OnBeforeInit", {true, firstVisit});

    m_homeEntities.ApplySceneStateVariant(true);
    // A scene object is made fresh for every load; one that a caller has
    // started already is neither started nor set up twice (its lists would
    // be filled twice, a first visit's loot placed twice).
    const bool startsScene = scene != nullptr && !scene->IsInitialised();
    if (startsScene)
        scene->InitScene();
    m_homeEntities.RestoreComponentStates();
    CaptureHomeScene();

    if (scene != nullptr)
    {
        if (startsScene)
            scene->SetUpScene(firstVisit);
        if (GameConsole::GetConsoleMode() == ConsoleMode::DevConsole && firstVisit &&
            IsDeveloperStartingStockOn() && scene->HasHomeEntity())
            AddDeveloperStock(m_globalInventory);
    }

    // The entities are live now: only the away dwellers stay as states.
    m_homeEntities.KeepOnlyAwayStates();

    const BitVector& seen = m_shelterLocationState.m_roomVisibilityFlags;
    if (!firstVisit && scene != nullptr &&
        static_cast<u32>(scene->GetFloorAreas().Size()) == seen.GetBitCount())
    {
        DynarraySafe<FloorArea>& areas = scene->GetFloorAreas();
        for (i32 i = 0; i < areas.Size(); ++i)
            areas[i].Seen = seen.Get(static_cast<u32>(i));
    }

    GetDravonFieldOfVision().SubmitVisibilityAreas();
}
