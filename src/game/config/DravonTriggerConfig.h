#pragma once
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonTriggerRecords.h"

// The one-shot story reactions of trigger zones, per story timeline: when a
// dweller walks into a named zone, the matching active triggers of the
// current timeline play videos, show an info box or start a sequence, and
// are then spent.
//
// The current timeline is either the configuration's own record of the
// running timeline (SelectTimeline, at every scene start: triggers spent
// there stay spent until the configuration is loaded again) or the working
// record beside it (BeginNewGameTimeline, on the first day of a new game: a
// fresh copy of the loaded record). Nothing of it is saved with a game.
//
// Main thread only.
class DravonTriggerConfig : public RTTIReflected<DravonTriggerConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTriggerConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // The base is not creatable; configurations are, so that a file can be
    // checked on a fresh object before it is applied.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonTriggerConfig>& builder);

    const char* GetFileName() const override { return "TriggerConfig"; }
    const char* GetDisplayName() const override { return "Trigger Config"; }
    // Drops the current timeline and every timeline; the working record
    // stays as it is.
    void Reset() override;
    // Appends the Data of every "Video" entry of every video trigger, in
    // order, once per occurrence.
    void CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names) override;
    // A load replaces the timelines: a selection of one of them is dropped
    // with them (select again after the load); the working record stays
    // selected.
    void OnPreDeserialize(u32 mode) override;

    // The current timeline becomes the first timeline named like the running
    // game's timeline, or none.
    void SelectTimeline();
    // The current timeline becomes the working record, refilled with a copy
    // of the first timeline named like the running game's timeline. With no
    // such timeline the working record is emptied, so that triggers of an
    // earlier game never fire in another story.
    void BeginNewGameTimeline();
    // Fires every active trigger of the current timeline for zone
    // `triggerName` whose dweller is `dwellerName` or any dweller: videos,
    // then info boxes, then sequences, each list in order. Does nothing
    // without a current timeline or with an empty name. A trigger whose
    // dweller the running scene does not hold stays active.
    void OnTrigger(const NameString& dwellerName, const NameString& triggerName);

    DravonTriggerTimeline* GetCurrentTimeline() const { return m_currentTimeline; }
    DynarraySafe<DravonTriggerTimeline>& GetTimelines() { return m_timelines; }
    const DynarraySafe<DravonTriggerTimeline>& GetTimelines() const { return m_timelines; }

private:
    DravonTriggerTimeline* FindTimeline(const NameString& timelineName);

    DynarraySafe<DravonTriggerTimeline> m_timelines;
    // Not stored: the configuration's own record or the working record.
    DravonTriggerTimeline* m_currentTimeline = nullptr;
};

// The game's one DravonTriggerConfig, built before main and destroyed at exit.
DravonTriggerConfig& GetDravonTriggerConfig();
// The working timeline record that new games play (BeginNewGameTimeline).
DravonTriggerTimeline& GetDravonWorkingTriggerTimeline();
