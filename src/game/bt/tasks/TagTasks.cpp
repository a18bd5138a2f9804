#include "game/bt/tasks/TagTasks.h"

#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

static const DravonTaskRegistration<BTTaskDravonEntityAddTagDecorator> s_addTagDecoratorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityAddTagInTarget> s_addTagInTargetRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityAddTagInTargetDecorator>
    s_addTagInTargetDecoratorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckTagDecorator> s_checkTagDecoratorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckEventDecorator> s_checkEventDecoratorRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckLastNightsEventDecorator>
    s_checkLastNightsEventDecoratorRegistration;

namespace TagTaskHelpers
{
constexpr u32 kTagInput = kBehaviourPropertyListenable;
constexpr u32 kTagOperationFlags = 0x80;
const char* const kTagOperationNames[] = {"Add", "Remove", "Do nothing", nullptr};

// Applies a stored tag operation to `entity`; values outside the
// enumeration, like "Do nothing", leave it alone.
void ApplyTagOperation(DravonGameEntity* entity, u32 operation, const NameString& tag)
{
    if (entity == nullptr)
        return;
    switch (static_cast<DravonTagOperation>(operation))
    {
    case DravonTagOperation::Add:
        entity->AddTag(tag);
        break;
    case DravonTagOperation::Remove:
        entity->RemoveTag(tag);
        break;
    case DravonTagOperation::DoNothing:
        break;
    }
}

// The debug pair of the tagging tasks: the tag and the agent's entity name.
void FillTagDebugInfo(BehaviourTreeInstance& ctx, const NameString& tag, char* label, u32 labelCapacity,
                      char* value, u32 valueCapacity)
{
    if (label != nullptr && labelCapacity > 0)
        std::snprintf(label, labelCapacity, "%s", tag.c_str());
    if (value != nullptr && valueCapacity > 0)
    {
        const DravonGameEntity* agent = GetTaskAgent(ctx);
        std::snprintf(value, valueCapacity, "%s", agent != nullptr ? agent->GetName().c_str() : "");
    }
}

// Whether `entry` records the event `eventID` and, when `eventSubID` is not
// empty, carries that sub-identifier. Both compare as exact texts.
bool DiaryEntryMatches(const DravonDiaryEntry& entry, const NameString& eventID, const NameString& eventSubID)
{
    const char* eventName = entry.GetEventGroup();
    if (eventID.IsEmpty() || eventName == nullptr || std::strcmp(eventName, eventID.c_str()) != 0)
        return false;
    if (eventSubID.IsEmpty())
        return true;
    // The sub-identifier may sit in a buffer the next call reuses: compared
    // at once, never kept.
    const char* subID = entry.GetEventID();
    return subID != nullptr && std::strcmp(subID, eventSubID.c_str()) == 0;
}

// The moment from which a diary gate looks: entries later than `day` at
// `time` on the game day's clock, or, with `wholeGame`, every entry.
struct DiaryGateSince
{
    bool wholeGame = false;
    u32 day = 0;
    DravonTime time;
};

// Whether the diary holds an entry matching the event since `since`,
// examined newest first. Disabled (superseded) entries are left out as the
// diary's own collection leaves them out. With `nodeNameForEmptyID` set, an
// empty event is a data error logged once for every entry examined.
bool DiaryHasEventSince(const DiaryGateSince& since, const NameString& eventID, const NameString& eventSubID,
                        const char* nodeNameForEmptyID)
{
    DynarraySafe<const DravonDiaryEntry*> entries;
    if (since.wholeGame)
    {
        // Not "later than day 0 at some hour": on the game day's clock every
        // such moment leaves some of the first day's entries before it.
        const auto& all = GetDravonDiary().GetEntries();
        for (i32 i = all.Size() - 1; i >= 0; --i)
        {
            if (all[i] != nullptr && (all[i]->m_flags & DRAVON_DIARYFLAG_DISABLED) == 0)
                entries.Add(all[i]);
        }
    }
    else
    {
        GetDravonDiary().GetEntriesSince(since.day, since.time, entries, 0, true, true);
    }
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr)
            continue;
        if (eventID.IsEmpty() && nodeNameForEmptyID != nullptr)
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "EventID can't be NULL! Error in node %s",
                                      nodeNameForEmptyID);
            continue;
        }
        if (DiaryEntryMatches(*entry, eventID, eventSubID))
            return true;
    }
    return false;
}
} // namespace TagTaskHelpers

