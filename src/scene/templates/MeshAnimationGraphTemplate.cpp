/*
 * Registers the animation graph kind with its record types and keeps the links between states up
 * to date. The states come from two sources: saved data, after which OnPostDeserialize only
 * resolves the links, and a property change, which rebuilds them from "Definition". Both paths end
 * in ResolveTransitions, which turns target names into list positions.
 */
#include "scene/templates/MeshAnimationGraphTemplate.h"

#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/MeshAnimationGraphEntity.h"

#include <new>

// The records' registrations live here: a program that reads templates links
// this file through the template kind, and its states must read with it.
static const RTTIRegistration<MeshAnimationGraphStateTransition> s_transitionRegistration;
static const RTTIRegistration<MeshAnimationGraphState> s_stateRegistration;
static const RTTIRegistration<MeshAnimationGraphTemplate> s_animationGraphTemplateRegistration;
static const TemplateTypeRegistration s_animationGraphTemplateType(ENTITY_ANIMATIONGRAPH, ENTITY_NULL,
                                                                   "MeshAnimationGraphTemplate");

void MeshAnimationGraphTemplate::RegisterRTTI(RTTIClassBuilder<MeshAnimationGraphTemplate>& builder)
{
    using T = MeshAnimationGraphTemplate;
    builder.Add("Definition", &T::m_definition, kPropertyHintMultiLine);
    builder.Add("States", &T::m_states);
}

MeshAnimationGraphTemplate::MeshAnimationGraphTemplate()
{
    SetTypeId(ENTITY_ANIMATIONGRAPH);
}

MeshAnimationGraphTemplate::~MeshAnimationGraphTemplate()
{
    // The template owns the definition text, so it is freed here.
    RTTIValueTraits<RTTIText>::Release(m_definition);
}

MeshAnimationGraphTemplate* MeshAnimationGraphTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<MeshAnimationGraphTemplate*>(entityTemplate);
}

const MeshAnimationGraphTemplate* MeshAnimationGraphTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* MeshAnimationGraphTemplate::CreateEntity()
{
    // Null when memory runs out.
    return new (std::nothrow) MeshAnimationGraphEntity();
}

void MeshAnimationGraphTemplate::OnPropertyChanged(const char* propertyName)
{
    EntityTemplate::OnPropertyChanged(propertyName);
    // Runs for any property, so an edit made directly to "States" is replaced by what "Definition"
    // yields.
    RebuildStatesFromDefinition();
}

void MeshAnimationGraphTemplate::OnPostDeserialize(u32 mode)
{
    (void)mode;
    // The states were read with the data; only their target indices, which are not saved, have to
    // be worked out.
    ResolveTransitions();
}

i32 MeshAnimationGraphTemplate::FindStateIndex(const NameString& name) const
{
    // The first match wins if two states share a name.
    for (i32 i = 0; i < m_states.Size(); ++i)
    {
        if (m_states[i].m_name == name)
            return i;
    }
    return -1;
}

void MeshAnimationGraphTemplate::ResolveTransitions()
{
    for (MeshAnimationGraphState& state : m_states)
    {
        // With states Idle and Walk at 0 and 1, a transition to Walk gets 1 and one to an unlisted
        // Run gets -1. Adding, removing or reordering states makes these indices stale until this
        // runs again.
        for (MeshAnimationGraphStateTransition& transition : state.m_transitions)
            transition.m_targetIndex = FindStateIndex(transition.m_toState);
    }
}
