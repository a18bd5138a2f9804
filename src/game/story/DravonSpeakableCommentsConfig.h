#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonConfigBase.h"
#include "game/story/DravonCommentTimeline.h"
#include "game/story/DravonSpeakableCommentPackageEntry.h"

class DravonGameEntity;
class Entity;
struct DravonDiaryEntry;

// The comments dwellers speak: the packages that item definitions name by
// their "Speak package Id", and one timeline of situation-bound comments per
// story timeline.
//
// A run plays a copy of its timeline kept in the campaign state
// (DravonGlobalState::m_currentCommentTimeline): ActivateTimeline fills it on
// the run's first morning, the one-shot comments clear their "Active" flag
// there, and it is saved and loaded with the campaign. A new run starts it
// empty, so that another story's comments are never said.
//
// Speaking a comment sends the dweller a speech request for its text
// container with priority 1000 that marks the dweller as speaking; a comment
// with an event group then records its event as a quest event of the diary.
// A comment with a tag owner applies only to dwellers wearing that tag; an
// event comment is said by its dweller all the same, the tag deciding only
// whether its event is recorded.
//
// Main thread only.
class DravonSpeakableCommentsConfig : public RTTIReflected<DravonSpeakableCommentsConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeakableCommentsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentsConfig>& builder);

    const char* GetFileName() const override { return "CommentsConfig"; }
    const char* GetDisplayName() const override { return "Comments Config"; }
    // Drops the active timeline and the pending comment, and frees the
    // packages and the timelines.
    void Reset() override;

    // The first package whose "Package Id" is `packageId`; null when none.
    const DravonSpeakableCommentPackageEntry* FindPackage(i32 packageId) const;
    // The first timeline named `timelineName`; null when none or empty.
    const DravonCommentTimeline* FindTimeline(const NameString& timelineName) const;

    // The game scene's set-up: the comments play the run's copy in the
    // campaign state, and a pending comment is forgotten. The copy itself is
    // left as it is.
    void ResetRuntime();
    // The run's first morning: as ResetRuntime, then the run's copy becomes
    // a fresh copy of the timeline named like the running game's timeline
    // (logged), else of the timeline "Classic"; with neither it stays as it
    // is.
    void ActivateTimeline();

    // `dweller` used `item`: every active item-use comment for the item's
    // name that the dweller may say is said once.
    void OnItemUse(DravonGameEntity* dweller, Entity* item);
    // `dweller` peeped at `target`: as OnItemUse over the peep comments, by
    // the name of the topmost entity the target belongs to below the scene
    // root (the target itself without a parent).
    void OnPeepAction(DravonGameEntity* dweller, Entity* target);
    // `dweller` used the story item `item`: every matching story-item
    // comment records its event; the last becomes the pending comment, said
    // when the next message box closes (SpeakPendingStoryComment).
    void OnStoryItemUse(DravonGameEntity* dweller, Entity* item);
    // An inventory `dweller` looked into closed (`item`: the item it showed,
    // or none): the first active item-find comment whose item the dweller
    // holds is said once; then `item` is handled as by OnItemUse. An
    // item-find comment with an event id and no group is logged as an error
    // and records nothing.
    void OnItemFind(DravonGameEntity* dweller, Entity* item);
    // ---- Inventory panel ----
    // The inventory panel `dweller` had open closed (`searched`: the entity
    // it searched, or none): the comments of a closed inventory, as
    // OnItemFind says them.
    void OnInventoryClosed(DravonGameEntity* dweller, Entity* searched);
    // ---- End of inventory panel ----
    // ---- Diary hooks ----
    // The diary recorded `entry`: `dweller`, one of the scene's, says every
    // comment of its name for the entry's event group. Only groups the
    // entry holds as a name (quests, dilemmas, plain texts, trauma effects)
    // can match; an entry kind's fixed type name never does. A comment's
    // event is recorded only when the dweller wears its owner tag.
    void OnEvent(DravonGameEntity* dweller, const DravonDiaryEntry& entry);
    // The dweller `dwellerName` entered the trigger `triggerName`: every
    // active trigger comment for the zone and the dweller (a comment without
    // a dweller name: whoever comes first) is said once, and may tag the
    // dweller.
    void OnTrigger(const NameString& dwellerName, const NameString& triggerName);
    // ---- End of diary hooks ----
    // ---- Message boxes ----
    // A message box closed: the pending story-item comment is said by its
    // dweller, when that still lives, and forgotten.
    void SpeakPendingStoryComment();
    // ---- End of message boxes ----

    // The run's copy once ResetRuntime or ActivateTimeline ran; null before.
    DravonCommentTimeline* GetActiveTimeline() const { return m_activeTimeline; }
    // The pending story-item comment: its dweller (null when none or gone),
    // its item (null when none or gone), and the comment itself (null when
    // none).
    DravonGameEntity* GetPendingSpeaker() const;
    Entity* GetPendingItem() const;
    const DravonStoryItemCommentEntry* GetPendingComment() const
    {
        return m_hasPendingComment ? &m_pendingComment : nullptr;
    }

    DynarraySafe<DravonSpeakableCommentPackageEntry> m_comments;
    DynarraySafe<DravonCommentTimeline> m_timelines;

private:
    void ClearPending();

    // Not stored: the campaign state's copy, or none.
    DravonCommentTimeline* m_activeTimeline = nullptr;
    SafePointer<DravonGameEntity> m_pendingSpeaker;
    SafePointer<Entity> m_pendingItem;
    // A copy, not a pointer into the run's timeline: a load of the campaign
    // replaces the timeline's lists while a comment waits.
    DravonStoryItemCommentEntry m_pendingComment;
    bool m_hasPendingComment = false;
    // The on-event comments (by index) whose event is being recorded.
    DynarraySafe<i32> m_firingEventComments;
};

// The game's one DravonSpeakableCommentsConfig, built before main and destroyed at exit.
DravonSpeakableCommentsConfig& GetDravonSpeakableCommentsConfig();
