#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonKeyValueNameString.h"
#include "game/content/DravonCustomContentBase.h"

// A named list of scavenge locations the player put together, in the form
// of a custom scenario's location list (location name, version). The game
// ships five of them ("Map Pack 1" to "Map Pack 5").
class DravonCustomContentLocationPack
    : public RTTIReflected<DravonCustomContentLocationPack, DravonCustomContentBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentLocationPack";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentLocationPack>& builder);

    static constexpr u32 kFileTag = 0xFEEDDEE0u;
    // Editor hint of the location list.
    static constexpr u32 kLocationListFlags = 0x100000;

    DravonCustomContentLocationPack() = default;
    DravonCustomContentLocationPack(const DravonCustomContentLocationPack& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomContentLocationPack& operator=(const DravonCustomContentLocationPack& other);

    u32 GetFileTag() const override { return kFileTag; }
    const char* GetFileExtension() const override { return "lpk"; }

    DynarraySafe<DravonKeyValueNameString> m_locationList;
};
