#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/story/DravonSpeakableCommentPackageEntry.h"

class DravonGameEntity;
class DravonItemEntity;
class Entity;
struct DravonDiaryEntry;

// The comments dwellers speak and the timelines that make them available.
// The table loads, resets and reports it in its order like every other
// configuration. Least form: of its keys only "Comments", the packages
// that item definitions name; the timelines come with the rest of its work.
class DravonSpeakableCommentsConfig : public RTTIReflected<DravonSpeakableCommentsConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeakableCommentsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentsConfig>& builder);

    const char* GetFileName() const override { return "CommentsConfig"; }
    const char* GetDisplayName() const override { return "Comments Config"; }
    // Empties the packages, then does what every stand-in does.
    void Reset() override;

    // The first package whose "Package Id" is `packageId`; null when none.
    const DravonSpeakableCommentPackageEntry* FindPackage(i32 packageId) const;

    // The game scene's set-up points the comments at the run's copy of the
    // timeline and forgets a pending comment. Least form: records
    // "DravonSpeakableCommentsConfig::ResetRuntime".
    void ResetRuntime();
    // The run's first morning copies the run's timeline (or "Classic") into
    // the campaign state. Least form: records
    // "DravonSpeakableCommentsConfig::ActivateTimeline".
    void ActivateTimeline();

    // The comments `dweller` speaks when it uses `item`, peeps at `target`,
    // uses the story item `item`, and when the inventory it looked into
    // (`item`, or none) closes. Least form: each records its call
    // ("DravonSpeakableCommentsConfig::OnItemUse", "...::OnPeepAction",
    // "...::OnStoryItemUse", "...::OnItemFind").
    void OnItemUse(DravonGameEntity* dweller, Entity* item);
    void OnPeepAction(DravonGameEntity* dweller, Entity* target);
    void OnStoryItemUse(DravonGameEntity* dweller, Entity* item);
    void OnItemFind(DravonGameEntity* dweller, Entity* item);
    // ---- Diary hooks ----
    // The diary recorded `entry`: `dweller`, one of the scene's, may comment
    // on it. Least form: records "DravonSpeakableCommentsConfig::OnEvent".
    void OnEvent(DravonGameEntity* dweller, const DravonDiaryEntry& entry);
    // The dweller `dwellerName` entered the trigger `triggerName`. Least
    // form: records "DravonSpeakableCommentsConfig::OnTrigger".
    void OnTrigger(const NameString& dwellerName, const NameString& triggerName);
    // ---- End of diary hooks ----
    // ---- Message boxes ----
    // A message box closed: the story-item comment held back while it
    // showed is spoken now, and forgotten. Least form: records
    // "DravonSpeakableCommentsConfig::SpeakPendingStoryComment".
    void SpeakPendingStoryComment();
    // ---- End of message boxes ----

    DynarraySafe<DravonSpeakableCommentPackageEntry> m_comments;
};

// The game's one DravonSpeakableCommentsConfig, built before main and destroyed at exit.
DravonSpeakableCommentsConfig& GetDravonSpeakableCommentsConfig();
