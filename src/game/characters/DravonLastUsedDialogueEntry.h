#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The variants of one dialogue a character has already played, in order of
// use, so that the next conversation of that dialogue picks a fresh one.
// A character keeps at most one entry per dialogue name; saved with its
// speech component.
class DravonLastUsedDialogueEntry : public RTTIReflected<DravonLastUsedDialogueEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLastUsedDialogueEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonLastUsedDialogueEntry>& builder);

    // "Variants", "Name".
    DynarraySafe<NameString> m_variants;
    NameString m_name;
};
