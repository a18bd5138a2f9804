#include "game/story/visits/DravonVisitsSystem.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/ui/DravonUIScreenInGame.h"

#include <cstring>

namespace DravonVisitsSystemDay
{
// The visitors' behaviour sets this scene variable to "true" when one of
// them wants the player's attention and to "false" when that is over; the
// scene empties it each morning.
constexpr const char* kNotificationVariable = "ShowVisitNotification";
constexpr float kNotificationFadeSeconds = 1.0f;

// Whether the scene's notification variable holds `text` (a missing
// variable reads as the empty text).
bool NotificationVariableIs(DravonScene& scene, const char* text)
{
    const DravonBlackboardText* variable = GetTextVariable(scene.GetBlackboard(), kNotificationVariable);
    return variable != nullptr && std::strcmp(variable->Get(), text) == 0;
}
} // namespace DravonVisitsSystemDay

void DravonVisitsSystem::Update()
{
    namespace D = DravonVisitsSystemDay;
    RecordGameSystemCall("DravonVisitsSystem::Update");
    if (m_visitsBlockedToday)
        return;
    DropNullActiveVisits();
    // By index: an entry's update spawns or closes its own visit and never
    // changes the list.
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
        m_activeVisits[i]->Update();

    DravonGameDelegate& delegate = GetDravonGameDelegate();
    DravonUIScreenInGame* screen = delegate.GetInGameScreen();
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // Without an in-game screen there is no notice to see: it counts as
    // hidden, so the visit still marks itself noticed and tints the light.
    const bool visible = screen != nullptr && screen->IsVisitorTextVisible();
    if (!visible && !m_notificationShown && D::NotificationVariableIs(*scene, "true"))
    {
        m_notificationShown = true;
        if (screen != nullptr)
            screen->ShowVisitorText(true, D::kNotificationFadeSeconds);
        delegate.SetLightingColor(GetDravonMainParams().GetLighting().VisitTint);
    }
    if (screen != nullptr && screen->IsVisitorTextVisible() && D::NotificationVariableIs(*scene, "false"))
        screen->ShowVisitorText(false, D::kNotificationFadeSeconds);
}

void DravonVisitsSystem::OnVisitAction(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    DropNullActiveVisits();
    // By index: opening the panel may not change the list, but an entry's
    // answer is never given here, so the walk sees each entry once.
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
        m_activeVisits[i]->OnVisitAction(visitor, dweller);
}

void DravonVisitsSystem::OnDialogueFinish(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    RecordGameSystemCall("DravonVisitsSystem::OnDialogueFinish");
    DropNullActiveVisits();
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
        m_activeVisits[i]->OnDialogueFinish(visitor, dweller);
}

void DravonVisitsSystem::OnVisitorBeginVisit(DravonGameEntity* entity)
{
    RecordGameSystemCall("DravonVisitsSystem::OnVisitorBeginVisit");
    DropNullActiveVisits();
    if (entity == nullptr)
        return;
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
        m_activeVisits[i]->BeginVisit(entity);
    static const NameString s_waitingForBegin("VisitWaitingForBegin");
    entity->RemoveTag(s_waitingForBegin);
}

void DravonVisitsSystem::AddLateVisit(const NameString& name)
{
    RecordGameSystemCall("DravonVisitsSystem::AddLateVisit");
    DravonVisitEntry* entry = FindUnusedVisitEntry(name);
    const i32 record = FindRecordHolding(entry);
    if (record < 0)
    {
        // Nothing to start: activating an entry no unused record holds would
        // put one visit in two lists.
        GameConsole::PrintMessage(kLogWarning, kChannelGeneral, "AddLateVisit: no unused visit named %s",
                                  name.c_str());
        return;
    }
    m_activeVisits.Add(entry);
    m_visits[record].m_isUsed = true;
    m_wasNewVisit = true;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "====================================");
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "AddLateVisit: %s", name.c_str());
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "====================================");
}
