#include "scene/templates/MeshTemplateAnimationItemDefinition.h"

static const RTTIRegistration<MeshTemplateAnimationItemDefinition> s_itemDefinitionRegistration;

namespace
{
// Editor hints carried in the class record.
constexpr u32 kHintTemplatePath = 0x200000;
constexpr u32 kHintBoneName = 0x8080;
constexpr u32 kHintMountValue = 0x40;
} // namespace

void MeshTemplateAnimationItemDefinition::RegisterRTTI(
    RTTIClassBuilder<MeshTemplateAnimationItemDefinition>& builder)
{
    using T = MeshTemplateAnimationItemDefinition;
    builder.Add("Name", &T::m_name);
    builder.Add("Template path", &T::m_templatePath, kHintTemplatePath, nullptr, "Templates");
    builder.Add("Bone", &T::m_bone, kHintBoneName);
    builder.Add("Mount position", &T::m_mountPosition, kHintMountValue);
    builder.Add("Mount rotation", &T::m_mountRotation, kHintMountValue);
}

// Out of line, so that the class's type information lives in this file and
// any program that can read item definitions links their registration in.
MeshTemplateAnimationItemDefinition::~MeshTemplateAnimationItemDefinition() = default;
