/*
 * Walks a mesh through the states of an animation graph, one transition animation at a time.
 * StartAnimation has the shared search fill the state queue and starts the first step; from then
 * on, each finishing callback takes the next state off the end of the queue until it is empty. The
 * current state and the queue must advance together, since every step looks up its transition from
 * the one to the other.
 */
#include "scene/MeshAnimationGraphEntity.h"

#include "core/log/GameConsole.h"
#include "scene/MeshAnimationGraphSearch.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"

static const RTTIRegistration<MeshAnimationGraphEntity> s_animationGraphEntityRegistration;

namespace
{
// Searches run on the main thread one at a time, so one search object (and
// its entry queue) serves every graph entity.
MeshAnimationGraphSearch& SharedSearch()
{
    static MeshAnimationGraphSearch s_search;
    return s_search;
}
} // namespace

void MeshAnimationGraphEntity::RegisterRTTI(RTTIClassBuilder<MeshAnimationGraphEntity>& builder)
{
    (void)builder;
}

MeshAnimationGraphEntity::~MeshAnimationGraphEntity() = default;

void MeshAnimationGraphEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    m_stateQueue.Clear();
}

void MeshAnimationGraphEntity::OnAnimationFinishing(i32 id, bool reachedEnd)
{
    (void)id;
    (void)reachedEnd;
    if (!m_stateQueue.IsEmpty() && !m_startingTransition)
        StartNextTransition();
}

void MeshAnimationGraphEntity::SetControlledMesh(MeshEntity* mesh, const char* treeNode)
{
    m_controlledMesh = mesh;
    m_treeNode.Set(treeNode);
}

MeshEntity* MeshAnimationGraphEntity::GetControlledMesh() const
{
    return m_controlledMesh.Get();
}

const MeshAnimationGraphTemplate* MeshAnimationGraphEntity::GetGraph() const
{
    return MeshAnimationGraphTemplate::Of(GetTemplate());
}

void MeshAnimationGraphEntity::PlayOnMesh(const NameString& animation, const AnimationParams* params)
{
    if (MeshEntity* mesh = m_controlledMesh.Get())
        mesh->StartAnimation(m_treeNode.c_str(), animation.c_str(), params);
}

void MeshAnimationGraphEntity::StartAnimation(const char* animation, const char* state)
{
    const NameString animationName(animation);
    const NameString target(state);
    // Whatever is left of an earlier chain is dropped by any new request, even one that then fails
    // on an unknown state.
    m_stateQueue.Clear();
    // The current state is already the one a running transition leads to, so asking for that state
    // midway counts as being there and plays the animation at once.
    if (m_currentState == target)
    {
        PlayOnMesh(animationName, nullptr);
        return;
    }
    const MeshAnimationGraphTemplate* graph = GetGraph();
    const i32 from = graph != nullptr ? graph->FindStateIndex(m_currentState) : -1;
    if (from < 0)
    {
        PlayOnMesh(animationName, nullptr);
        // The target is taken over without being looked up in the graph. If the graph does know
        // it, the next request can search from it.
        m_currentState = target;
        return;
    }
    const i32 to = graph->FindStateIndex(target);
    if (to < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Undefined animation state %s in entity %s",
                                       target.c_str(), GetName().c_str());
        return;
    }
    if (!SharedSearch().FindStateQueue(graph->GetStates(), from, to, m_stateQueue) || m_stateQueue.IsEmpty())
        return;

    GameConsole::PrintMessage(0, kChannelEngine, "Animation graph state queue:");
    // The queue runs from the target back to the next state, so it is read from its end. On the
    // way from A to C through B it holds C, B, and the log shows B, C.
    for (i32 i = m_stateQueue.Size() - 1; i >= 0; --i)
        GameConsole::PrintMessage(0, kChannelEngine, "%s", m_stateQueue[i].c_str());
    StartNextTransition();
}

void MeshAnimationGraphEntity::StartNextTransition()
{
    if (m_stateQueue.IsEmpty())
        return;
    // A copy, so the name stays valid whatever happens to the queue while the animation starts.
    const NameString next = m_stateQueue.Last();
    const MeshAnimationGraphTemplate* graph = GetGraph();
    const i32 current = graph != nullptr ? graph->FindStateIndex(m_currentState) : -1;
    const MeshAnimationGraphStateTransition* transition = nullptr;
    if (current >= 0)
    {
        // The queue holds only state names, so the transition has to be found again. If several
        // lead to the same state, the first in the list is played.
        for (const MeshAnimationGraphStateTransition& candidate : graph->GetStates()[current].m_transitions)
        {
            if (candidate.m_toState == next)
            {
                transition = &candidate;
                break;
            }
        }
    }
    if (transition == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Mesh animation graph inconsistency. Aborting animation queue");
        m_stateQueue.Clear();
        return;
    }

    // Raised before use, so the first transition animation carries id 1.
    ++m_transitionCounter;
    AnimationParams params;
    params.Id = static_cast<i32>(m_transitionCounter);
    // Registers this entity for the finishing event, which is what drives the chain on to its next
    // step.
    params.CallbackObject = static_cast<AnimationCallbackObject*>(this);
    MeshEntity* mesh = m_controlledMesh.Get();
    GameConsole::PrintMessage(0, kChannelEngine, "Starting transition animation %s for mesh %s",
                              transition->m_animation.c_str(),
                              mesh != nullptr ? mesh->GetName().c_str() : "");
    // Starting replaces the running transition animation, whose finishing
    // event arrives during the start; the queue must not advance on it.
    m_startingTransition = true;
    PlayOnMesh(transition->m_animation, &params);
    m_startingTransition = false;
    // With C, B queued while in A, this step leaves B current and C queued, so the next one looks
    // for a transition from B to C.
    m_currentState = next;
    m_stateQueue.RemoveAt(m_stateQueue.Size() - 1);
}
