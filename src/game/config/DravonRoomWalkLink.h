#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One walk link of a room template: a segment between two points given as
// fractions of the room's world box per axis, turned by the walking graph
// into a link each way. Its kind is an index into the main parameters'
// walk-link kind table and is stored by the kind's name (key "Type"). The
// keys are registered with the room template's records
// (game/entities/DravonRoomWalkLinkKeys.cpp).
class DravonRoomWalkLink : public RTTIReflected<DravonRoomWalkLink, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRoomWalkLink";
    static void RegisterRTTI(RTTIClassBuilder<DravonRoomWalkLink>& builder);

    // Flag of "Mask" (an editor hint).
    static constexpr u32 kMaskFlags = 0x20000;

    // The name of the link's kind; the empty text for a kind index past the
    // table (never a look-up outside it).
    const char* GetTypeName() const;
    // Takes the first kind named exactly `name` (case-sensitive); an unknown
    // or null name keeps the current kind.
    void SetTypeName(const char* name);

    u32 GetKind() const { return m_kind; }
    void SetKind(u32 kind) { m_kind = kind; }

    Vector m_linkFrom;
    Vector m_linkTo;
    u32 m_mask = 0;
    NameString m_forwardEvaluationScript;
    NameString m_backwardEvaluationScript;
    bool m_mandatory = false;

private:
    u32 m_kind = 0;
};
