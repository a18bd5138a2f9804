/*
 * Describes to the reflection system the entries from which the shelter description is built.
 * Apart from the stimulants, each type pairs a "Text" key with the condition for its use: a
 * from-to range, one or two count classes, or a named parameter with a level. ShelterCountClassOf
 * turns a real number of things into the same kind of class that the count conditions hold, so the
 * two can be compared.
 */
#include "game/shelter/DravonShelterTextElements.h"

#include "game/config/EnumeratedValueProperty.h"

// Each entry type has its own static registration, which runs during static initialisation; a new
// type needs one here as well as its RegisterRTTI.
static const RTTIRegistration<DravonShelterOpeningTextDefinition> s_shelterOpeningTextRegistration;
static const RTTIRegistration<DravonShelterClosingTextDefinition> s_shelterClosingTextRegistration;
static const RTTIRegistration<DravonShelterChairsAndArmChairsTextDefinition> s_shelterChairsTextRegistration;
static const RTTIRegistration<DravonShelterBedsTextDefinition> s_shelterBedsTextRegistration;
static const RTTIRegistration<DravonShelterRadioTextDefinition> s_shelterRadioTextRegistration;
static const RTTIRegistration<DravonShelterGuitarAndIvraTextDefinition> s_shelterGuitarTextRegistration;
static const RTTIRegistration<DravonShelterBooksTextDefinition> s_shelterBooksTextRegistration;
static const RTTIRegistration<DravonShelterDefenceTextDefinition> s_shelterDefenceTextRegistration;
static const RTTIRegistration<DravonShelterChildTextDefinition> s_shelterChildTextRegistration;
static const RTTIRegistration<DravonShelterStimulantsTextDefinition> s_shelterStimulantsTextRegistration;

namespace ShelterTextElements
{
// No numbers stand beside the names, so position alone ties a name to its value: Invalid is 0,
// Zero 1, One 2 and Many 3. New names must not shift these, and the null has to stay last because
// it ends the list.
const char* const kCountClassNames[] = {"Invalid", "Zero", "One", "Many", nullptr};

// Taking the member pointer as a parameter lets every entry type share the one name table, so
// their count conditions cannot drift apart.
template <class T> void AddCountClass(RTTIClassBuilder<T>& builder, const char* key, u32 T::*member)
{
    AddEnumeratedValue(builder, key, member, kCountClassNames);
}
} // namespace ShelterTextElements

// Zero or less gives Zero, exactly 1 gives One and the rest Many: -2 and 0 are both Zero, while 2
// and 7 are both Many. No count leads to the invalid class.
DravonShelterCountClass ShelterCountClassOf(i32 count)
{
    if (count <= 0)
        return kShelterCountZero;
    return count == 1 ? kShelterCountOne : kShelterCountMany;
}

void DravonShelterOpeningTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterOpeningTextDefinition>& builder)
{
    using D = DravonShelterOpeningTextDefinition;
    builder.Add("Text", &D::m_text);
    builder.Add("Depression modifier from", &D::m_depressionModifierFrom);
    builder.Add("Depression modifier to", &D::m_depressionModifierTo);
}

void DravonShelterClosingTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterClosingTextDefinition>& builder)
{
    using D = DravonShelterClosingTextDefinition;
    builder.Add("Text", &D::m_text);
    builder.Add("Depression modifier from", &D::m_depressionModifierFrom);
    builder.Add("Depression modifier to", &D::m_depressionModifierTo);
}

// The two classes are separate conditions, so an entry stands for a pair: one chair and three
// armchairs are One and Many, which differs from three chairs and one armchair.
void DravonShelterChairsAndArmChairsTextDefinition::RegisterRTTI(
    RTTIClassBuilder<DravonShelterChairsAndArmChairsTextDefinition>& builder)
{
    using D = DravonShelterChairsAndArmChairsTextDefinition;
    builder.Add("Text", &D::m_text);
    ShelterTextElements::AddCountClass(builder, "Chairs count", &D::m_chairsCount);
    ShelterTextElements::AddCountClass(builder, "Armchairs count", &D::m_armchairsCount);
}

void DravonShelterBedsTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterBedsTextDefinition>& builder)
{
    using D = DravonShelterBedsTextDefinition;
    builder.Add("Text", &D::m_text);
    ShelterTextElements::AddCountClass(builder, "Beds count", &D::m_bedsCount);
}

void DravonShelterRadioTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterRadioTextDefinition>& builder)
{
    using D = DravonShelterRadioTextDefinition;
    builder.Add("Text", &D::m_text);
    ShelterTextElements::AddCountClass(builder, "Radio count", &D::m_radioCount);
}

void DravonShelterGuitarAndIvraTextDefinition::RegisterRTTI(
    RTTIClassBuilder<DravonShelterGuitarAndIvraTextDefinition>& builder)
{
    using D = DravonShelterGuitarAndIvraTextDefinition;
    builder.Add("Text", &D::m_text);
    ShelterTextElements::AddCountClass(builder, "Ivras count", &D::m_ivrasCount);
    ShelterTextElements::AddCountClass(builder, "Guitars count", &D::m_guitarsCount);
}

// Books are matched by a numeric range instead of a count class, so entries can tell 2 books from
// 20, which would both be Many.
void DravonShelterBooksTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterBooksTextDefinition>& builder)
{
    using D = DravonShelterBooksTextDefinition;
    builder.Add("Text", &D::m_text);
    builder.Add("Books count from", &D::m_booksCountFrom);
    builder.Add("Books count to", &D::m_booksCountTo);
}

void DravonShelterDefenceTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterDefenceTextDefinition>& builder)
{
    using D = DravonShelterDefenceTextDefinition;
    builder.Add("Text", &D::m_text);
    builder.Add("Defence value from", &D::m_defenceValueFrom);
    builder.Add("Defence value to", &D::m_defenceValueTo);
}

// The condition names its parameter in data, so an entry can refer to another parameter without a
// new field here.
void DravonShelterChildTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterChildTextDefinition>& builder)
{
    using D = DravonShelterChildTextDefinition;
    builder.Add("Text", &D::m_text);
    builder.Add("Parameter Name", &D::m_parameterName);
    builder.Add("Parameter Level", &D::m_parameterLevel);
}

// Unlike the other entries this one has no "Text" key and no condition fields: each of the five
// keys is itself the text for one case. Lacking both coffee and cigarettes has its own text, not a
// joining of the two single ones. The last key is spelled differently from its member, and that
// spelling is what stored data is matched by.
void DravonShelterStimulantsTextDefinition::RegisterRTTI(
    RTTIClassBuilder<DravonShelterStimulantsTextDefinition>& builder)
{
    using D = DravonShelterStimulantsTextDefinition;
    builder.Add("ConsumeCoffee", &D::m_consumeCoffee);
    builder.Add("ConsumeCigarettes", &D::m_consumeCigarettes);
    builder.Add("LackOfCoffee", &D::m_lackOfCoffee);
    builder.Add("LackOfCigarettes", &D::m_lackOfCigarettes);
    builder.Add("LackOfCoffeAndCigarettes", &D::m_lackOfCoffeeAndCigarettes);
}

// DravonShelterTextDefinition::Reset relies on this to empty the stimulant texts, so a text added
// to this type must be cleared here too, or it would outlive the reset.
void DravonShelterStimulantsTextDefinition::Reset()
{
    m_consumeCoffee.Clear();
    m_consumeCigarettes.Clear();
    m_lackOfCoffee.Clear();
    m_lackOfCigarettes.Clear();
    m_lackOfCoffeeAndCigarettes.Clear();
}
