/*
 * Runs one behaviour tree for one agent. Build sizes the context, lets the root hand out the
 * record offsets, then writes and prepares the records; TickTree works on those records, so it
 * must follow a Build that succeeded. The status kept between ticks decides whether the next one
 * checks the root's condition first.
 */
#include "ai/nodes/BehaviourTreeInstance.h"

#include "ai/nodes/BehaviourNode.h"
#include "ai/speakers/SpeakerTable.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "scene/entities/Entity.h"

BehaviourTreeInstance::BehaviourTreeInstance(Entity* owner) : m_owner(owner) {}

BehaviourTreeInstance::~BehaviourTreeInstance()
{
    m_context.Free();
    delete m_speakerTable;
    m_speakerTable = nullptr;
}

Entity* BehaviourTreeInstance::GetOwner() const
{
    return m_owner.Get();
}

void BehaviourTreeInstance::SetOwner(Entity* owner)
{
    m_owner = owner;
}

bool BehaviourTreeInstance::ResizeContext(u32 size)
{
    return m_context.SetSize(static_cast<i32>(size));
}

bool BehaviourTreeInstance::Build(BehaviourNode* root)
{
    // A status other than running makes the first TickTree check the root's condition before
    // ticking it.
    m_lastStatus = kBehaviourFailure;
    m_interruptFlag = 0;
    const u32 total = root != nullptr ? root->GetTotalInstanceDataSize() : 0;
    if (!ResizeContext(total))
    {
        GameConsole::PrintErrorMessage(12, "Behaviour tree: no memory for a context of %u bytes", total);
        return false;
    }
    if (root == nullptr)
        return true;
    // Offsets are assigned before any record is written or prepared; the root's own record starts
    // at offset 0, the same offset TickTree passes.
    i32 counter = 0;
    root->AssignContextOffsets(*this, counter);
    root->InitInstanceData(*this, 0, root->GetLocalInstanceDataSize());
    root->PrepareInstance(*this, 0);
    return true;
}

i32 BehaviourTreeInstance::TickTree(BehaviourNode* root)
{
    if (root == nullptr)
        return m_lastStatus;
    ProfilerScope scope(GetProfiler(), kCounterBTTick);
    if (m_lastStatus == kBehaviourRunning)
    {
        m_lastStatus = root->Tick(*this, 0);
        return m_lastStatus;
    }
    m_lastStatus = root->CheckCondition(*this, 0);
    if (m_lastStatus == kBehaviourSuccess)
        m_lastStatus = root->Tick(*this, 0);
    return m_lastStatus;
}
