/*
 * Builders that fill a MeshTemplate with animation definitions, overlay lists and preset tree
 * nodes without a file. They write straight into the template's containers and don't update what
 * is derived from them, so tests that look presets up call ComputeAnimationIndexSpace after the
 * last addition.
 */
#pragma once
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationOverlay.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace meshanimationtest
{
// A preset with the timing values tests read back.
inline MeshTemplateAnimationPreset MakePreset(const char* name, float time = 1.0f, float speed = 0.0f)
{
    MeshTemplateAnimationPreset preset;
    preset.m_name.Set(name);
    preset.m_time = time;
    preset.m_movementSpeed = speed;
    return preset;
}

// Appends a definition named `name` with the given variants. Callers add
// definitions in the stored (sorted) order. The reference is valid until the
// next definition is added.
inline MeshTemplateAnimationDefinition& AddDefinition(MeshTemplate& meshTemplate, const char* name,
                                                      std::initializer_list<const char*> variants = {},
                                                      float time = 1.0f, float speed = 0.0f)
{
    auto& definitions = meshTemplate.GetAnimations();
    // The size before growing is the index of the new definition.
    const i32 at = definitions.Size();
    EXPECT_TRUE(definitions.SetSize(at + 1));
    MeshTemplateAnimationDefinition& definition = definitions[at];
    definition.m_defaultPreset = MakePreset(name, time, speed);
    // Variants get the same time and speed as the default preset; a test that needs them to differ
    // sets them afterwards.
    for (const char* variant : variants)
        definition.m_presets.Add(MakePreset(variant, time, speed));
    return definition;
}

// What AddOverlayList copies into a new overlay. The tag list refers to its strings' array without
// owning it, so a spec must not outlive the scope that wrote it.
struct OverlaySpec
{
    std::initializer_list<const char*> tags;
    i32 priority = 0;
    const char* animation = nullptr;
    float timeMultiplier = 0.0f;
};

// Appends an overlay list; a null spec pointer adds a null overlay entry.
inline MeshTemplateAnimationOverlayList&
AddOverlayList(MeshTemplate& meshTemplate, const char* name,
               std::initializer_list<const OverlaySpec*> overlays = {})
{
    auto* list = new MeshTemplateAnimationOverlayList();
    list->m_name.Set(name);
    for (const OverlaySpec* spec : overlays)
    {
        MeshTemplateAnimationOverlay* overlay = nullptr;
        if (spec != nullptr)
        {
            overlay = new MeshTemplateAnimationOverlay();
            for (const char* tag : spec->tags)
                overlay->m_tags.Add(NameString(tag));
            overlay->m_priority = spec->priority;
            overlay->SetAnimation(NameString(spec->animation));
            overlay->m_timeMultiplier = spec->timeMultiplier;
        }
        list->m_overlays.Add(overlay);
    }
    // The template stores the pointer, so the returned reference stays valid when more lists are
    // added, unlike the one from AddDefinition.
    meshTemplate.GetOverlayLists().Add(list);
    return *list;
}

inline DynarraySafe<NameString> Tags(std::initializer_list<const char*> names)
{
    DynarraySafe<NameString> tags;
    for (const char* name : names)
        tags.Add(NameString(name));
    return tags;
}

// Makes `parent` the name to try next when a definition has no variant called `name`.
inline void AddPresetNode(MeshTemplate& meshTemplate, const char* name, const char* parent)
{
    MeshTemplateAnimationPresetNode node;
    node.m_name.Set(name);
    node.m_parent.Set(parent);
    meshTemplate.GetPresetTree().m_nodes.Add(node);
}
} // namespace meshanimationtest
