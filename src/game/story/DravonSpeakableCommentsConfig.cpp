/*
 * Makes dwellers comment on what happens in the game: each hook matches a name against one comment
 * list of the active timeline, checks the owner tag, then says the text and records the comment's
 * diary event. ActivateTimeline copies a configured timeline into the global state, and the hooks
 * work on that copy, where fired comments are marked spent. Story-item comments are held back
 * until SpeakPendingStoryComment. After Reset the hooks say nothing until ResetRuntime or
 * ActivateTimeline sets the active timeline again. Recording an event can run diary listeners, so
 * dwellers are held by safe pointers around it.
 */
#include "game/story/DravonSpeakableCommentsConfig.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

static const RTTIRegistration<DravonSpeakableCommentsConfig> s_speakableCommentsConfigRegistration;

namespace
{
DravonSpeakableCommentsConfig g_speakableCommentsConfig;

constexpr const char* kCommentsFallbackTimeline = "Classic";
// Comments outrank idle chatter and mark the dweller as speaking.
constexpr i32 kCommentSpeechPriority = 1000;
constexpr bool kCommentMarksDuringSpeech = true;
constexpr bool kCommentKeepsRepeats = false;
constexpr bool kCommentEventShowInDayLog = true;
constexpr u32 kCommentEventFlags = 0;

// The run's copy of the active timeline.
DravonCommentTimeline& CommentsRunTimeline()
{
    // Spent flags are written to this copy, so the configuration's own timelines stay as loaded.
    return GetDravonGlobalState().m_currentCommentTimeline;
}

// A comment with an owner tag applies only to a dweller wearing it.
bool CommentsMayApply(DravonGameEntity& dweller, const NameString& ownerTag)
{
    return ownerTag.IsEmpty() || dweller.HasTagName(ownerTag);
}

void CommentsSay(DravonGameEntity& dweller, const NameString& textContainer)
{
    // A comment without text is still a valid one: its callers go on to record its event.
    if (!textContainer.IsEmpty())
        dweller.SpeakWithOptions(textContainer, kCommentSpeechPriority, kCommentMarksDuringSpeech,
                                 kCommentKeepsRepeats);
}

void CommentsRecordEvent(const DravonSpeakableCommentEntryBase& comment)
{
    if (!comment.m_eventGroupName.IsEmpty())
        GetDravonDiary().LogQuestEvent(comment.m_eventGroupName, comment.m_eventName,
                                       kCommentEventShowInDayLog, kCommentEventFlags);
}

// The topmost entity `target` belongs to below the scene root: the target
// itself when it has no parent.
const Entity& CommentsTopmostBelowRoot(const Entity& target)
{
    // For root > house > cupboard > drawer, a drawer gives the house. The root itself, having no
    // parent, gives the root.
    const Entity* root = GetEntityManager().GetRootEntity();
    const Entity* top = &target;
    while (top->GetParent() != nullptr && top->GetParent() != root)
        top = top->GetParent();
    return *top;
}

// Says, once each, every active comment of `comments` for `name`.
void CommentsSayForItem(DynarraySafe<DravonOnItemUseCommentEntry>& comments, DravonGameEntity& dweller,
                        const NameString& name)
{
    // An unnamed entity would otherwise match every entry whose item name was left empty.
    if (name.IsEmpty())
        return;
    SafePointer<DravonGameEntity> speaker(&dweller);
    for (i32 i = 0; i < comments.Size(); ++i)
    {
        // Asked anew for each comment, since the event of the one before may have removed the
        // dweller.
        DravonGameEntity* live = speaker.Get();
        if (live == nullptr)
            return;
        DravonOnItemUseCommentEntry& comment = comments[i];
        if (!comment.m_active || comment.m_itemName != name || !CommentsMayApply(*live, comment.m_ownerTag))
            continue;
        // Spent before anything is said or recorded, so a listener that comes back here for the
        // same item skips it. The copy then serves both calls without touching the list again.
        comment.m_active = false;
        const DravonOnItemUseCommentEntry fired = comment;
        CommentsSay(*live, fired.m_textContainer);
        CommentsRecordEvent(fired);
    }
}
} // namespace

DravonSpeakableCommentsConfig& GetDravonSpeakableCommentsConfig()
{
    return g_speakableCommentsConfig;
}

