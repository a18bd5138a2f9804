/*
 * Writes the shelter's title and body texts as zero-terminated UTF-16 arrays, one localised piece
 * after another. Build drives everything: it counts the shelter's features, picks one description
 * from the comfort configuration, then for each topic takes the first list entry that fits the
 * shelter's state and appends its text. The free helper functions append to the array they are
 * given and never terminate it, so Build adds the closing zero itself as its last step. The
 * feature counts are shared state: they must be filled before the furniture, guitar and book
 * pieces are chosen, and they stay readable until the next Build.
 */
#include "game/ui/panels/DravonUIShelterInfoText.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "localization/StringManager.h"
#include "text/FormTags.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace DravonUIShelterInfoTextParts
{
constexpr unichar kSpace = u' ';
constexpr unichar kNewLine = u'\n';

// How a piece is looked up: in a dweller's gender form, or as it stands.
struct PieceForm
{
    // While this is false the form below is ignored and the key goes through the plain string
    // lookup.
    bool gendered = false;
    u32 form = kFormNone;
};

// The answer is read straight after the send, so the dweller has to fill `info` before the event
// call returns. Without a dweller the result is the ungendered form, which callers can pass on
// without a check of their own.
PieceForm GenderOf(DravonGameEntity* dweller)
{
    if (dweller == nullptr)
        return PieceForm();
    DravonPersonalInfo info;
    dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, true);
    return PieceForm{true, info.m_isMale ? kFormMasculine : kFormFeminine};
}

// The first dweller of the scene's list that still exists; null when none.
DravonGameEntity* FirstDweller(const DravonScene& scene)
{
    for (i32 i = 0; i < scene.GetDwellerCount(); ++i)
    {
        if (DravonGameEntity* dweller = scene.GetDweller(i))
            return dweller;
    }
    return nullptr;
}

// Copies the units without their terminating zero. A zero in the middle of the array would end the
// text there for any reader that stops at the first one. `text` must not be null.
void AppendUnits(Dynarray<unichar>& out, const unichar* text)
{
    i32 length = 0;
    while (text[length] != 0)
        ++length;
    if (length > 0)
        out.Append(text, length);
}

// Plain ASCII (keys, numbers) widened unit by unit.
void AppendAscii(Dynarray<unichar>& out, const char* text)
{
    // The step through unsigned char prevents sign extension where char is signed: byte 0xE9
    // becomes 0x00E9, not 0xFFE9.
    for (const char* c = text; *c != '\0'; ++c)
        out.Add(static_cast<unichar>(static_cast<unsigned char>(*c)));
}

void AppendNumber(Dynarray<unichar>& out, i64 value)
{
    // The longest i64, -9223372036854775808, takes 20 characters plus the zero, so 24 are enough.
    char digits[24];
    std::snprintf(digits, sizeof(digits), "%lld", static_cast<long long>(value));
    AppendAscii(out, digits);
}

// `key`'s text in `form`, or the key itself when no text is found (no
// string manager, a missing key, a text set empty); then a space.
void AppendPiece(Dynarray<unichar>& out, const NameString& key, const PieceForm& form)
{
    // A null name is tolerated throughout: it skips both the lookup and the fallback, and only the
    // space is written.
    const char* name = key.c_str();
    const unichar* text = nullptr;
    if (g_stringManager != nullptr && name != nullptr && name[0] != '\0')
    {
        text = form.gendered ? g_stringManager->GetGenderedString(name, form.form, kFormNone, LanguageID(),
                                                                  nullptr, true, false)
                             : g_stringManager->GetString(name, LanguageID(), true, false);
    }
    if (text != nullptr && text[0] != 0)
        AppendUnits(out, text);
    else if (name != nullptr)
        AppendAscii(out, name);
    out.Add(kSpace);
}

// The first entry of `list` for which `matches` holds; null when none.
template <class Entry, class Matches>
const Entry* FirstMatching(const DynarraySafe<Entry>& list, Matches matches)
{
    // List order is priority: where ranges overlap, the earlier entry wins. The result points into
    // `list`, so it is valid only while that list stays unchanged.
    for (const Entry& entry : list)
    {
        if (matches(entry))
            return &entry;
    }
    return nullptr;
}

