/*
 * Describes the animation graph's two record types to the reflection system and defines how a
 * state is copied together with its transitions.
 */
#include "scene/templates/MeshAnimationGraphState.h"

void MeshAnimationGraphStateTransition::RegisterRTTI(
    RTTIClassBuilder<MeshAnimationGraphStateTransition>& builder)
{
    using T = MeshAnimationGraphStateTransition;
    builder.Add("To state", &T::m_toState);
    builder.Add("Animation", &T::m_animation);
}

void MeshAnimationGraphState::RegisterRTTI(RTTIClassBuilder<MeshAnimationGraphState>& builder)
{
    using T = MeshAnimationGraphState;
    builder.Add("Name", &T::m_name);
    builder.Add("Transitions", &T::m_transitions);
}

MeshAnimationGraphState::MeshAnimationGraphState(const MeshAnimationGraphState& other)
    : RTTIReflected(), m_name(other.m_name)
{
    // Target indices are positions in the owning template's list, so a state copied into another
    // template needs ResolveTransitions there.
    m_transitions.Assign(other.m_transitions);
}

MeshAnimationGraphState& MeshAnimationGraphState::operator=(const MeshAnimationGraphState& other)
{
    // Keeps a self-assignment from assigning the transition list to itself.
    if (this != &other)
    {
        m_name = other.m_name;
        m_transitions.Assign(other.m_transitions);
    }
    return *this;
}
