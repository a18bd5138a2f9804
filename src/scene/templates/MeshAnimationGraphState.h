#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One edge of an animation graph: playing "Animation" on the mesh takes it
// to the state named "To state". The target index is the position of that
// state in the owning template's list (-1: none); it is derived data, set by
// MeshAnimationGraphTemplate::ResolveTransitions and never serialised.
class MeshAnimationGraphStateTransition
    : public RTTIReflected<MeshAnimationGraphStateTransition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshAnimationGraphStateTransition";
    static void RegisterRTTI(RTTIClassBuilder<MeshAnimationGraphStateTransition>& builder);

    NameString m_toState;
    NameString m_animation;
    i32 m_targetIndex = -1;
};

// One node of an animation graph: its name and the transitions leaving it,
// in definition order. States are told apart by their interned names.
class MeshAnimationGraphState : public RTTIReflected<MeshAnimationGraphState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshAnimationGraphState";
    static void RegisterRTTI(RTTIClassBuilder<MeshAnimationGraphState>& builder);

    MeshAnimationGraphState() = default;
    ~MeshAnimationGraphState() override = default;
    MeshAnimationGraphState(const MeshAnimationGraphState& other);
    MeshAnimationGraphState& operator=(const MeshAnimationGraphState& other);
    MeshAnimationGraphState(MeshAnimationGraphState&& other) noexcept = default;
    MeshAnimationGraphState& operator=(MeshAnimationGraphState&& other) noexcept = default;

    NameString m_name;
    DynarraySafe<MeshAnimationGraphStateTransition> m_transitions;
};
