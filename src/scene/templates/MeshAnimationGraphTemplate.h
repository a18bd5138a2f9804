#pragma once
#include "core/containers/Dynarray.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/templates/MeshAnimationGraphState.h"

// The template of animation graphs (kind ENTITY_ANIMATIONGRAPH): the states
// of an animated mesh and the transition animations between them, in two
// forms. "Definition" is the text designers edit, one transition per line:
//
//     idle walk idle_to_walk
//     walk idle walk_to_idle
//
// (from-state, to-state, animation; lines without three tokens are skipped,
// tokens after the third ignored). "States" is the structured graph that
// MeshAnimationGraphEntity walks. Editing any property rebuilds "States" from
// "Definition"; loading keeps both as saved and only resolves the targets.
// Main thread, except loading, which finishes before the template is shared.
class MeshAnimationGraphTemplate : public RTTIReflected<MeshAnimationGraphTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "MeshAnimationGraphTemplate";
    static void RegisterRTTI(RTTIClassBuilder<MeshAnimationGraphTemplate>& builder);

    MeshAnimationGraphTemplate();
    ~MeshAnimationGraphTemplate() override;
    MeshAnimationGraphTemplate(const MeshAnimationGraphTemplate&) = delete;
    MeshAnimationGraphTemplate& operator=(const MeshAnimationGraphTemplate&) = delete;

    // The animation-graph template behind `entityTemplate`; null when it is
    // none.
    static MeshAnimationGraphTemplate* Of(EntityTemplate* entityTemplate);
    static const MeshAnimationGraphTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "MeshAnimationGraphTemplate"; }
    // A new MeshAnimationGraphEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "MeshAnimationGraphEntity"; }
    // The base behaviour (live entities hear of the change), then "States"
    // is rebuilt from "Definition", whichever property changed.
    void OnPropertyChanged(const char* propertyName) override;
    // Resolves the targets of the states as read.
    void OnPostDeserialize(u32 mode) override;

    // Index of the first state whose name is `name` (interned identity); -1
    // when none is.
    i32 FindStateIndex(const NameString& name) const;
    // Points every transition at the first state named by its "To state",
    // or -1.
    void ResolveTransitions();
    // Replaces "States" by the graph the definition text describes (see the
    // class comment) and resolves it. A null or empty text gives no states.
    void RebuildStatesFromDefinition();

    const DynarraySafe<MeshAnimationGraphState>& GetStates() const { return m_states; }
    i32 GetStateCount() const { return m_states.Size(); }
    // Null when there is no definition.
    const char* GetDefinition() const { return m_definition; }

private:
    // The state named `name`, appended without transitions when missing;
    // -1 when the list cannot grow.
    i32 FindOrAddState(const NameString& name);

    DynarraySafe<MeshAnimationGraphState> m_states;
    RTTIText m_definition = nullptr;
};
