/*
 * Describes a scenario package to the reflection system, copies it, and turns it into payload
 * bytes and back. A payload is parsed into a temporary record and its characters are checked
 * there, so this record is touched only by the final assignment.
 */
#include "game/content/DravonCustomContentWorkshopScenario.h"

#include "core/log/GameConsole.h"
#include "game/config/WorkshopPayload.h"

static const RTTIRegistration<DravonCustomContentWorkshopScenario> s_workshopScenarioRegistration;

void DravonCustomContentWorkshopScenario::RegisterRTTI(
    RTTIClassBuilder<DravonCustomContentWorkshopScenario>& builder)
{
    builder.Add("Scenario", &DravonCustomContentWorkshopScenario::m_scenario);
    builder.Add("CustomDwellers", &DravonCustomContentWorkshopScenario::m_customDwellers);
}

DravonCustomContentWorkshopScenario&
DravonCustomContentWorkshopScenario::operator=(const DravonCustomContentWorkshopScenario& other)
{
    if (this != &other)
    {
        m_scenario = other.m_scenario;
        m_customDwellers.Assign(other.m_customDwellers);
    }
    return *this;
}

bool DravonCustomContentWorkshopScenario::WritePayload(Dynarray<u8>& payload)
{
    return WriteWorkshopPayload(*this, payload);
}

bool DravonCustomContentWorkshopScenario::ReadPayload(const u8* data, u32 size)
{
    DravonCustomContentWorkshopScenario read;
    if (!ReadWorkshopPayload(read, data, size) || !read.HasFinitePortraitTiles())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "Workshop: refused a scenario package of %u bytes (malformed)", size);
        return false;
    }
    *this = read;
    // The list of characters is replaced as a whole, their workshop item indexes included; nothing
    // of the old record is carried over.
    return true;
}

bool DravonCustomContentWorkshopScenario::HasFinitePortraitTiles() const
{
    // A package without custom characters passes, while a single bad portrait fails the whole
    // package.
    for (const DravonCustomContentWorkshopDweller& character : m_customDwellers)
    {
        if (!character.HasFinitePortraitTiles())
            return false;
    }
    return true;
}
