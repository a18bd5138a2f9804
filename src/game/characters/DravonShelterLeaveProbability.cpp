#include "game/characters/DravonShelterLeaveProbability.h"

#include "game/characters/DravonEmotionRecordFlags.h"

static const RTTIRegistration<DravonPsycheLeaveProbability> s_psycheLeaveProbabilityRegistration;
static const RTTIRegistration<DravonShelterLeaveProbability> s_shelterLeaveProbabilityRegistration;

void DravonPsycheLeaveProbability::RegisterRTTI(RTTIClassBuilder<DravonPsycheLeaveProbability>& builder)
{
    builder.Add("Angry points", &DravonPsycheLeaveProbability::m_angryPoints);
    builder.Add("Probability", &DravonPsycheLeaveProbability::m_probability);
}

void DravonShelterLeaveProbability::RegisterRTTI(RTTIClassBuilder<DravonShelterLeaveProbability>& builder)
{
    builder.Add("Psyche", &DravonShelterLeaveProbability::m_psyche, kEmotionKeyFieldFlags);
    builder.Add("Probabilities", &DravonShelterLeaveProbability::m_probabilities, kEmotionRecordListFlags);
}

DravonShelterLeaveProbability&
DravonShelterLeaveProbability::operator=(const DravonShelterLeaveProbability& other)
{
    if (this != &other)
    {
        m_psyche = other.m_psyche;
        m_probabilities.Assign(other.m_probabilities);
    }
    return *this;
}

float DravonShelterLeaveProbability::GetProbability(u32 angryPoints) const
{
    for (i32 i = m_probabilities.Size() - 1; i >= 0; --i)
    {
        if (m_probabilities[i].m_angryPoints <= angryPoints)
            return m_probabilities[i].m_probability;
    }
    return 0.0f;
}
