#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// From "Angry points" on, an angry character leaves the shelter with
// "Probability".
class DravonPsycheLeaveProbability : public RTTIReflected<DravonPsycheLeaveProbability, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPsycheLeaveProbability";
    static void RegisterRTTI(RTTIClassBuilder<DravonPsycheLeaveProbability>& builder);

    u32 m_angryPoints = 0;
    float m_probability = 0.0f;
};

// The leave probabilities of one psyche, rows in ascending order of angry
// points, the first at 0.
class DravonShelterLeaveProbability : public RTTIReflected<DravonShelterLeaveProbability, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterLeaveProbability";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterLeaveProbability>& builder);

    DravonShelterLeaveProbability() = default;
    DravonShelterLeaveProbability(const DravonShelterLeaveProbability& other) { *this = other; }
    DravonShelterLeaveProbability& operator=(const DravonShelterLeaveProbability& other);

    // The Probability of the last row whose "Angry points" are not above
    // `angryPoints`; 0 when no row is (or there are none).
    float GetProbability(u32 angryPoints) const;

    NameString m_psyche;
    DynarraySafe<DravonPsycheLeaveProbability> m_probabilities;
};
