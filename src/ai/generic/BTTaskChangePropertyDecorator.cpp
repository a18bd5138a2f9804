/*
 * Runs the first enabled child inside a speaker scope kept per agent. Preparation, condition
 * checks and ticks all follow one pattern: ApplySpeakers, the call into the child,
 * RestoreSpeakers. The record holds both tables the pattern needs, the agent's own and the outer
 * one saved while the scope is in force. The own table is made when the instance is prepared and
 * deleted when its data is released, so a scope must not outlive the record.
 */
#include "ai/generic/BTTaskChangePropertyDecorator.h"

#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/speakers/SpeakerTable.h"

#include <new>

static const RTTIRegistration<BTTaskChangePropertyDecorator> s_btTaskChangePropertyDecoratorRegistration;

void BTTaskChangePropertyDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskChangePropertyDecorator>& builder)
{
    builder.AddPolyPointerArrayInXML("Speakers", &BTTaskChangePropertyDecorator::m_speakers, nullptr,
                                     "BehaviourTreePropertySpeaker", 0x110000);
}

BTTaskChangePropertyDecorator::~BTTaskChangePropertyDecorator()
{
    for (BehaviourTreePropertySpeaker* speaker : m_speakers)
        delete speaker;
    m_speakers.Free();
}

void BTTaskChangePropertyDecorator::ResetSafePointers(bool recursive)
{
    BaseGenericDecorator<TreeContextNameStringArray>::ResetSafePointers(recursive);
    for (BehaviourTreePropertySpeaker* speaker : m_speakers)
    {
        if (speaker != nullptr)
            speaker->ResetSafePointers(recursive);
    }
}

i32 BTTaskChangePropertyDecorator::BindListeners()
{
    // Speakers learn their owner before the base class binds the listeners. Null entries are
    // tolerated here, as in ResetSafePointers.
    for (BehaviourTreePropertySpeaker* speaker : m_speakers)
    {
        if (speaker != nullptr)
            speaker->SetOwnerDecorator(this);
    }
    return BaseGenericDecorator<TreeContextNameStringArray>::BindListeners();
}

void BTTaskChangePropertyDecorator::CollectListenerNames(DynarraySafe<NameString>& names)
{
    for (const BehaviourTreePropertyListener* listener : GetListeners())
    {
        // Listeners with an empty name are left out. The first character is read without a null
        // test, so GetListenerName has to return a string.
        if (listener != nullptr && listener->GetListenerName()[0] != '\0')
            names.Add(NameString(listener->GetListenerName()));
    }
}

void BTTaskChangePropertyDecorator::GetListenablePropertyNames(DynarraySafe<NameString>& names)
{
    CollectChildListenerNames(names);
}

bool BTTaskChangePropertyDecorator::AddSpeaker(BehaviourTreePropertySpeaker* speaker)
{
    if (speaker == nullptr)
        return false;
    // A negative index means that the array could not take the entry. Ownership has passed by
    // then, so the speaker is deleted, and a caller must not touch the pointer after a false
    // answer.
    if (m_speakers.Add(speaker) < 0)
    {
        delete speaker;
        return false;
    }
    speaker->SetOwnerDecorator(this);
    return true;
}

void BTTaskChangePropertyDecorator::ApplySpeakersFrom(BehaviourTreeInstance& ctx, u32 base,
                                                      SpeakerValueSource source, void* user)
{
    TreeContextNameStringArray* data = GetDataRecord(ctx, base);
    if (data == nullptr)
        return;
    ::ApplySpeakers(ctx, data->ownTable, data->savedTable, m_speakers, GetListeners(), source, user);
}

void BTTaskChangePropertyDecorator::ApplySpeakers(BehaviourTreeInstance& ctx, u32 base)
{
    ApplySpeakersFrom(ctx, base, nullptr, nullptr);
}

