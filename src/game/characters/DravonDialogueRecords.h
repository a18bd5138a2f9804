#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The records of the dialogue library (DravonDialogueSystem): a dialogue is
// a named set of variants, a variant an ordered list of lines, a line the
// string key of its text and the role that speaks it. Each owns what it
// lists; arrays copy their elements by value when they grow.

// One line: the full string key of its text and its speaker's role (the
// key's last segment up to its first "_": Mother_03 is spoken by Mother).
class DravonDialogueVariantLine : public RTTIReflected<DravonDialogueVariantLine, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDialogueVariantLine";
    static void RegisterRTTI(RTTIClassBuilder<DravonDialogueVariantLine>& builder);

    NameString m_line;
    NameString m_role;
};

// One way a dialogue can go: its lines in speaking order, the roles of the
// lines with runs of equal neighbours collapsed (A, A, B, A gives A, B, A),
// and the name of the string group it was made from (empty for the variant
// made from the dialogue group's own strings). Conversations choose
// variants by that name.
class DravonDialogueVariant : public RTTIReflected<DravonDialogueVariant, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDialogueVariant";
    static void RegisterRTTI(RTTIClassBuilder<DravonDialogueVariant>& builder);

    DynarraySafe<DravonDialogueVariantLine> m_lines;
    DynarraySafe<NameString> m_roles;
    NameString m_variantName;
};

// A dialogue: its variants and its name, the path of its string group below
// "Dialogues" ("Shelter/Cheer" for a group Cheer inside a group Shelter).
class DravonDialogue : public RTTIReflected<DravonDialogue, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDialogue";
    static void RegisterRTTI(RTTIClassBuilder<DravonDialogue>& builder);

    DynarraySafe<DravonDialogueVariant> m_variants;
    NameString m_name;
};
