#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The records a shelter description is written in: each holds one string
// key ("Text") and the condition under which the shelter panel uses it. The
// panel takes the first entry of each list whose condition holds; ranges are
// inclusive at both ends. Plain records held by value in the lists of
// DravonShelterTextDefinition.

// How many of a kind of thing (chairs, beds, radios, guitars, or whether a
// named character is present) an entry asks for. Stored in files by the
// value names "Invalid", "Zero", "One", "Many". An entry left at Invalid
// never matches, so a freshly added entry shows nothing until it is set.
enum DravonShelterCountClass : u32
{
    kShelterCountInvalid = 0,
    kShelterCountZero = 1,
    kShelterCountOne = 2,
    kShelterCountMany = 3,
};

// The count class of `count` things: Zero for none (or a negative count),
// One for exactly one, Many for more. Never Invalid.
DravonShelterCountClass ShelterCountClassOf(i32 count);

// The opening sentence, chosen by the DepressionLoss of the comfort band the
// shelter's comfort lies in.
class DravonShelterOpeningTextDefinition
    : public RTTIReflected<DravonShelterOpeningTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterOpeningTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterOpeningTextDefinition>& builder);

    NameString m_text;
    i32 m_depressionModifierFrom = 0;
    i32 m_depressionModifierTo = 0;
};

// The closing sentence, chosen as the opening one is.
class DravonShelterClosingTextDefinition
    : public RTTIReflected<DravonShelterClosingTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterClosingTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterClosingTextDefinition>& builder);

    NameString m_text;
    i32 m_depressionModifierFrom = 0;
    i32 m_depressionModifierTo = 0;
};

// A sentence on the shelter's chairs and armchairs; both classes must match.
class DravonShelterChairsAndArmChairsTextDefinition
    : public RTTIReflected<DravonShelterChairsAndArmChairsTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterChairsAndArmChairsTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterChairsAndArmChairsTextDefinition>& builder);

    NameString m_text;
    u32 m_chairsCount = kShelterCountInvalid;
    u32 m_armchairsCount = kShelterCountInvalid;
};

// A sentence on the shelter's beds.
class DravonShelterBedsTextDefinition : public RTTIReflected<DravonShelterBedsTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterBedsTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterBedsTextDefinition>& builder);

    NameString m_text;
    u32 m_bedsCount = kShelterCountInvalid;
};

// A sentence on the shelter's radios.
class DravonShelterRadioTextDefinition
    : public RTTIReflected<DravonShelterRadioTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterRadioTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterRadioTextDefinition>& builder);

    NameString m_text;
    u32 m_radioCount = kShelterCountInvalid;
};

// A sentence on the guitars and on whether Ivra lives in the shelter (One
// when a dweller bears her name, else Zero); both classes must match.
class DravonShelterGuitarAndIvraTextDefinition
    : public RTTIReflected<DravonShelterGuitarAndIvraTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterGuitarAndIvraTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterGuitarAndIvraTextDefinition>& builder);

    NameString m_text;
    u32 m_ivrasCount = kShelterCountInvalid;
    u32 m_guitarsCount = kShelterCountInvalid;
};

// A sentence chosen by how many books the shelter's stock holds.
class DravonShelterBooksTextDefinition
    : public RTTIReflected<DravonShelterBooksTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterBooksTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterBooksTextDefinition>& builder);

    NameString m_text;
    i32 m_booksCountFrom = 0;
    i32 m_booksCountTo = 0;
};

// A sentence chosen by the home's "Defense" value, truncated.
class DravonShelterDefenceTextDefinition
    : public RTTIReflected<DravonShelterDefenceTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterDefenceTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterDefenceTextDefinition>& builder);

    NameString m_text;
    i32 m_defenceValueFrom = 0;
    i32 m_defenceValueTo = 0;
};

// A sentence on the shelter's child, chosen by the child's level of the
// parameter it names.
class DravonShelterChildTextDefinition
    : public RTTIReflected<DravonShelterChildTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterChildTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterChildTextDefinition>& builder);

    NameString m_text;
    NameString m_parameterName;
    i32 m_parameterLevel = 0;
};

// The five sentences on coffee and tobacco: what was consumed (followed by
// the number) and what is missing.
class DravonShelterStimulantsTextDefinition
    : public RTTIReflected<DravonShelterStimulantsTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterStimulantsTextDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterStimulantsTextDefinition>& builder);

    // Empties the five keys.
    void Reset();

    NameString m_consumeCoffee;
    NameString m_consumeCigarettes;
    NameString m_lackOfCoffee;
    NameString m_lackOfCigarettes;
    NameString m_lackOfCoffeeAndCigarettes;
};