void DravonSpeakableCommentsConfig::RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentsConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    builder.Add("Comments", &DravonSpeakableCommentsConfig::m_comments);
    builder.Add("Timelines", &DravonSpeakableCommentsConfig::m_timelines).SinceVersion(2);
}

void DravonSpeakableCommentsConfig::Reset()
{
    // Points into the global state, not into m_timelines, so freeing the lists would not
    // invalidate it; null is what silences the hooks. The run's copy keeps its contents.
    m_activeTimeline = nullptr;
    ClearPending();
    m_comments.Free();
    m_timelines.Free();
}

void DravonSpeakableCommentsConfig::ClearPending()
{
    m_pendingSpeaker = nullptr;
    m_pendingItem = nullptr;
    // A default record replaces the old one, so no text or tag of an earlier comment lingers
    // behind the cleared flag.
    m_pendingComment = DravonStoryItemCommentEntry();
    m_hasPendingComment = false;
}

DravonGameEntity* DravonSpeakableCommentsConfig::GetPendingSpeaker() const
{
    // Null when nothing is pending and also when the speaker has gone since; the flag
    // m_hasPendingComment does not follow the latter.
    return m_pendingSpeaker.Get();
}

Entity* DravonSpeakableCommentsConfig::GetPendingItem() const
{
    return m_pendingItem.Get();
}

const DravonSpeakableCommentPackageEntry* DravonSpeakableCommentsConfig::FindPackage(i32 packageId) const
{
    for (const DravonSpeakableCommentPackageEntry& package : m_comments)
    {
        // The first package of an id wins. The pointer leads into m_comments and ends with the
        // next Reset.
        if (package.m_packageId == packageId)
            return &package;
    }
    return nullptr;
}

const DravonCommentTimeline* DravonSpeakableCommentsConfig::FindTimeline(const NameString& timelineName) const
{
    // An empty name counts as not found, even if a timeline was left unnamed, which lets
    // ActivateTimeline go on to its fallback.
    if (timelineName.IsEmpty())
        return nullptr;
    for (const DravonCommentTimeline& timeline : m_timelines)
    {
        if (timeline.m_timeline == timelineName)
            return &timeline;
    }
    return nullptr;
}

void DravonSpeakableCommentsConfig::ResetRuntime()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::ResetRuntime");
    // Only points at the run's copy: unlike ActivateTimeline it leaves the comments and their
    // spent flags as they are.
    m_activeTimeline = &CommentsRunTimeline();
    ClearPending();
}

void DravonSpeakableCommentsConfig::ActivateTimeline()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::ActivateTimeline");
    // Set before the search: when neither the named timeline nor the fallback exists, the hooks
    // work on whatever the run's copy already holds.
    m_activeTimeline = &CommentsRunTimeline();
    ClearPending();
    const DravonCommentTimeline* source = FindTimeline(GetDravonGameDelegate().GetTimelineName());
    // If the delegate names a timeline that is not listed, "Classic" is tried; a listed one is
    // used without looking at the fallback.
    if (source == nullptr)
        source = FindTimeline(NameString(kCommentsFallbackTimeline));
    if (source == nullptr)
        return;
    // The copy that follows replaces the run's whole timeline, flags included, so comments already
    // spent return to their configured state.
    GameConsole::PrintMessage(0, kChannelGeneral, "Activating comments timeline %s",
                              source->m_timeline.c_str());
    *m_activeTimeline = *source;
}

void DravonSpeakableCommentsConfig::OnItemUse(DravonGameEntity* dweller, Entity* item)
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnItemUse");
    if (dweller == nullptr || item == nullptr || m_activeTimeline == nullptr)
        return;
    CommentsSayForItem(m_activeTimeline->m_onItemUseComments, *dweller, item->GetName());
}

void DravonSpeakableCommentsConfig::OnPeepAction(DravonGameEntity* dweller, Entity* target)
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnPeepAction");
    if (dweller == nullptr || target == nullptr || m_activeTimeline == nullptr)
        return;
    // Peeping has a list of its own, so a comment spent here does not spend one for using the same
    // entity. The name is that of the topmost entity: peeping at a part counts as peeping at the
    // whole.
    CommentsSayForItem(m_activeTimeline->m_onPeepActionComments, *dweller,
                       CommentsTopmostBelowRoot(*target).GetName());
}

