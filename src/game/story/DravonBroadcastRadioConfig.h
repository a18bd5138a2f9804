#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/story/DravonBroadcastRadioTimeline.h"

class DravonGameEntity;
class Entity;

// The broadcasting radio: per story timeline, the announcements the player
// can send and the feedback messages that can come back, each gated by
// day numbers and by story events of the diary.
//
// The configuration data never changes at run time. The running game's
// state lives in the campaign state's saved records, so that it survives a
// save and a load and a new run starts without it: the announcements not
// yet broadcast ("Announcements"), the log of everything sent and received
// ("UsedAnnouncements") and the feedback messages ("BroadcastRadioFeedback").
// Beside them the object keeps, in memory only, the two news flags the
// radio item's action icon flashes for and the radio item itself, held
// weakly; the mornings rebuild both.
//
// Main thread only.
class DravonBroadcastRadioConfig : public RTTIReflected<DravonBroadcastRadioConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBroadcastRadioConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonBroadcastRadioConfig>& builder);

    const char* GetFileName() const override { return "BroadcastRadioConfig"; }
    const char* GetDisplayName() const override { return "BroadcastRadio Config"; }
    // Drops every timeline. The running game's state is the campaign
    // state's and stays.
    void Reset() override;

    // ---- Day flow ----
    // The run's first morning: empties the running state and both flags,
    // then copies the announcements and feedback of the first timeline
    // named like the running game's timeline, every announcement neither
    // active nor released. Records "DravonBroadcastRadioConfig::ActivateTimeline".
    void ActivateTimeline();
    // Which announcements hold today: inside their window of days and, when
    // they name a required event, with that event recorded and no older than
    // their duration. Then the feedback flag is cleared. Records
    // "DravonBroadcastRadioConfig::RefreshAnnouncements".
    void RefreshAnnouncements();
    // RefreshAnnouncements, then the first active announcement that the
    // broadcaster in the scene may release, or that is released already,
    // is released and raises the news flag; with none the flag is cleared.
    void RefreshNewsFlag();
    // Each morning: the radio item is forgotten, then RefreshNewsFlag.
    // Records "DravonBroadcastRadioConfig::OnDayBegin".
    void OnDayBegin();
    // RefreshNewsFlag when `recompute`; then the radio item's action icons
    // are rebuilt when the item is known.
    void RefreshRadioItem(bool recompute);
    // A late scavenger came back: the radio item is forgotten, every active
    // announcement is released, then RefreshNewsFlag. Records
    // "DravonBroadcastRadioConfig::ReleaseActiveAnnouncements".
    void ReleaseActiveAnnouncements();
    // ---- End of day flow ----

    // ---- Story events (DravonBroadcastRadioEvents.cpp) ----
    // A dweller (may be null) finished listening for answers at the radio:
    // every waiting feedback message whose window and required event allow
    // it arrives, into the log, recording its own event as a dilemma entry;
    // then the dweller's line and the HUD notice say what came. Records
    // "DravonBroadcastRadioConfig::OnBroadcastFeedbackComplete".
    void OnBroadcastFeedbackComplete(DravonGameEntity* dweller);
    // The diary recorded a dilemma or quest entry of `eventGroup` and
    // `eventId`: when a dilemma or (unless a dilemma's continue answer
    // records it) an announcement of the running timeline waits for it, and
    // no feedback message of the radio's own records it, the HUD shows its
    // intel notice; outside a scavenge the news flag and the radio's icons
    // follow. Records "DravonBroadcastRadioConfig::OnDiaryEvent".
    void OnDiaryEvent(const NameString& eventGroup, const NameString& eventId);
    // Whether an announcement of the configuration's timeline for the
    // running game (not the running copies) requires the event.
    bool HasAnnouncementRequiringEvent(const NameString& eventGroup, const NameString& eventId) const;
    // After a broadcast: the announcements and the news flag are refreshed,
    // the radio item is found by name when unknown ("BroadcastRadio_" in an
    // entity name) and its icons rebuilt; in the second story the dweller
    // tagged "Tavesh" takes heart and the profile counts the broadcast; then
    // the scene script's "OnRadioBroadcast" runs when it has one.
    void OnRadioBroadcast();
    // ---- End of story events ----

    // ---- The broadcast radio panel (DravonBroadcastRadioPanel.cpp) ----
    // On opening: the feedback flag is cleared, the radio item's icons are
    // rebuilt (no recompute) and the announcements refreshed.
    void OnPanelOpened();
    // Appends the indices into GetCurrentAnnouncements of the announcements
    // the panel offers, newest first: those available (which releases
    // them) and both active and released.
    void CollectOfferedAnnouncements(Dynarray<i32>& indices);
    // Broadcasts the running announcement at `index`: a copy goes to the log
    // with today's day, its default event is recorded as a quest entry about
    // `dweller` (may be null; an announcement without both names only logs
    // "Broadcast radio event %s has empty event!"), it leaves the running
    // list, the rest keeping their order, and OnRadioBroadcast follows.
    // False, with a warning and nothing changed, for an index outside the
    // list.
    bool BroadcastAnnouncement(i32 index, DravonGameEntity* dweller);
    // BroadcastAnnouncement without OnRadioBroadcast, for a caller that has
    // more to record first.
    bool LogAnnouncement(i32 index, DravonGameEntity* dweller);
    // ---- End of the broadcast radio panel ----

    // The broadcasting radio's item in the scene, held weakly (null once the
    // entity is gone); the delegate's "SetBroadcastRadioItem" sets it.
    void SetRadioItem(Entity* entity);
    Entity* GetRadioItem() const;

    // The news flags the radio item's action "BroadcastRadioAction" flashes
    // for: an announcement is released for broadcasting, and a feedback
    // message arrived since the last refresh.
    bool HasNews() const { return m_hasNews; }
    bool IsFeedbackReceived() const { return m_feedbackReceived; }
    bool HasAnyNews() const { return m_hasNews || m_feedbackReceived; }
    void SetNewsFlags(bool hasNews, bool feedbackReceived)
    {
        m_hasNews = hasNews;
        m_feedbackReceived = feedbackReceived;
    }

    // The running game's lists, kept in the campaign state.
    static DynarraySafe<DravoBroadcastRadioEntry>& GetCurrentAnnouncements();
    static DynarraySafe<DravoFeedbackRadioEntry>& GetCurrentFeedback();
    static DynarraySafe<DravoBroadcastRadioEntry>& GetBroadcastLog();

    DynarraySafe<DravonBroadcastRadioTimeline>& GetTimelines() { return m_timelines; }
    const DynarraySafe<DravonBroadcastRadioTimeline>& GetTimelines() const { return m_timelines; }
    // The first timeline named like the running game's timeline, or null.
    const DravonBroadcastRadioTimeline* FindRunningTimeline() const;

private:
    // RefreshAnnouncements' work, without recording the call: the day
    // flow's own call is the one its order is checked by.
    void UpdateAnnouncements();
    // Rebuilds the radio item's action icons when it is a live item entity.
    void RefreshRadioItemIcons() const;

    DynarraySafe<DravonBroadcastRadioTimeline> m_timelines;
    bool m_hasNews = false;
    bool m_feedbackReceived = false;
};

// The game's one DravonBroadcastRadioConfig, built before main and destroyed at exit.
DravonBroadcastRadioConfig& GetDravonBroadcastRadioConfig();
