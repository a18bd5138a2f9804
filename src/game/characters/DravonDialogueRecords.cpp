/*
 * Binds the members of the three dialogue records to property names, so that reflection can reach
 * a dialogue, its variants and their lines.
 */
#include "game/characters/DravonDialogueRecords.h"

static const RTTIRegistration<DravonDialogueVariantLine> s_dialogueVariantLineRegistration;
static const RTTIRegistration<DravonDialogueVariant> s_dialogueVariantRegistration;
static const RTTIRegistration<DravonDialogue> s_dialogueRegistration;

void DravonDialogueVariantLine::RegisterRTTI(RTTIClassBuilder<DravonDialogueVariantLine>& builder)
{
    // The quoted name is independent of the C++ identifier: renaming the member leaves the
    // registered property as it is, while editing the string changes it.
    builder.Add("Line", &DravonDialogueVariantLine::m_line);
    builder.Add("Role", &DravonDialogueVariantLine::m_role);
}

void DravonDialogueVariant::RegisterRTTI(RTTIClassBuilder<DravonDialogueVariant>& builder)
{
    builder.Add("Lines", &DravonDialogueVariant::m_lines);
    builder.Add("Roles", &DravonDialogueVariant::m_roles);
    builder.Add("VariantName", &DravonDialogueVariant::m_variantName);
}

void DravonDialogue::RegisterRTTI(RTTIClassBuilder<DravonDialogue>& builder)
{
    builder.Add("Variants", &DravonDialogue::m_variants);
    builder.Add("Name", &DravonDialogue::m_name);
}
