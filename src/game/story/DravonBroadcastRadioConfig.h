#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"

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

    // A feedback broadcast of `entity` completed. Least form until the
    // broadcast radio runs: records
    // "DravonBroadcastRadioConfig::OnFeedbackComplete".
    void OnFeedbackComplete(Entity* entity);
    // The diary recorded a dilemma or quest entry of `eventGroup` and
    // `eventId`. Least form until the broadcast radio runs: records
    // "DravonBroadcastRadioConfig::OnDiaryEvent".
    void OnDiaryEvent(const NameString& eventGroup, const NameString& eventId);

    // ---- Morning ----
    // The broadcast radio's three morning steps, in the order the day begin
    // runs them on the first day: before the scavengers are settled, after
    // them, and the first day's own. Least form until the broadcast radio
    // runs: each records "DravonBroadcastRadioConfig::OnDayBeginFirst",
    // "...::OnDayBeginSecond", respectively "...::OnFirstDay".
    void OnDayBeginFirst();
    void OnDayBeginSecond();
    void OnFirstDay();
    // ---- End of morning ----

    // A late scavenger's day-begin processing ran: the radio state is
    // evaluated again. Least form until the broadcast radio runs: records
    // "DravonBroadcastRadioConfig::Refresh".
    void Refresh();
};

// The broadcast radio's item entity, which the game delegate stores and the
// broadcast-radio code reads; held weakly (null once the entity is gone).
void SetDravonBroadcastRadioItem(Entity* entity);
Entity* GetDravonBroadcastRadioItem();

// The game's one DravonBroadcastRadioConfig, built before main and destroyed at exit.
DravonBroadcastRadioConfig& GetDravonBroadcastRadioConfig();