void BTTaskChangePropertyDecorator::RestoreSpeakers(BehaviourTreeInstance& ctx, u32 base)
{
    TreeContextNameStringArray* data = GetDataRecord(ctx, base);
    if (data != nullptr)
        ::RestoreSpeakers(ctx, data->savedTable);
}

void BTTaskChangePropertyDecorator::OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base)
{
    TreeContextNameStringArray* data = GetDataRecord(ctx, base);
    // The test keeps an existing table when an instance is prepared again. The allocation does not
    // throw, so ownTable can still be null afterwards.
    if (data != nullptr && data->ownTable == nullptr)
        data->ownTable = new (std::nothrow) SpeakerTable();
}

void BTTaskChangePropertyDecorator::OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base)
{
    TreeContextNameStringArray* data = GetDataRecord(ctx, base);
    if (data == nullptr)
        return;
    // If the own table is still in force, the outer one goes back first; otherwise the context
    // would keep a pointer to the table deleted next.
    if (ctx.GetSpeakerTable() == data->ownTable)
        ctx.SetSpeakerTable(data->savedTable);
    delete data->ownTable;
    data->ownTable = nullptr;
    data->savedTable = nullptr;
}

void BTTaskChangePropertyDecorator::PrepareInstance(BehaviourTreeInstance& ctx, u32 base)
{
    // The order matters: the table must exist before it is put in force, and the enabled list is
    // built inside the scope because the speakers' values can decide which children are enabled.
    OnInstanceDataInitialised(ctx, base);
    ApplySpeakers(ctx, base);
    BuildEnabledChildList(ctx, base);
    for (BehaviourNode* child : GetChildren())
    {
        if (child != nullptr)
            child->PrepareInstance(ctx, base);
    }
    RestoreSpeakers(ctx, base);
}

i32 BTTaskChangePropertyDecorator::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    // Without an enabled child there is nothing to ask, and the scope is not opened.
    if (EnabledCount(ctx, base) == 0)
        return kBehaviourFailure;
    ApplySpeakers(ctx, base);
    // Only child 0 is consulted, even if more are enabled. The failure hook runs while the scope
    // is still in force.
    const i32 result = EnabledChildAt(ctx, base, 0)->CheckCondition(ctx, base);
    if (result == kBehaviourFailure)
        OnConditionFailed(ctx, base);
    RestoreSpeakers(ctx, base);
    return result;
}

i32 BTTaskChangePropertyDecorator::Tick(BehaviourTreeInstance& ctx, u32 base)
{
    SwallowInterruption(ctx, base);
    Record* record = GetNodeRecord(ctx, base);
    i32 result;
    if (record->state == kBehaviourStateIdle)
    {
        const i32 started = Start(ctx, base);
        // A Start that does not answer running ends the tick here, without Execute or Finish.
        if (started != kBehaviourRunning)
            return started;
        result = Execute(ctx, base);
        if (result == kBehaviourRunning)
        {
            // Execute answering running means that the child's turn has come. Failure is preset
            // for the case without an enabled child, which then goes on to Finish like any other
            // ending.
            result = kBehaviourFailure;
            if (record->enabledChildCount != 0)
            {
                ApplySpeakers(ctx, base);
                result = EnabledChildAt(ctx, base, 0)->Tick(ctx, base);
                RestoreSpeakers(ctx, base);
                if (result == kBehaviourRunning)
                {
                    // The value only marks the node as busy and is not a child index; the resumed
                    // branch ticks child 0 again.
                    record->state = 1;
                    return kBehaviourRunning;
                }
            }
        }
    }
    else
    {
        // A resumed run skips Start and Execute. The scope is opened anew because it was closed at
        // the end of the previous tick.
        ApplySpeakers(ctx, base);
        result = EnabledChildAt(ctx, base, 0)->Tick(ctx, base);
        RestoreSpeakers(ctx, base);
        if (result == kBehaviourRunning)
            return kBehaviourRunning;
    }
    record->state = kBehaviourStateIdle;
    Finish(ctx, base, false);
    return result;
}
