// The broadcast radio's story events: answers arriving at the radio, the
// diary's events that open announcements and dilemmas, and what follows a
// broadcast.
#include "game/story/DravonBroadcastRadioConfig.h"

#include "core/weak/SafePointer.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementIds.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonAchievementProfileData.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonBroadcastRadioDays.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "script/LuaWrapper.h"

namespace DravonBroadcastRadioEventsImpl
{
constexpr const char* kNewMessageSpeech = "SpeechesItems/Zenkari2/ZK_ListeningBroadcastingRadio_NewMessage";
constexpr const char* kNoNewMessageSpeech =
    "SpeechesItems/Zenkari2/ZK_ListeningBroadcastingRadio_NoNewMessage";
constexpr const char* kRadioItemNamePart = "BroadcastRadio_";
constexpr const char* kSecondStoryTimeline = "ZK_Story2";
constexpr const char* kOperatorTag = "Tavesh";
constexpr const char* kOperatorMoodParameter = "Depressed";
constexpr float kOperatorMoodAfterBroadcast = 30.0f;
constexpr i32 kOperatorAchievementBroadcasts = 17;
constexpr const char* kSceneBroadcastMethod = "OnRadioBroadcast";
constexpr u32 kFeedbackEventFlags = 0;

// The in-game screen's HUD notices; nothing outside the in-game state.
DravonUIScreenInGame* RunningInGameScreen()
{
    return GetDravonGameDelegate().GetInGameScreen();
}

// Whether a feedback message arrives on `day`; the caller has checked that
// it has not arrived yet.
bool FeedbackArrives(const DravoFeedbackRadioEntry& entry, u32 day)
{
    // The window is tested first, so the diary is asked only about messages whose days fit.
    if (!IsBroadcastRadioDayInWindow(entry.m_reqDay, entry.m_endDay, day))
        return false;
    if (entry.m_reqEventName.IsEmpty() || entry.m_reqEventGroupName.IsEmpty())
        return true;
    // With a minimum of 2, a count of 1 is too early and 2 is enough. A minimum of 0 accepts the
    // event's own day, while -1 does not, because the count must then exceed 0.
    const i32 days = GetDravonDiary().GetDaysFromEvent(entry.m_reqEventGroupName, entry.m_reqEventName);
    // Without a minimum the event must be at least a day old.
    return (entry.m_reqDaysFromEvent >= 0 || days > 0) && days >= entry.m_reqDaysFromEvent;
}

// Turns a feedback message into the record type the log shares with announcements. Event names and
// day bounds are not carried over, and m_isNew keeps its default of true, so the log shows the
// message as new.
DravoBroadcastRadioEntry FeedbackLogRecord(const DravoFeedbackRadioEntry& entry, u32 day)
{
    DravoBroadcastRadioEntry record;
    record.m_name = entry.m_name;
    record.m_title = entry.m_title;
    record.m_text = entry.m_text;
    record.m_isFeedbackEntry = true;
    record.m_day = static_cast<i32>(day);
    return record;
}

// The second story's radio operator takes heart from a broadcast, and the
// profile counts it.
void CheerTheOperator()
{
    if (const DravonScene* scene = GetRunningDravonScene())
    {
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            DravonGameEntity* dweller = scene->GetDweller(i);
            // Empty places in the dweller list are skipped along with dwellers lacking the tag.
            if (dweller == nullptr || !dweller->HasTag(kOperatorTag))
                continue;
            if (DravonItemEntity* item = DravonItemEntity::From(dweller))
            {
                // The value-changed events may end the dweller.
                const SafePointer<DravonItemEntity> alive(item);
                // The mood is set to this fixed value whatever it was before, so repeated
                // broadcasts do not add up.
                item->SetParameterValue(NameString(kOperatorMoodParameter), kOperatorMoodAfterBroadcast);
                if (alive)
                    item->SolveParameterDependency(false);
                if (alive)
                    item->SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
            }
            // Ends the search at the first tagged dweller, even one that is no item entity.
            break;
        }
    }
    // Reached whether or not a tagged dweller was found, so the count follows broadcasts and not
    // the operator's presence.
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return;
    i32& count = profile->GetAchievementProgress().m_broadcastCount;
    ++count;
    // The 16th broadcast leaves the count at 16 and unlocks nothing; the 17th asks for the unlock,
    // and so does each one after it.
    if (count >= kOperatorAchievementBroadcasts)
        GetDravonAchievementList().Unlock(kAchievementTaveshOnDuty);
}

// The first entity whose name holds the radio's name part, in the entity
// manager's order.
Entity* FindRadioItemByName()
{
    Dynarray<Entity*> found;
    GetEntityManager().FindEntitiesByNamePart(kRadioItemNamePart, found);
    return found.IsEmpty() ? nullptr : found[0];
}
} // namespace DravonBroadcastRadioEventsImpl