// ---- Tagging ----

void BTTaskDravonEntityAddTagDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityAddTagDecorator>& builder)
{
    using T = BTTaskDravonEntityAddTagDecorator;
    builder.Add("Tag", &T::m_tag, TagTaskHelpers::kTagInput, "Tag postaci");
    builder.Add("OnEnter", &T::m_onEnter, TagTaskHelpers::kTagOperationFlags,
                "Co zrobic z tagiem przy wejsciu do galezi", TagTaskHelpers::kTagOperationNames);
    builder.Add("OnComplete", &T::m_onComplete, TagTaskHelpers::kTagOperationFlags,
                "Co zrobic z tagiem po zakonczeniu galezi", TagTaskHelpers::kTagOperationNames);
    builder.Add("OnInterrupt", &T::m_onInterrupt, TagTaskHelpers::kTagOperationFlags,
                "Co zrobic z tagiem, gdy drzewo zostanie zwolnione w trakcie galezi",
                TagTaskHelpers::kTagOperationNames);
}

i32 BTTaskDravonEntityAddTagDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityAddTagDecoratorData* data = TaskData(ctx, base);
    data->tag = ReadBoundName(*this, &ctx, "Tag", m_tag);
    TagTaskHelpers::ApplyTagOperation(GetTaskAgent(ctx), m_onEnter, data->tag);
    return kBehaviourRunning;
}

void BTTaskDravonEntityAddTagDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    BTTaskDravonEntityAddTagDecoratorData* data = TaskData(ctx, base);
    TagTaskHelpers::ApplyTagOperation(GetTaskAgent(ctx), interrupted ? m_onInterrupt : m_onComplete,
                                      data->tag);
    data->tag = NameString();
}

void BTTaskDravonEntityAddTagDecorator::FillDebugInfo(BehaviourTreeInstance& ctx, char* label,
                                                      u32 labelCapacity, char* value, u32 valueCapacity)
{
    TagTaskHelpers::FillTagDebugInfo(ctx, m_tag, label, labelCapacity, value, valueCapacity);
}

void BTTaskDravonEntityAddTagInTarget::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityAddTagInTarget>& builder)
{
    using T = BTTaskDravonEntityAddTagInTarget;
    builder.Add("Tag", &T::m_tag, TagTaskHelpers::kTagInput, "Tag celu");
    builder.Add("Task", &T::m_task, TagTaskHelpers::kTagOperationFlags, "Co zrobic z tagiem",
                TagTaskHelpers::kTagOperationNames);
    builder.Add("UseMeInsteadOfTarget", &T::m_useMeInsteadOfTarget, 0,
                "Dziala na samej postaci zamiast na celu");
}

i32 BTTaskDravonEntityAddTagInTarget::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Read first either way: the proposed target's variable exists from the
    // first evaluation on.
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    if (m_useMeInsteadOfTarget || target != nullptr)
        return kBehaviourSuccess;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "BTTaskDravonEntityAddTagInTarget: No attack target set");
    return kBehaviourFailure;
}

i32 BTTaskDravonEntityAddTagInTarget::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* entity = GetTaskAgentOrTarget(ctx, !m_useMeInsteadOfTarget, DravonTaskPhase::Run);
    if (entity == nullptr)
        return kBehaviourFailure;
    TagTaskHelpers::ApplyTagOperation(entity, m_task, ReadBoundName(*this, &ctx, "Tag", m_tag));
    return kBehaviourSuccess;
}

void BTTaskDravonEntityAddTagInTarget::FillDebugInfo(BehaviourTreeInstance& ctx, char* label,
                                                     u32 labelCapacity, char* value, u32 valueCapacity)
{
    TagTaskHelpers::FillTagDebugInfo(ctx, m_tag, label, labelCapacity, value, valueCapacity);
}

void BTTaskDravonEntityAddTagInTargetDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityAddTagInTargetDecorator>& builder)
{
    using T = BTTaskDravonEntityAddTagInTargetDecorator;
    builder.Add("Tag", &T::m_tag, TagTaskHelpers::kTagInput, "Tag celu na czas galezi");
}

