#pragma once
#include "core/containers/Dynarray.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// A custom scenario as published to or received from the workshop: the
// scenario and every custom character it uses, each with its portrait bytes.
// Packages come from other players: read them only through ReadPayload,
// which refuses anything malformed.
class DravonCustomContentWorkshopScenario
    : public RTTIReflected<DravonCustomContentWorkshopScenario, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentWorkshopScenario";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentWorkshopScenario>& builder);

    static constexpr u32 kFileTag = 0xFFEFFE00u;

    DravonCustomContentWorkshopScenario() = default;
    DravonCustomContentWorkshopScenario(const DravonCustomContentWorkshopScenario& other)
        : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomContentWorkshopScenario& operator=(const DravonCustomContentWorkshopScenario& other);

    virtual u32 GetFileTag() const { return kFileTag; }
    virtual const char* GetFileExtension() const { return "dat"; }

    // The package's payload (the solid form, mode 0).
    bool WritePayload(Dynarray<u8>& payload);
    // Replaces the stored keys by those of `size` bytes of payload. A
    // malformed payload is logged and refused (false) and the record is left
    // as it was.
    bool ReadPayload(const u8* data, u32 size);
    // Every character's portrait tiles are finite numbers.
    bool HasFinitePortraitTiles() const;

    DravonCustomContentScenario m_scenario;
    DynarraySafe<DravonCustomContentWorkshopDweller> m_customDwellers;
};