// The entry's piece, or only the space when there is no entry.
template <class Entry> void AppendEntry(Dynarray<unichar>& out, const Entry* entry, const PieceForm& form)
{
    if (entry != nullptr)
        AppendPiece(out, entry->m_text, form);
    else
        out.Add(kSpace);
}

// Both ends belong to the range, so 5 to 5 matches exactly 5, and a range with `from` above `to`
// matches nothing.
bool InRange(i32 value, i32 from, i32 to)
{
    return from <= value && value <= to;
}

// A float truncated toward zero into an i32, saturated at the ends; 0 for
// a value that is no number.
i32 Truncated(float value)
{
    // NaN has to be caught first: every comparison with it is false, so it would pass both limits
    // below and reach an integer cast that is undefined for it.
    if (std::isnan(value))
        return 0;
    // The limits are compared as double because double holds every i32 exactly, while float would
    // round 2147483647 up to 2147483648. Examples: 3.9 gives 3, -3.9 gives -3, and 3000000000
    // gives 2147483647.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(std::numeric_limits<i32>::min()))
        return std::numeric_limits<i32>::min();
    if (truncated >= static_cast<double>(std::numeric_limits<i32>::max()))
        return std::numeric_limits<i32>::max();
    return static_cast<i32>(truncated);
}

// Everyone who belongs to the shelter but is not at home now.
i32 DwellersOut()
{
    return GetDravonScavengeReturnSystem().GetScavengerCount() +
           GetDravonVisitsSystem().GetDwellersAwayCount();
}

// The timeline is tested before the head count, so the second and third stories keep their own
// descriptions however many dwellers there are. The result refers into the shared comfort
// configuration and is not a copy.
const DravonShelterTextDefinition& ChooseDefinition(const DravonScene& scene)
{
    const DravonComfortConfig& comfort = GetDravonComfortConfig();
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const NameString& story = campaign.GetGameSetup().GetTimelineName();
    if (story == NameString(DravonUIShelterInfoText::kStoryTwoTimeline))
        return comfort.m_shelterDescriptionStory2;
    if (story == NameString(DravonUIShelterInfoText::kStoryThreeTimeline))
    {
        // The third story begins in the house, the story's own shelter;
        // after the move the dwellers live in the museum.
        const bool inTheHouse =
            campaign.GetTownName().CompareNoCase(NameString(DravonGlobalState::kStory3ShelterScene)) == 0;
        return inTheHouse ? comfort.m_shelterDescriptionStory3House : comfort.m_shelterMuseumStory3;
    }
    // One dweller at home and one out scavenging make 2 and get the household description. A total
    // of 1 or 0 gets the one-person description, so an empty shelter still has a text.
    return DwellersOut() + scene.GetDwellerCount() < 2 ? comfort.m_shelterDescriptionOne
                                                       : comfort.m_shelterDescriptionMany;
}

// Gives 0 both for a feature counted as none and for a name that was never counted; a caller
// cannot tell the two apart.
i32 CountOf(const DynarraySafe<DravonUIShelterInfoText::FeatureCount>& counts, const char* name)
{
    const NameString wanted(name);
    for (const DravonUIShelterInfoText::FeatureCount& feature : counts)
    {
        if (feature.m_name.CompareNoCase(wanted) == 0)
            return feature.m_count;
    }
    return 0;
}

// One kind of item in stock is enough; the amounts are not added up.
bool HasAny(const DravonInventoryContainer& stock, const char* const* names, i32 count)
{
    for (i32 i = 0; i < count; ++i)
    {
        if (stock.GetItemCount(NameString(names[i])) > 0)
            return true;
    }
    return false;
}

