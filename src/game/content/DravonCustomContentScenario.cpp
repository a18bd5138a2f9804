/*
 * Registers the scenario kind, names the keys it stores beyond the base's, and copies one scenario
 * into another. The header's copy constructor runs through the assignment here, so a member left
 * out of it would be lost by both kinds of copy.
 */
#include "game/content/DravonCustomContentScenario.h"

static const RTTIRegistration<DravonCustomContentScenario> s_customContentScenarioRegistration;

void DravonCustomContentScenario::RegisterRTTI(RTTIClassBuilder<DravonCustomContentScenario>& builder)
{
    using C = DravonCustomContentScenario;
    builder.Add("WarDurationInDays", &C::m_warDurationInDays);
    builder.Add("WinterPowerEnum", &C::m_winterPowerEnum);
    builder.Add("WinterLengthEnum", &C::m_winterLengthEnum);
    builder.Add("WinterStartEnum", &C::m_winterStartEnum);
    builder.Add("Difficulty", &C::m_difficulty);
    builder.Add("DwellerIndexes", &C::m_dwellerIndexes);
    builder.Add("CustomDwellerGuids", &C::m_customDwellerGuids);
    builder.Add("LocationList", &C::m_locationList);
}

DravonCustomContentScenario& DravonCustomContentScenario::operator=(const DravonCustomContentScenario& other)
{
    if (this != &other)
    {
        // The base copies its own members; the lines after this cover just what this class adds.
        DravonCustomContentBase::operator=(other);
        m_warDurationInDays = other.m_warDurationInDays;
        m_winterPowerEnum = other.m_winterPowerEnum;
        m_winterLengthEnum = other.m_winterLengthEnum;
        m_winterStartEnum = other.m_winterStartEnum;
        m_difficulty = other.m_difficulty;
        // The self-assignment test above keeps a list from being assigned from itself.
        m_dwellerIndexes.Assign(other.m_dwellerIndexes);
        m_customDwellerGuids.Assign(other.m_customDwellerGuids);
        m_locationList.Assign(other.m_locationList);
    }
    return *this;
}
