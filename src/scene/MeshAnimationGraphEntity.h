#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/entities/Entity.h"

class AnimationParams;
class MeshEntity;
class MeshAnimationGraphTemplate;

// Drives another mesh entity's animations through the state graph of its
// template (kind ENTITY_ANIMATIONGRAPH). Asked to bring the mesh into a
// state, it finds the shortest chain of transitions from the state it
// believes the mesh is in, plays the first transition animation and, each
// time a transition animation it started begins to finish (or is stopped or
// replaced), plays the next one. The current state moves on when a
// transition starts, so it names the state the mesh is heading to.
//
// Idle while the state queue is empty; walking a chain otherwise. A change to
// the template empties the queue and keeps the current state. The mesh is
// held weakly: once it is gone, starts do nothing but the states still
// advance. Main thread only.
class MeshAnimationGraphEntity : public RTTIReflected<MeshAnimationGraphEntity, Entity>,
                                 public AnimationCallbackObject
{
public:
    static constexpr const char* kRTTIClassName = "MeshAnimationGraphEntity";
    static void RegisterRTTI(RTTIClassBuilder<MeshAnimationGraphEntity>& builder);

    MeshAnimationGraphEntity() = default;
    ~MeshAnimationGraphEntity() override;
    MeshAnimationGraphEntity(const MeshAnimationGraphEntity&) = delete;
    MeshAnimationGraphEntity& operator=(const MeshAnimationGraphEntity&) = delete;

    // The base behaviour, then the state queue is emptied.
    void OnTemplateModified(const char* propertyName) override;
    // Starts the next transition while states are queued, whichever
    // animation finished and however; except the finishing of the animation
    // that a transition being started replaces, which would skip a step.
    void OnAnimationFinishing(i32 id, bool reachedEnd) override;

    // The mesh to drive and the animation tree node its animations play on.
    void SetControlledMesh(MeshEntity* mesh, const char* treeNode = "root");
    // Brings the mesh into `state`. In that state already, or in no state of
    // the graph (then `state` becomes current), `animation` is played
    // directly. Otherwise the chain of transitions to `state` is queued and
    // walked; `animation` is not played. An unknown `state` is logged; an
    // unreachable one does nothing.
    void StartAnimation(const char* animation, const char* state);

    // Null once the mesh is gone.
    MeshEntity* GetControlledMesh() const;
    const NameString& GetTreeNode() const { return m_treeNode; }
    const NameString& GetCurrentState() const { return m_currentState; }
    // States still to reach; the last element is the next one.
    const DynarraySafe<NameString>& GetStateQueue() const { return m_stateQueue; }
    // Id of the last transition animation started (0: none yet).
    u32 GetTransitionCounter() const { return m_transitionCounter; }

private:
    const MeshAnimationGraphTemplate* GetGraph() const;
    // Plays `animation` on the controlled mesh's tree node, when the mesh is
    // alive; `params` null: the defaults.
    void PlayOnMesh(const NameString& animation, const AnimationParams* params);
    // Plays the transition from the current state to the last queued state
    // and makes that state current; an empty queue does nothing, a graph
    // without such a transition empties the queue (logged).
    void StartNextTransition();

    SafePointer<MeshEntity> m_controlledMesh;
    NameString m_treeNode;
    NameString m_currentState;
    DynarraySafe<NameString> m_stateQueue;
    u32 m_transitionCounter = 0;
    // Set while a transition animation is being started.
    bool m_startingTransition = false;
};
