#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The tag names that several game systems share (the heater, sleeping in a
// bed, gamepad focus, using an item, the shelter's exit door). One global
// record, never read from a file: empty until the game delegate's start
// fills it (Fill), emptied again when the delegate releases the game's data
// (Clear). Main thread only.
class DravonNameStringConstants : public RTTIReflected<DravonNameStringConstants, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNameStringConstants";
    static void RegisterRTTI(RTTIClassBuilder<DravonNameStringConstants>& builder);

    // Sets the five tags to "Heater", "SleepInBed", "JustFocusedWithGamepad",
    // "UseItem" and "ShelterExitDoor".
    void Fill();
    // Empties every name property of the record.
    void Clear();

    NameString HeaterTag;
    NameString SleepInBedTag;
    NameString JustFocusedWithGamepadTag;
    NameString UseItemTag;
    NameString ShelterExitDoorTag;
};

// The program's tag names.
DravonNameStringConstants& GetDravonNameStringConstants();