// Says nothing itself: it parks the matching comment and records its event. When several match,
// each records its event but the last one stays pending: with entries 0 and 2 matching, both
// events are logged and only the text of 2 is spoken. Nothing is marked spent, so the next use
// matches again.
void DravonSpeakableCommentsConfig::OnStoryItemUse(DravonGameEntity* dweller, Entity* item)
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnStoryItemUse");
    if (dweller == nullptr || item == nullptr || m_activeTimeline == nullptr || item->GetName().IsEmpty())
        return;
    // Taken before the loop, as the item may be gone once listeners have run.
    const NameString itemName = item->GetName();
    SafePointer<DravonGameEntity> speaker(dweller);
    SafePointer<Entity> storyItem(item);
    // Index by index: a comment's event reaches the diary, whose listeners
    // run before the next comment is looked at.
    for (i32 i = 0; m_activeTimeline != nullptr && i < m_activeTimeline->m_storyItemComments.Size(); ++i)
    {
        // A copy, because listeners may change the list while this comment's event is recorded.
        const DravonStoryItemCommentEntry comment = m_activeTimeline->m_storyItemComments[i];
        DravonGameEntity* live = speaker.Get();
        if (live == nullptr)
            return;
        if (comment.m_storyItemName != itemName || !CommentsMayApply(*live, comment.m_tagOwner))
            continue;
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "DravonSpeakableCommentsConfig::OnStoryItemUse tag owner %s",
                                  comment.m_tagOwner.c_str());
        // Parked before the event is recorded, so the diary's listeners already find the comment
        // pending.
        m_pendingSpeaker = speaker;
        m_pendingItem = storyItem;
        m_pendingComment = comment;
        m_hasPendingComment = true;
        CommentsRecordEvent(comment);
    }
}

// Works in two steps: first at most one find comment, for an item the dweller now holds, then
// every matching use comment for the entity searched. A null `item` skips just the second step.
void DravonSpeakableCommentsConfig::OnItemFind(DravonGameEntity* dweller, Entity* item)
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnItemFind");
    if (dweller == nullptr || m_activeTimeline == nullptr)
        return;
    SafePointer<DravonGameEntity> speaker(dweller);
    const NameString itemName = item != nullptr ? item->GetName() : NameString();
    // Only an item entity carries an inventory to hold the items in.
    if (DravonItemEntity* holder = DravonItemEntity::From(dweller))
    {
        for (DravonOnItemFindCommentEntry& comment : m_activeTimeline->m_onItemFindComments)
        {
            // An entry without an item name never fires. The inventory is asked for each remaining
            // entry, so the first active one in list order whose item is held and whose tag fits
            // is taken.
            if (!comment.m_active || comment.m_itemName.IsEmpty() || !holder->CheckItem(comment.m_itemName) ||
                !CommentsMayApply(*dweller, comment.m_ownerTag))
                continue;
            comment.m_active = false;
            CommentsSay(*dweller, comment.m_textContainer);
            // Stricter than CommentsRecordEvent alone: an empty event id records nothing even with
            // a group, and an id without a group is logged as an error.
            if (!comment.m_eventName.IsEmpty())
            {
                if (comment.m_eventGroupName.IsEmpty())
                    GameConsole::PrintErrorMessage(kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %s",
                                                   comment.m_eventName.c_str());
                else
                    CommentsRecordEvent(comment);
            }
            // One find comment per call; a second item held gets its comment the next time.
            // Leaving here also means the list is not walked on after listeners have run.
            break;
        }
    }
    // Dweller and timeline are checked again because the event above may have removed either.
    if (item != nullptr && speaker.Get() != nullptr && m_activeTimeline != nullptr)
        CommentsSayForItem(m_activeTimeline->m_onItemUseComments, *speaker.Get(), itemName);
}

// ---- Inventory panel ----
void DravonSpeakableCommentsConfig::OnInventoryClosed(DravonGameEntity* dweller, Entity* searched)
{
    // The call log thus shows two entries for one closing: this one, then OnItemFind's.
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnInventoryClosed");
    OnItemFind(dweller, searched);
}
// ---- End of inventory panel ----

