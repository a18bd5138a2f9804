#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"

class DravonGameEntity;
class Entity;

// The broadcast radio's timelines.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonBroadcastRadioConfig : public RTTIReflected<DravonBroadcastRadioConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBroadcastRadioConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonBroadcastRadioConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "BroadcastRadioConfig"; }
    const char* GetDisplayName() const override { return "BroadcastRadio Config"; }

    // ---- Day flow ----
    // The run's first morning copies the run's timeline into the campaign
    // state. Least form: records "DravonBroadcastRadioConfig::ActivateTimeline".
    void ActivateTimeline();
    // Each morning: which announcements hold today, then the news flag.
    // Least form: records "DravonBroadcastRadioConfig::RefreshAnnouncements",
    // respectively "...::OnDayBegin".
    void RefreshAnnouncements();
    void OnDayBegin();
    // A late scavenger came back: the active announcements are released for
    // broadcasting. Least form: records
    // "DravonBroadcastRadioConfig::ReleaseActiveAnnouncements".
    void ReleaseActiveAnnouncements();
    // ---- End of day flow ----

    // A dweller finished listening for answers at the radio. Least form:
    // records "DravonBroadcastRadioConfig::OnBroadcastFeedbackComplete".
    void OnBroadcastFeedbackComplete(DravonGameEntity* dweller);
    // The diary recorded a dilemma or quest entry of `eventGroup` and
    // `eventId`. Least form: records "DravonBroadcastRadioConfig::OnDiaryEvent".
    void OnDiaryEvent(const NameString& eventGroup, const NameString& eventId);
    // The broadcasting radio's item in the scene, held weakly (null once the
    // entity is gone); the delegate's "SetBroadcastRadioItem" sets it.
    void SetRadioItem(Entity* entity);
    Entity* GetRadioItem() const;
};

// The game's one DravonBroadcastRadioConfig, built before main and destroyed at exit.
DravonBroadcastRadioConfig& GetDravonBroadcastRadioConfig();
