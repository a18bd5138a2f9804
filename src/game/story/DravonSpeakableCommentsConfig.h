#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/story/DravonSpeakableCommentPackageEntry.h"

class DravonGameEntity;
class DravonItemEntity;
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

    // Forgets what the comments of the scene that ended left behind; the
    // scene's start-up calls it. Least form: the service keeps no per-scene
    // state yet, so it only records "DravonSpeakableCommentsConfig::ResetRuntime".
    void ResetRuntime();

    // The comments a dweller speaks when an item is used, when it peeps
    // through an item, and when a story item is used. Least form until the
    // comments are spoken: each records its call
    // ("DravonSpeakableCommentsConfig::OnItemUse", "...::OnPeep",
    // "...::OnStoryItemUse").
    void OnItemUse(DravonItemEntity* item, u32 use);
    void OnPeep(DravonItemEntity* item, u32 action);
    void OnStoryItemUse(DravonItemEntity* item, u32 use);
    // ---- Diary hooks ----
    // The diary recorded `entry`: `dweller`, one of the scene's, may comment
    // on it. Least form until the comments are spoken: records
    // "DravonSpeakableCommentsConfig::OnEvent".
    void OnEvent(DravonGameEntity* dweller, const DravonDiaryEntry& entry);
    // The dweller `dwellerName` entered the trigger `triggerName`. Least
    // form: records "DravonSpeakableCommentsConfig::OnTrigger".
    void OnTrigger(const NameString& dwellerName, const NameString& triggerName);
    // ---- End of diary hooks ----
    // ---- Message boxes ----
    // A message box closed: the comment a dweller held back while it showed
    // is spoken now, and forgotten. Least form until the comments are
    // spoken: no comment waits yet, so it only records
    // "DravonSpeakableCommentsConfig::PlayPendingComment".
    void PlayPendingComment();
    // ---- End of message boxes ----

    // ---- Morning ----
    // The run's first morning starts the comments' timeline. Least form
    // until the comments are spoken: records
    // "DravonSpeakableCommentsConfig::StartTimeline".
    void StartTimeline();
    // ---- End of morning ----

    DynarraySafe<DravonSpeakableCommentPackageEntry> m_comments;
};

// The game's one DravonSpeakableCommentsConfig, built before main and destroyed at exit.
DravonSpeakableCommentsConfig& GetDravonSpeakableCommentsConfig();
