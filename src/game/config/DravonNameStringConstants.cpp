/*
 * Holds the one global record of shared tag names and fills and empties it. Callers of
 * GetDravonNameStringConstants get a reference to that record, so they see empty names before Fill
 * and after Clear.
 */
#include "game/config/DravonNameStringConstants.h"

#include "game/config/NameProperties.h"

static const RTTIRegistration<DravonNameStringConstants> s_nameStringConstantsRegistration;

namespace
{
DravonNameStringConstants g_nameStringConstants;
} // namespace

DravonNameStringConstants& GetDravonNameStringConstants()
{
    return g_nameStringConstants;
}

void DravonNameStringConstants::RegisterRTTI(RTTIClassBuilder<DravonNameStringConstants>& builder)
{
    using C = DravonNameStringConstants;
    builder.Add("HeaterTag", &C::HeaterTag);
    builder.Add("SleepInBedTag", &C::SleepInBedTag);
    builder.Add("JustFocusedWithGamepadTag", &C::JustFocusedWithGamepadTag);
    builder.Add("UseItemTag", &C::UseItemTag);
    builder.Add("ShelterExitDoorTag", &C::ShelterExitDoorTag);
}

void DravonNameStringConstants::Fill()
{
    HeaterTag.Set("Heater");
    SleepInBedTag.Set("SleepInBed");
    JustFocusedWithGamepadTag.Set("JustFocusedWithGamepad");
    UseItemTag.Set("UseItem");
    ShelterExitDoorTag.Set("ShelterExitDoor");
}

void DravonNameStringConstants::Clear()
{
    // Walks the registered properties, not the members: a new tag needs its builder.Add above as
    // well as its line in Fill, or Clear would not reach it.
    ClearNameProperties(*GetStaticRTTIClass(), RTTIObjectAddress(this));
}
