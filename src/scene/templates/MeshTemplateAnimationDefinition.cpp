#include "scene/templates/MeshTemplateAnimationDefinition.h"

#include "core/log/GameConsole.h"

static const RTTIRegistration<MeshTemplateAnimationPresetNode> s_presetNodeRegistration;
static const RTTIRegistration<MeshTemplateAnimationPresetTree> s_presetTreeRegistration;
static const RTTIRegistration<MeshTemplateAnimationDefinition> s_definitionRegistration;

void MeshTemplateAnimationPresetNode::RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationPresetNode>& builder)
{
    builder.Add("Name", &MeshTemplateAnimationPresetNode::m_name);
    builder.Add("Parent", &MeshTemplateAnimationPresetNode::m_parent);
}

void MeshTemplateAnimationPresetTree::RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationPresetTree>& builder)
{
    builder.Add("Preset nodes", &MeshTemplateAnimationPresetTree::m_nodes);
}

void MeshTemplateAnimationDefinition::RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationDefinition>& builder)
{
    builder.Add("Default preset", &MeshTemplateAnimationDefinition::m_defaultPreset);
    builder.Add("Presets", &MeshTemplateAnimationDefinition::m_presets);
}

const MeshTemplateAnimationPresetNode* MeshTemplateAnimationPresetTree::FindNode(const NameString& name) const
{
    for (const MeshTemplateAnimationPresetNode& node : m_nodes)
    {
        if (node.m_name == name)
            return &node;
    }
    return nullptr;
}

const MeshTemplateAnimationPreset* MeshTemplateAnimationDefinition::GetPresetAtOffset(i32 offset) const
{
    if (offset == 0)
        return &m_defaultPreset;
    if (offset < 0 || offset > m_presets.Size())
        return nullptr;
    return &m_presets[offset - 1];
}

const MeshTemplateAnimationPreset&
MeshTemplateAnimationDefinition::FindPreset(const NameString& presetName) const
{
    const NameString* wanted = &presetName;
    // An acyclic tree of n nodes is left after at most n steps, as every step
    // reaches a node not visited before: one step more proves a loop.
    const i32 stepLimit = m_presetTree != nullptr ? m_presetTree->m_nodes.Size() : 0;
    for (i32 steps = 0;; ++steps)
    {
        for (const MeshTemplateAnimationPreset& preset : m_presets)
        {
            if (preset.m_name == *wanted)
                return preset;
        }
        const MeshTemplateAnimationPresetNode* node =
            m_presetTree != nullptr ? m_presetTree->FindNode(*wanted) : nullptr;
        if (node == nullptr)
            return m_defaultPreset;
        if (steps == stepLimit)
        {
            if (!m_presetTree->m_loopReported)
            {
                m_presetTree->m_loopReported = true;
                GameConsole::PrintWarningMessage(
                    kChannelEngine,
                    "Preset tree loops at preset %s (animation %s); the default preset is used",
                    presetName.c_str(), GetName().c_str());
            }
            return m_defaultPreset;
        }
        wanted = &node->m_parent;
    }
}