// The stimulant lines: what the household wants of coffee and smokes, and
// what the stock cannot give.
void AppendStimulants(Dynarray<unichar>& out, const DravonScene& scene,
                      const DravonShelterTextDefinition& definition, const PieceForm& form)
{
    // The sums are 64-bit so that adding up many 32-bit amounts cannot overflow.
    i64 coffee = 0;
    i64 smokes = 0;
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    // The loop walks its own copy of the list, so a change to the scene's list while the events
    // are handled does not disturb it. A slot whose entity is gone reads as null and is skipped.
    scene.CopyDwellers(dwellers);
    for (const SafePointer<DravonGameEntity>& slot : dwellers)
    {
        DravonGameEntity* dweller = slot.Get();
        if (dweller == nullptr)
            continue;
        // Made anew for each dweller, so one dweller's answer cannot carry over to the next.
        DravonStimulantsInfo info;
        dweller->SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &info, true);
        // Zero and negative amounts are left out, so no dweller lowers what the others want: 3, -1
        // and 2 add up to 5.
        if (info.CoffeesPerDay > 0)
            coffee += info.CoffeesPerDay;
        if (info.CigarettesPerDay > 0)
            smokes += info.CigarettesPerDay;
    }
    // Leaves before the line breaks are written, so a household that wants neither gets no empty
    // gap in the body.
    if (coffee == 0 && smokes == 0)
        return;

    const DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    const bool haveSmokes = HasAny(stock, DravonUIShelterInfoText::kSmokeItems,
                                   static_cast<i32>(std::size(DravonUIShelterInfoText::kSmokeItems)));
    const bool haveCoffee = stock.GetItemCount(NameString(DravonUIShelterInfoText::kCoffeeItem)) > 0;
    const DravonShelterStimulantsTextDefinition& texts = definition.m_stimulantsTexts;
    const PieceForm plain;

    out.Add(kNewLine);
    out.Add(kNewLine);
    // A wanted stimulant gets either a consumption line with its daily sum or a place in the lack
    // line, never both. With 2 coffees wanted and in stock, and 3 smokes wanted but none in stock,
    // the output is the coffee text with 2, then the lack of cigarettes.
    if (smokes > 0 && haveSmokes)
    {
        // Only this text follows the description's gender form; the coffee and lack texts are
        // looked up plain.
        AppendPiece(out, texts.m_consumeCigarettes, form);
        AppendNumber(out, smokes);
        out.Add(kSpace);
        out.Add(kNewLine);
    }
    if (coffee > 0 && haveCoffee)
    {
        AppendPiece(out, texts.m_consumeCoffee, plain);
        AppendNumber(out, coffee);
        out.Add(kSpace);
        out.Add(kNewLine);
    }
    const bool lackCoffee = coffee > 0 && !haveCoffee;
    const bool lackSmokes = smokes > 0 && !haveSmokes;
    const NameString* lack = nullptr;
    // The combined case is tested first; otherwise a single-lack branch would take it and the
    // other shortage would go unmentioned.
    if (lackCoffee && lackSmokes)
        lack = &texts.m_lackOfCoffeeAndCigarettes;
    else if (lackSmokes)
        lack = &texts.m_lackOfCigarettes;
    else if (lackCoffee)
        lack = &texts.m_lackOfCoffee;
    if (lack != nullptr)
    {
        AppendPiece(out, *lack, plain);
        out.Add(kNewLine);
    }
}

