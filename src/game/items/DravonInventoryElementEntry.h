#pragma once
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// One piece of an item in a stack (DravonInventoryElement): its durability
// and whether it is in use. Stored in saved games through its class, so a
// piece of a subclass keeps its own properties.
//
// Pieces live by value in their stack's list, which moves them bytewise when
// it grows: nothing may hold a weak pointer to a piece.
class DravonInventoryElementEntry : public RTTIReflected<DravonInventoryElementEntry, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInventoryElementEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonInventoryElementEntry>& builder);

    DravonInventoryElementEntry() = default;
    explicit DravonInventoryElementEntry(float hp) : m_hp(hp) {}

    // The class's own name; a subclass answers its own.
    virtual const char* GetClassName() const { return kRTTIClassName; }

    // Whether the piece wears at all: a negative HP never changes.
    bool CanBeDamaged() const { return m_hp >= 0.0f; }

    // "HP": the piece's durability; negative for a piece that never wears.
    float m_hp = -1.0f;
    // The piece is in use (equipped). Set and cleared by the stack's equip
    // operations; not stored, so a loaded piece starts unused.
    bool m_isEquipped = false;
    // "Equipped": stored and copied with the piece; nothing reads it.
    bool m_equipped = false;
};