i32 BTTaskDravonEntityAddTagInTargetDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    if (target == nullptr)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                  "BTTaskDravonEntityAddTagInTargetDecorator: No attack target set");
        return kBehaviourFailure;
    }
    BTTaskDravonEntityAddTagInTargetDecoratorData* data = TaskData(ctx, base);
    data->tag = ReadBoundName(*this, &ctx, "Tag", m_tag);
    target->AddTag(data->tag);
    return kBehaviourRunning;
}

void BTTaskDravonEntityAddTagInTargetDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)interrupted;
    BTTaskDravonEntityAddTagInTargetDecoratorData* data = TaskData(ctx, base);
    // The target as it stands now, not as it stood at the start.
    if (DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run))
        target->RemoveTag(data->tag);
    else
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                  "BTTaskDravonEntityAddTagInTargetDecorator: No attack target set");
    data->tag = NameString();
}

void BTTaskDravonEntityAddTagInTargetDecorator::FillDebugInfo(BehaviourTreeInstance& ctx, char* label,
                                                              u32 labelCapacity, char* value,
                                                              u32 valueCapacity)
{
    TagTaskHelpers::FillTagDebugInfo(ctx, m_tag, label, labelCapacity, value, valueCapacity);
}

// ---- Tag gate ----

void BTTaskDravonEntityCheckTagDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckTagDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckTagDecorator;
    builder.Add("Tag", &T::m_tag, TagTaskHelpers::kTagInput, "Szukany tag");
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0, "Sprawdza cel zamiast postaci");
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy tagu nie ma");
}

i32 BTTaskDravonEntityCheckTagDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameEntity* entity =
        GetTaskAgentOrTarget(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition);
    if (entity == nullptr)
    {
        // Without an agent there is nothing to test either; only the missing
        // target is a tree's mistake worth a line.
        if (m_checkTargetInsteadOfMe)
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "BTTaskDravonEntityCheckTagDecorator: No attack target set");
        return kBehaviourFailure;
    }
    const bool has = entity->HasTagName(ReadBoundName(*this, &ctx, "Tag", m_tag));
    return DravonGateResult(has, m_invertCondition);
}

// ---- Diary gates ----

void BTTaskDravonEntityCheckEventDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckEventDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckEventDecorator;
    builder.Add("EventID", &T::m_eventID, 0, "Rodzaj zdarzenia w dzienniku");
    builder.Add("EventSubID", &T::m_eventSubID, 0, "Podrodzaj zdarzenia (puste: dowolny)");
    builder.Add("PrevDays", &T::m_prevDays, 0, "Ile dni wstecz (0: dzisiaj po polnocy, -1: cala gra)");
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy zdarzenia nie ma");
}

i32 BTTaskDravonEntityCheckEventDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // From midnight (0:00, which on the game day's clock ends the day) of
    // the day "PrevDays" days back, at the earliest day 0; a negative count
    // looks at the whole game.
    TagTaskHelpers::DiaryGateSince since;
    since.wholeGame = m_prevDays < 0;
    if (!since.wholeGame)
    {
        const u32 today = GetDravonCurrentDateTime().m_dayOfWar;
        const u32 back = static_cast<u32>(m_prevDays);
        since.day = today > back ? today - back : 0;
        since.time = DravonTime(0, 0);
    }
    const bool found = TagTaskHelpers::DiaryHasEventSince(since, m_eventID, m_eventSubID, nullptr);
    return DravonGateResult(found, m_invertCondition);
}

void BTTaskDravonEntityCheckLastNightsEventDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckLastNightsEventDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckLastNightsEventDecorator;
    builder.Add("EventID", &T::m_eventID, 0, "Rodzaj zdarzenia w dzienniku");
    builder.Add("EventSubID", &T::m_eventSubID, 0, "Podrodzaj zdarzenia (puste: dowolny)");
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy zdarzenia nie ma");
}

i32 BTTaskDravonEntityCheckLastNightsEventDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // Since the end of yesterday's day (on the first day, of day 0's).
    const u32 today = GetDravonCurrentDateTime().m_dayOfWar;
    TagTaskHelpers::DiaryGateSince since;
    since.day = today > 0 ? today - 1 : 0;
    since.time = DravonTime(std::min<u32>(GetDravonMainParams().m_dayEndHour, 24), 0);
    const bool found = TagTaskHelpers::DiaryHasEventSince(since, m_eventID, m_eventSubID, GetName());
    return DravonGateResult(found, m_invertCondition);
}
