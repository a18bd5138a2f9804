#pragma once
#include "core/containers/Dynarray.h"
#include "game/content/DravonCustomContentDweller.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// A custom character as published to or received from the workshop: the
// character and the complete bytes of its portrait picture file, so that the
// package is self-contained. Packages come from other players: read them
// only through ReadPayload, which refuses anything malformed.
class DravonCustomContentWorkshopDweller
    : public RTTIReflected<DravonCustomContentWorkshopDweller, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentWorkshopDweller";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentWorkshopDweller>& builder);

    static constexpr u32 kFileTag = 0xDFEDFE00u;

    DravonCustomContentWorkshopDweller() = default;
    // Copies the character field by field, the portrait bytes in full and
    // the workshop item index.
    DravonCustomContentWorkshopDweller(const DravonCustomContentWorkshopDweller& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomContentWorkshopDweller& operator=(const DravonCustomContentWorkshopDweller& other);

    virtual u32 GetFileTag() const { return kFileTag; }
    virtual const char* GetFileExtension() const { return "dat"; }

    // The package's payload (the solid form, mode 0).
    bool WritePayload(Dynarray<u8>& payload);
    // Replaces the stored keys by those of `size` bytes of payload; the
    // workshop item index is kept. A malformed payload is logged and
    // refused (false) and the record is left as it was.
    bool ReadPayload(const u8* data, u32 size);
    // Both portraits' tiles are finite numbers. A package with any other
    // tile is malformed: the game turns a tile into whole tiles to show it.
    bool HasFinitePortraitTiles() const;

    DravonCustomContentDweller m_dweller;
    Dynarray<u8> m_portraitTextureBuf;
    // The workshop item the package came from, -1 when none. Not stored:
    // the custom content manager sets it and copies it to the character it
    // creates.
    i32 m_workshopItemIndex = -1;
};