// ---- Diary hooks ----
void DravonSpeakableCommentsConfig::OnEvent(DravonGameEntity* dweller, const DravonDiaryEntry& entry)
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnEvent");
    if (dweller == nullptr)
        return;
    const NameString dwellerName = dweller->GetDwellerName();
    const char* eventGroup = entry.GetEventGroup();
    GameConsole::PrintMessage(0, kChannelGeneral, "DravonSpeakableCommentsConfig::OnEvent(%s, %s)",
                              dwellerName.c_str(), eventGroup != nullptr ? eventGroup : "");
    // The null checks come after the message, so the log shows calls that no comment could answer
    // too.
    if (m_activeTimeline == nullptr || dwellerName.IsEmpty() || eventGroup == nullptr)
        return;
    SafePointer<DravonGameEntity> speaker(dweller);
    for (i32 i = 0; m_activeTimeline != nullptr && i < m_activeTimeline->m_onEventComments.Size(); ++i)
    {
        const DravonOnEventCommentEntry comment = m_activeTimeline->m_onEventComments[i];
        DravonGameEntity* live = speaker.Get();
        if (live == nullptr)
            return;
        // Identity of interned names: a group the entry holds as a name is
        // the very text of the comment's name; a fixed type name never is.
        if (comment.m_dwellerName != dwellerName || comment.m_diaryEventGroup.IsEmpty() ||
            comment.m_diaryEventGroup.c_str() != eventGroup)
            continue;
        // A comment whose own event answers it again (directly or through
        // others) is said once: while its event is recorded it does not fire.
        if (m_firingEventComments.Find(i) >= 0)
            continue;
        // The named dweller always says it; only one wearing the owner tag
        // records its event.
        CommentsSay(*live, comment.m_textContainer);
        if (!CommentsMayApply(*live, comment.m_ownerTag))
            continue;
        // Marked by index for just as long as the event is recorded. If comment 3 records an event
        // of the very group it answers, the nested OnEvent finds 3 here and skips its text and
        // event, while comment 5 may still answer. Every add needs its removal, or the comment
        // would stay silent from then on.
        m_firingEventComments.Add(i);
        CommentsRecordEvent(comment);
        m_firingEventComments.RemoveAt(m_firingEventComments.Find(i));
    }
}

void DravonSpeakableCommentsConfig::OnTrigger(const NameString& dwellerName, const NameString& triggerName)
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnTrigger");
    if (m_activeTimeline == nullptr || dwellerName.IsEmpty() || triggerName.IsEmpty())
        return;
    GameConsole::PrintMessage(0, kChannelGeneral, "DravonSpeakableCommentsConfig::OnTrigger(%s, %s)",
                              dwellerName.c_str(), triggerName.c_str());
    for (i32 i = 0; m_activeTimeline != nullptr && i < m_activeTimeline->m_onTriggerComments.Size(); ++i)
    {
        DravonOnTriggerCommentEntry& comment = m_activeTimeline->m_onTriggerComments[i];
        // An empty dweller name in the comment accepts whoever entered; the trigger's name must
        // match in each case.
        if (!comment.m_active || comment.m_triggerName != triggerName ||
            (!comment.m_dwellerName.IsEmpty() && comment.m_dwellerName != dwellerName))
            continue;
        DravonScene* scene = GetRunningDravonScene();
        DravonGameEntity* dweller = scene != nullptr ? scene->GetDwellerByName(dwellerName) : nullptr;
        // A dweller not found in the scene, or without the tag, leaves the comment active, so a
        // later entry into the zone can still fire it.
        if (dweller == nullptr || !CommentsMayApply(*dweller, comment.m_ownerTag))
            continue;
        // Spent before its event reaches the diary's listeners.
        comment.m_active = false;
        const DravonOnTriggerCommentEntry fired = comment;
        SafePointer<DravonGameEntity> speaker(dweller);
        // The event goes first here, ahead of the text. Should a listener remove the dweller, the
        // event stands and the comment is spent, but text and tag are dropped.
        CommentsRecordEvent(fired);
        if (DravonGameEntity* live = speaker.Get())
        {
            CommentsSay(*live, fired.m_textContainer);
            if (!fired.m_tagToAdd.IsEmpty())
                live->AddTag(fired.m_tagToAdd);
        }
    }
}
// ---- End of diary hooks ----

void DravonSpeakableCommentsConfig::SpeakPendingStoryComment()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::SpeakPendingStoryComment");
    if (DravonGameEntity* speaker = m_pendingSpeaker.Get())
    {
        if (m_hasPendingComment)
            CommentsSay(*speaker, m_pendingComment.m_textContainer);
    }
    // Cleared whether or not anything was said: a comment whose speaker has gone is dropped, and a
    // second call stays silent.
    ClearPending();
}
