#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonTagEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A named bundle of component configurations, tags and behaviour trees that
// a game entity takes on by name; "Child Of" names a parent archetype the
// entity framework applies after this one. Owned by the archetypes
// configuration; owns its component configurations.
class DravonArchetypeData : public RTTIReflected<DravonArchetypeData, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonArchetypeData";
    static void RegisterRTTI(RTTIClassBuilder<DravonArchetypeData>& builder);

    // Drops the absent elements of m_components; answers how many went.
    i32 DropAbsentComponents();

    NameString m_archetypeName;
    // Empty: no parent.
    NameString m_childOf;
    // Of any subclass, created by class name; deleted with the archetype.
    DynarrayOfPointers<DravonComponentConfig> m_components;
    DynarraySafe<DravonTagEntry> m_additionalTags;
    DynarraySafe<NameString> m_additionalBehaviourTreeNames;
};
