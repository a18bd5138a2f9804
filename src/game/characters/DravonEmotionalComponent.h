#pragma once
#include "core/containers/Dynarray.h"
#include "game/characters/DravonEmotionalMemoryData.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"

class DravonBioLogSettingsEntry;
class DravonEmotionalComponentConfig;
class DravonGameEntity;
class DravonItemEntity;
struct DravonDiaryEntry;
struct DravonPersonalInfo;
struct DravonStoryEventSpeech;

// One character's emotional state. Depression lives in the character's
// "Depressed" parameter and the morale level it gives in the level of
// "Morale"; the component keeps the trauma gathered from strong events,
// whether the character is traumatised (never cleared here), the diary
// entries already processed, the biography schedule's numbers, the anger
// and the worst morale level reported to the diary.
//
// It has no tick: it answers host events. Every diary entry reaches it
// through DRAVON_EVENT_ONSTORYEVENT as it is added; entries that did not
// (the scavenge's, or those added while the scene was away) are taken from
// the diary at the next day begin or on the return from the scavenge. An
// entry is processed once per character: the memory is keyed by the entry's
// GUID. The tables come from the emotional influence configuration and from
// the component's own configuration (DravonEmotionalComponentConfig).
//
// The biography (bio log) and the comments on the last day's events are
// the component's second half (DravonEmotionalComponentHistory.cpp,
// DravonEmotionalComponentSpeeches.cpp).
//
// Saved: the nine reflected fields. Not saved: the cheer-up override (only
// on while one batch of diary entries is processed) and the anger fade list,
// so anger restored from a save no longer fades.
//
// Main thread only.
class DravonEmotionalComponent : public RTTIReflected<DravonEmotionalComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEmotionalComponent";
    // A root record, as the other saved component states: its bases add no
    // level to the saved state.
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonEmotionalComponent>& builder);

    // Subscribes to DRAVON_EVENT_ONFIRSTINIT, ONAFTERSCENEINIT, DAYBEGIN,
    // ONSTORYEVENT, GETSTORYEVENTSPEECHES, BACKFROMSCAVENGE, GETPSYCHEINFO,
    // GETEVENTSMEMORY, UPDATEBIOLOGINDICATOR, DEBUGPRINTPSYCHE, the three
    // trauma and history queries, ONWARENDED, GETUSEDBIOLOGTEXTS,
    // ADD_ANGRY_POINTS, GET_ANGRY_LEAVEPROBABILITY and UPDATEMORALE, in this
    // order. Without a configuration it acts on the configuration's defaults.
    explicit DravonEmotionalComponent(DravonEmotionalComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // "Depressed" += change (unclamped), then the morale level of the sum by
    // the morale rows (a sum above every row keeps the level it had), set
    // through the parameter's levels and read back; with `report`, a level
    // worse than any reported before is logged to the diary once.
    void UpdateMorale(float change, bool report);
    // How much `entry` moves this character's depression: its definition's
    // psyche row (rounded, times the child-spectator multiplier for a kid
    // watching a protector's event), else its default; 0 without a
    // definition.
    float ComputeDepressionChange(const DravonDiaryEntry& entry) const;
    // Processes `entry` once: remembers it (unless flagged not to), gathers
    // trauma from a strong change and moves depression and morale.
    void ProcessEmotionalEvent(const DravonDiaryEntry& entry);
    // Processes the diary entries since the previous day's end: those of the
    // scavenge (`scavenge`) or those of the shelter. A force-cheer-up entry
    // for this character among them sets depression just below the fourth
    // morale row and keeps the batch's bad events from raising it again.
    void ProcessDiaryEvents(bool scavenge);
    // Anger grows by `points`, which fade after the configuration's days; at
    // the limit each addition adds an anger diary entry.
    void AddAngryPoints(u32 points);
    // One day's anger fading: the first pair whose days run out fades.
    void FadeAngryPoints();

    // ---- Biography (DravonEmotionalComponentHistory.cpp) ----
    // The biography advances one tier per interval: the war's days from the
    // character's first day (day 0 or 1 only) to its end, shared out over
    // the tiers of its "BioLog Settings" entry, the first countdown drawn
    // at random (the shared multiply-with-carry generator) within one
    // interval. A running schedule (a loaded character, or a tier just
    // reached) restarts its countdown from the interval.
    void InitHistoryUpdate();
    // The day begin's step: counts the schedule down (not during the first
    // story, "ZK_Story1") and, when it has run out, adds a biography stamp
    // to the diary and moves to the next tier; the last tier, or no entry
    // for the character any more, ends the schedule (both fields -1).
    void AdvanceHistory();
    // Lights the biography's news mark when `entry` (just remembered, the
    // newest memory record) gives the biography something new: the
    // character's own history step with texts, or an event that weighs
    // more than "BioLogAbsDepressionValue" (or is forced into the bio log)
    // with a text the character has not used yet.
    void UpdateBioIndicator(bool isHistory, const DravonDiaryEntry& entry);
    // The configuration's biography of this character (by its BioLogID),
    // or null.
    const DravonBioLogSettingsEntry* FindBioLogSettings() const;

    // ---- Event comments (DravonEmotionalComponentSpeeches.cpp) ----
    // Appends a comment for every diary entry since the same time of the
    // previous day (entries flagged 0x8 left out) that this character has a
    // text for, with the name of the entry's character, the friendship and
    // form of that character, and (for a dweller of the scene) the weight
    // the character remembers of the event as its priority.
    void CollectStoryEventSpeeches(DynarraySafe<DravonStoryEventSpeech>& speeches);
    // A list longer than `maximum` is sorted by priority, highest first
    // (equal priorities keep no particular order), and cut to `maximum`; a
    // shorter one stays as collected. A negative maximum keeps nothing.
    static void KeepBestStoryEventSpeeches(DynarraySafe<DravonStoryEventSpeech>& speeches, i32 maximum);
    // The text this character says about `entry` at its current morale
    // level, as its subject (`subject`) or as a witness; empty when none.
    NameString PickStoryEventText(bool subject, const DravonDiaryEntry& entry) const;

    const DravonEmotionalComponentConfig& Settings() const;
    DravonGameEntity* GetEntity() const;

    float m_traumaValue = 0.0f;
    bool m_traumatised = false;
    DynarraySafe<DravonEmotionalMemoryData> m_eventsMemory;
    bool m_newInfoInBio = false;
    i32 m_remainingDaysToUpdateHistory = -1;
    i32 m_updateHistoryDaysInterval = -1;
    i32 m_historyTier = 0;
    u32 m_angryPoints = 0;
    i32 m_pastMoraleLevel = 0;

    // Angry points given at once and the days until they fade.
    struct AngerFade
    {
        i32 daysLeft = 0;
        u32 points = 0;
    };
    const Dynarray<AngerFade>& GetAngerFadeList() const { return m_angerFadeList; }
    bool IsCheerUpOverrideOn() const { return m_cheerUpOverride; }

private:
    DravonItemEntity* GetItemEntity() const;
    bool IsKid() const;
    // This character's personal information (name and GUID).
    void GetPersonalInfo(DravonPersonalInfo& info) const;
    bool RemembersEvent(const SimpleGUID& guid) const;
    // Whether this character has group tags in common with `other`,
    // ignoring case (its full personal information).
    bool SharesGroupTagWith(const DravonPersonalInfo& other) const;

    DravonEmotionalComponentConfig* m_emotionalConfig;
    bool m_cheerUpOverride = false;
    Dynarray<AngerFade> m_angerFadeList;
};
