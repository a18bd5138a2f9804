#pragma once
#include "core/containers/Dynarray.h"
#include "game/content/DravonCustomContentBase.h"

// A custom scenario the player made: the war's length and the custom
// characters it uses, by their identities. So far it holds what the workshop
// package carries and what its characters are found by; the winter,
// difficulty, built-in characters and locations come with the custom
// content's own work.
class DravonCustomContentScenario : public RTTIReflected<DravonCustomContentScenario, DravonCustomContentBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentScenario";
    // The base is abstract; each kind is made by name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentScenario>& builder);

    static constexpr u32 kFileTag = 0xBEEFDEE1u;

    DravonCustomContentScenario() = default;
    DravonCustomContentScenario(const DravonCustomContentScenario& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomContentScenario& operator=(const DravonCustomContentScenario& other);

    u32 GetFileTag() const override { return kFileTag; }
    const char* GetFileExtension() const override { return "scn"; }

    u32 m_warDurationInDays = 0;
    DynarraySafe<SimpleGUID> m_customDwellerGuids;
};