void DravonBroadcastRadioConfig::OnBroadcastFeedbackComplete(DravonGameEntity* dweller)
{
    using namespace DravonBroadcastRadioEventsImpl;
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnBroadcastFeedbackComplete");
    // The diary's entries below reach scripts and the dweller's components,
    // which may end the dweller.
    const SafePointer<DravonGameEntity> listener(dweller);
    // Fixed for the whole pass, so scripts run by the diary cannot change the day that messages
    // are tested and logged with.
    const u32 day = GetDravonGlobalState().GetCurrentDay();
    bool newAnnouncement = false;
    // Indexed: the diary's hooks may run scripts that touch the lists.
    for (i32 i = 0; i < GetCurrentFeedback().Size(); ++i)
    {
        // A message delivered earlier keeps its mark in the running list, which is how it is
        // prevented from arriving twice.
        if (GetCurrentFeedback()[i].m_active)
            continue;
        if (!FeedbackArrives(GetCurrentFeedback()[i], day))
            continue;
        // Marked before the diary is called, so that a script which re-enters this method finds
        // the message already delivered.
        GetCurrentFeedback()[i].m_active = true;
        // Copied by value, because a diary hook that changes the list could leave a reference into
        // it dangling.
        const DravoFeedbackRadioEntry entry = GetCurrentFeedback()[i];
        const DravoBroadcastRadioEntry record = FeedbackLogRecord(entry, day);
        m_feedbackReceived = true;
        if (!entry.m_eventName.IsEmpty() && !entry.m_eventGroupName.IsEmpty())
        {
            // The listener is fetched anew for each message and may be null by now; the event is
            // recorded all the same.
            GetDravonDiary().LogDilemma(listener.Get(), entry.m_eventGroupName, entry.m_eventName,
                                        kFeedbackEventFlags);
            // Only a message that records an event can open an announcement, so one without both
            // names never leads to the new-broadcast notice.
            if (HasAnnouncementRequiringEvent(entry.m_eventGroupName, entry.m_eventName))
            {
                newAnnouncement = true;
                RefreshRadioItemIcons();
            }
        }
        // The record was built before the diary call, so it goes into the log unchanged by
        // whatever the hooks did to the feedback list.
        GetBroadcastLog().Add(record);
    }
    DravonUIScreenInGame* screen = RunningInGameScreen();
    // An opened announcement takes precedence over a plain arrival, so the listener gets one
    // notice even when several messages came in together.
    if (newAnnouncement)
    {
        if (DravonGameEntity* speaker = listener.Get())
            speaker->Speak(NameString(kNewMessageSpeech), nullptr);
        if (screen != nullptr)
            screen->FlashNewBroadcastText();
    }
    else if (!m_feedbackReceived)
    {
        if (DravonGameEntity* speaker = listener.Get())
            speaker->Speak(NameString(kNoNewMessageSpeech), nullptr);
        if (screen != nullptr)
            screen->FlashNoBroadcastText();
    }
    else if (screen != nullptr)
    {
        // News that opens no announcement shows a notice only; the dweller says nothing.
        screen->FlashNewTransmissionText();
    }
}

void DravonBroadcastRadioConfig::OnDiaryEvent(const NameString& eventGroup, const NameString& eventId)
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnDiaryEvent");
    const DravonDilemmasConfig& dilemmas = GetDravonDilemmasConfig();
    const bool dilemmaWaits = dilemmas.IsRequiredEvent(eventGroup, eventId);
    // Asks the configured timeline, so an announcement that has already been broadcast still
    // counts as waiting for the event.
    const bool announcementWaits = HasAnnouncementRequiringEvent(eventGroup, eventId);
    const bool continueAnswer = dilemmas.IsContinueAnswerEvent(eventGroup, eventId);
    bool ownFeedback = false;
    // An event the radio's own feedback records ends the method below, which also keeps
    // RefreshNewsFlag from clearing the feedback flag during the delivery.
    for (const DravoFeedbackRadioEntry& entry : GetCurrentFeedback())
        ownFeedback = ownFeedback || (entry.m_eventGroupName == eventGroup && entry.m_eventName == eventId);
    // If only an announcement waits and the event belongs to a continue answer, the method
    // returns. If a dilemma waits as well, the notice is shown despite the continue answer.
    if (!(dilemmaWaits || (announcementWaits && !continueAnswer)) || ownFeedback)
        return;
    // Shown during a scavenge too, since the scavenge test comes after it.
    if (DravonUIScreenInGame* screen = DravonBroadcastRadioEventsImpl::RunningInGameScreen())
        screen->FlashNewIntelText();
    if (GetDravonGameDelegate().IsScavenge())
        return;
    // The flag is settled first, because the icons rebuilt next flash for it.
    RefreshNewsFlag();
    RefreshRadioItemIcons();
}

void DravonBroadcastRadioConfig::OnRadioBroadcast()
{
    using namespace DravonBroadcastRadioEventsImpl;
    // RefreshNewsFlag recomputes the same marks but records no call; this one does.
    RefreshAnnouncements();
    RefreshNewsFlag();
    // OnDayBegin and ReleaseActiveAnnouncements forget the item, so a broadcast may find none; the
    // search by name must precede the icon rebuild, which does nothing without an item.
    if (GetRadioItem() == nullptr)
        SetRadioItem(FindRadioItemByName());
    RefreshRadioItemIcons();
    if (GetDravonGameDelegate().GetTimelineName() == NameString(kSecondStoryTimeline))
        CheerTheOperator();
    // Fetched only after the operator's events have run, so no scene pointer is held across them.
    DravonScene* scene = GetRunningDravonScene();
    // A scene script without the method hears nothing, and nothing is
    // reported.
    if (scene == nullptr || !g_luaWrapper.IsOpen() ||
        !g_luaWrapper.HasClassMethod(static_cast<ScriptObject*>(scene), scene->GetLuaClassName(),
                                     kSceneBroadcastMethod))
        return;
    // Last of all, so the script finds the flags, icons and broadcast count already updated.
    g_luaWrapper.CallClassMethod(0, 0, static_cast<ScriptObject*>(scene), scene->GetLuaClassName(),
                                 kSceneBroadcastMethod);
}