// The line on the shelter's child, when it has one and the list speaks of
// its state.
void AppendChild(Dynarray<unichar>& out, const DravonScene& scene)
{
    const DravonComfortConfig& comfort = GetDravonComfortConfig();
    const DynarraySafe<DravonShelterChildTextDefinition>* list = nullptr;
    if (GetDravonGlobalState().GetGameSetup().GetTimelineName() ==
        NameString(DravonUIShelterInfoText::kStoryTwoTimeline))
    {
        list = &comfort.m_shelterDescriptionStory2.m_childTexts;
    }
    else
    {
        // Living adults are counted here, while ChooseDefinition uses the scene's whole dweller
        // count, so the two can differ. With nobody out and two dwellers at home, one of them a
        // living adult, the description is the household's but the child texts are the one-person
        // ones. A count of 0 leaves the list null and no line is written.
        const i32 dwellers = DwellersOut() + scene.GetAliveAdultDwellerCount();
        if (dwellers == 1)
            list = &comfort.m_shelterDescriptionOne.m_childTexts;
        else if (dwellers > 1)
            list = &comfort.m_shelterDescriptionMany.m_childTexts;
    }
    if (list == nullptr)
        return;
    DravonGameEntity* kidEntity = scene.GetDwellerByTag(NameString(DravonUIShelterInfoText::kKidTag));
    const DravonItemEntity* kid = DravonItemEntity::From(kidEntity);
    if (kid == nullptr)
        return;
    // Each entry names a parameter and the level it speaks of. When several of the child's
    // parameters match, the entry placed earliest decides the line.
    const DravonShelterChildTextDefinition* entry = FirstMatching(
        *list, [kid](const DravonShelterChildTextDefinition& candidate)
        { return kid->GetParameterLevelOfName(candidate.m_parameterName) == candidate.m_parameterLevel; });
    if (entry == nullptr)
        return;
    // The breaks are written only once an entry is found, so a shelter without a child line does
    // not end in blank lines.
    out.Add(kNewLine);
    out.Add(kNewLine);
    AppendPiece(out, entry->m_text, GenderOf(kidEntity));
}
} // namespace DravonUIShelterInfoTextParts

// Can be called repeatedly: the earlier texts and counts are dropped first. Pieces are appended in
// reading order, so moving a block moves its sentence in the body.
void DravonUIShelterInfoText::Build(DravonScene* scene)
{
    using namespace DravonUIShelterInfoTextParts;
    m_title.Clear();
    m_body.Clear();
    m_featureCounts.Clear();
    if (scene == nullptr)
        scene = GetRunningDravonScene();
    if (scene != nullptr)
    {
        // Has to run before the first CountOf below, which would otherwise find an empty list and
        // report 0 for everything.
        CountFeatures(*scene);
        const DravonShelterTextDefinition& definition = ChooseDefinition(*scene);
        DravonGameEntity* first = FirstDweller(*scene);
        // A mark of 0 makes the form plain for the whole description; the defence and child lines
        // choose their own form regardless.
        const PieceForm form = definition.m_singleDwellerMark != 0 ? GenderOf(first) : PieceForm();

        // The comfort value selects a band, and the band's depression loss, not the comfort
        // itself, selects both the title and the closing line. Without a band the title stays
        // empty and the closing piece is left out altogether, without even its space.
        const DravonComfortEntry* band =
            GetDravonComfortConfig().FindComfortEntry(Truncated(scene->GetShelterComfort()));
        if (band != nullptr)
        {
            const i32 loss = band->m_depressionLoss;
            AppendEntry(m_title,
                        FirstMatching(definition.m_openingTexts,
                                      [loss](const DravonShelterOpeningTextDefinition& entry) {
                                          return InRange(loss, entry.m_depressionModifierFrom,
                                                         entry.m_depressionModifierTo);
                                      }),
                        form);
        }

        // Furniture is compared by count class, not by number, so entries must hold the values
        // ShelterCountClassOf returns. Chairs and armchairs have to match in the same entry.
        const u32 chairs = ShelterCountClassOf(CountOf(m_featureCounts, "Chair"));
        const u32 armchairs = ShelterCountClassOf(CountOf(m_featureCounts, "Armchair"));
        AppendEntry(
            m_body,
            FirstMatching(definition.m_chairsTexts,
                          [chairs, armchairs](const DravonShelterChairsAndArmChairsTextDefinition& entry)
                          { return entry.m_chairsCount == chairs && entry.m_armchairsCount == armchairs; }),
            form);
        const u32 beds = ShelterCountClassOf(CountOf(m_featureCounts, "Bed"));
        AppendEntry(m_body,
                    FirstMatching(definition.m_bedsTexts, [beds](const DravonShelterBedsTextDefinition& entry)
                                  { return entry.m_bedsCount == beds; }),
                    form);
        const u32 radios = ShelterCountClassOf(CountOf(m_featureCounts, "Radio"));
        AppendEntry(m_body,
                    FirstMatching(definition.m_radioTexts,
                                  [radios](const DravonShelterRadioTextDefinition& entry)
                                  { return entry.m_radioCount == radios; }),
                    form);
        const u32 guitars = ShelterCountClassOf(CountOf(m_featureCounts, "Guitar"));
        // The character's count is 0 or 1, and passing it through the same class function lets it
        // be compared like the furniture.
        const u32 character = ShelterCountClassOf(CountOf(m_featureCounts, kStoryCharacterName));
        AppendEntry(
            m_body,
            FirstMatching(definition.m_guitarTexts,
                          [guitars, character](const DravonShelterGuitarAndIvraTextDefinition& entry)
                          { return entry.m_guitarsCount == guitars && entry.m_ivrasCount == character; }),
            form);
        // Books are matched by their real number against an inclusive range: 7 books fit an entry
        // from 5 to 10.
        const i32 books = CountOf(m_featureCounts, kBookItem);
        AppendEntry(m_body,
                    FirstMatching(definition.m_bookTexts,
                                  [books](const DravonShelterBooksTextDefinition& entry)
                                  { return InRange(books, entry.m_booksCountFrom, entry.m_booksCountTo); }),
                    form);
        if (band != nullptr)
        {
            const i32 loss = band->m_depressionLoss;
            AppendEntry(m_body,
                        FirstMatching(definition.m_closingTexts,
                                      [loss](const DravonShelterClosingTextDefinition& entry) {
                                          return InRange(loss, entry.m_depressionModifierFrom,
                                                         entry.m_depressionModifierTo);
                                      }),
                        form);
        }

        AppendStimulants(m_body, *scene, definition, form);

        // A shelter without a home entity has nothing that defends it.
        const DravonItemEntity* home = DravonItemEntity::From(scene->GetHomeEntity());
        // Truncating keeps fractions from falling between whole-number ranges: a defence of 4.9
        // counts as 4 and fits a range that ends at 4, although the next begins at 5.
        const i32 defence =
            home != nullptr ? Truncated(home->GetParameterValue(NameString(kDefenseParameter))) : 0;
        // Written whether or not a defence entry matches, unlike the breaks before the stimulant
        // and child lines.
        m_body.Add(kNewLine);
        m_body.Add(kNewLine);
        AppendEntry(m_body,
                    FirstMatching(
                        definition.m_defenceTexts, [defence](const DravonShelterDefenceTextDefinition& entry)
                        { return InRange(defence, entry.m_defenceValueFrom, entry.m_defenceValueTo); }),
                    GenderOf(first));

        AppendChild(m_body, *scene);
    }
    // Outside the scene check, so both arrays are terminated even when no scene was found. Nothing
    // may be appended after this.
    m_title.Add(0);
    m_body.Add(0);
}

// Adds to the list without clearing it. Build empties it beforehand; entries left from an earlier
// count would be found first by CountOf and hide the new ones.
void DravonUIShelterInfoText::CountFeatures(const DravonScene& scene)
{
    for (const char* tag : kFeatureTags)
    {
        // Declared inside the loop so that each tag starts from an empty list and Size() covers
        // that tag alone.
        DynarraySafe<DravonItemEntity*> items;
        scene.GetItemsWithTag(NameString(tag), items);
        m_featureCounts.Add(FeatureCount{NameString(tag), items.Size()});
    }
    const bool characterHere = scene.GetDwellerByName(NameString(kStoryCharacterName)) != nullptr;
    m_featureCounts.Add(FeatureCount{NameString(kStoryCharacterName), characterHere ? 1 : 0});
    m_featureCounts.Add(
        FeatureCount{NameString(kBookItem),
                     GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString(kBookItem))});
}

// Reports the counts of the last Build, not the shelter's present state; before any Build it gives
// 0.
i32 DravonUIShelterInfoText::GetFeatureCount(const char* name) const
{
    return name != nullptr ? DravonUIShelterInfoTextParts::CountOf(m_featureCounts, name) : 0;
}
