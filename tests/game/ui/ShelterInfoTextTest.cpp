// The shelter's written description on a real scene: item entities with
// feature tags, dwellers with real personalities and stimulant habits, a
// home with a defence, a child, the campaign's stock and scavengers, and a
// real string manager; then the sample's own description texts.
#include "game/ScratchStringManager.h"
#include "game/characters/DravonPersonalityComponent.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/ScratchCommonMount.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonUIShelterInfoText.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shelterinfotexttest
{
// Shorthand for the many keys, item names and tags below that the game's calls take as a
// NameString.
NameString N(const char* text)
{
    return NameString(text);
}

// Checks the terminator as well as converting: the text must end in a zero, which is left out of
// the result. A code unit of 128 or more becomes '?', so a stray wide character shows up as a
// mismatch. A missing terminator fails the test without stopping it, and the caller gets an empty
// string.
std::string Narrow(const Dynarray<char16_t>& text)
{
    // The emptiness test has to come first, since an empty text would otherwise be read at index
    // -1.
    if (text.IsEmpty() || text[text.Size() - 1] != 0)
    {
        ADD_FAILURE() << "no terminating zero";
        return std::string();
    }
    std::string narrow;
    // Stops one short of the size, so the terminator is not copied: "low " is held in five units
    // and gives back four.
    for (i32 i = 0; i + 1 < text.Size(); ++i)
        narrow.push_back(text[i] < 128 ? static_cast<char>(text[i]) : '?');
    return narrow;
}

// Turns each byte into one code unit. That is exact for ASCII; a character stored in several bytes
// would come out as several units.
std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Adds one entry, sets its text key and returns it, so that the caller can fill in the conditions.
// Use the reference before appending to the same list again, as growing an array may move its
// entries.
template <class Entry> Entry& Append(DynarraySafe<Entry>& list, const char* key)
{
    Entry& entry = list[list.Grow(1, true)];
    entry.m_text = N(key);
    return entry;
}

// A description whose every list speaks in short words, so that a whole
// text can be read at a glance. Its opening text for a low mood is
// `opening`, which tells the variants apart.
void FillDescription(DravonShelterTextDefinition& d, const char* opening)
{
    // The range is matched against the depression loss of the comfort band in force. The fixture's
    // bands give 1 or 4, so 1 picks this entry and 4 picks the one for 2 to 9.
    auto& low = Append(d.m_openingTexts, opening);
    low.m_depressionModifierFrom = 0;
    low.m_depressionModifierTo = 1;
    auto& high = Append(d.m_openingTexts, "T/Open/High");
    high.m_depressionModifierFrom = 2;
    high.m_depressionModifierTo = 9;

    // Both counts of an entry must fit together. One chair beside one armchair matches none of the
    // three pairs below, so that shelter gets no chairs text.
    auto chairs = [&d](const char* key, u32 chairCount, u32 armchairCount)
    {
        auto& entry = Append(d.m_chairsTexts, key);
        entry.m_chairsCount = chairCount;
        entry.m_armchairsCount = armchairCount;
    };
    // Chairs, beds, radios and guitars are matched by the classes zero, one and many, not by exact
    // numbers: two chairs already count as many, and so do three beds.
    chairs("T/Chairs/None", kShelterCountZero, kShelterCountZero);
    chairs("T/Chairs/One", kShelterCountOne, kShelterCountZero);
    chairs("T/Chairs/ManyArm", kShelterCountMany, kShelterCountOne);
    // No entry for one bed: that piece writes only its space.
    Append(d.m_bedsTexts, "T/Beds/None").m_bedsCount = kShelterCountZero;
    Append(d.m_bedsTexts, "T/Beds/Many").m_bedsCount = kShelterCountMany;
    Append(d.m_radioTexts, "T/Radio/None").m_radioCount = kShelterCountZero;
    Append(d.m_radioTexts, "T/Radio/One").m_radioCount = kShelterCountOne;
    // An entry needs both the dweller Ivra and a guitar. A guitar in a shelter without her fits
    // neither entry, and the piece is left as a bare space.
    auto guitar = [&d](const char* key, u32 ivras, u32 guitars)
    {
        auto& entry = Append(d.m_guitarTexts, key);
        entry.m_ivrasCount = ivras;
        entry.m_guitarsCount = guitars;
    };
    guitar("T/Guitar/None", kShelterCountZero, kShelterCountZero);
    guitar("T/Guitar/Ivra", kShelterCountOne, kShelterCountOne);
    // Unlike furniture, books are matched by their real number, with both ends included: 2 falls
    // in 1 to 3, and 4 is the first to reach the "Many" entry.
    auto books = [&d](const char* key, i32 from, i32 to)
    {
        auto& entry = Append(d.m_bookTexts, key);
        entry.m_booksCountFrom = from;
        entry.m_booksCountTo = to;
    };
    books("T/Books/None", 0, 0);
    // A key without a text in any language.
    books("T/Books/Untranslated", 1, 3);
    books("T/Books/Many", 4, 100);
    // The closing texts use the same two ranges as the opening ones, so one comfort value moves
    // the title and the end of the first paragraph together.
    auto& endure = Append(d.m_closingTexts, "T/Close/Low");
    endure.m_depressionModifierFrom = 0;
    endure.m_depressionModifierTo = 1;
    auto& rest = Append(d.m_closingTexts, "T/Close/High");
    rest.m_depressionModifierFrom = 2;
    rest.m_depressionModifierTo = 9;
    // The bounds are whole numbers and the home's defence is cut to one before matching: 9.99
    // becomes 9 and is still "Open", while 10.0 is "Barred".
    auto defence = [&d](const char* key, i32 from, i32 to)
    {
        auto& entry = Append(d.m_defenceTexts, key);
        entry.m_defenceValueFrom = from;
        entry.m_defenceValueTo = to;
    };
    defence("T/Def/Open", -1000, 9);
    defence("T/Def/Barred", 10, 1000);
    // Stimulants have one key for each situation instead of a list with conditions; which one is
    // used depends on the household's wants and on the stock.
    DravonShelterStimulantsTextDefinition& s = d.m_stimulantsTexts;
    s.m_consumeCoffee = N("T/Stim/Coffee");
    s.m_consumeCigarettes = N("T/Stim/Smokes");
    s.m_lackOfCoffee = N("T/Stim/NoCoffee");
    s.m_lackOfCigarettes = N("T/Stim/NoSmokes");
    s.m_lackOfCoffeeAndCigarettes = N("T/Stim/NoBoth");
    // The level must match exactly. With entries for 0 and 2 only, a kid at level 1 has no line,
    // which one of the child cases relies on.
    auto child = [&d](const char* key, i32 level)
    {
        auto& entry = Append(d.m_childTexts, key);
        entry.m_parameterName = N("Hungry");
        entry.m_parameterLevel = level;
    };
    child("T/Child/Fed", 0);
    child("T/Child/Starving", 2);
}

// The English texts of the keys above. Texts that change with a gender
// show which form was looked up; a raw one (looked up as it stands) keeps
// its tags.
const std::map<std::string, std::string> kTexts = {
    {"T/Open/Low", "low"},
    {"T/Open/High", "{ms|his}{fs|her} home"},
    {"T/One", "alone"},
    {"T/Story2", "station"},
    {"T/House", "house"},
    {"T/Museum", "museum"},
    {"T/Chairs/None", "floor"},
    {"T/Chairs/One", "chair"},
    {"T/Chairs/ManyArm", "chairs+armchair"},
    {"T/Beds/None", "rags"},
    {"T/Beds/Many", "beds"},
    {"T/Radio/None", "silent"},
    {"T/Radio/One", "radio"},
    {"T/Guitar/None", "quiet"},
    {"T/Guitar/Ivra", "ivra-plays"},
    {"T/Books/None", "nothing-to-read"},
    {"T/Books/Many", "library"},
    {"T/Close/Low", "endure"},
    {"T/Close/High", "rest"},
    {"T/Def/Open", "{ms|his}{fs|her} door open"},
    {"T/Def/Barred", "barred"},
    {"T/Stim/Coffee", "coffee:"},
    {"T/Stim/Smokes", "{ms|he}{fs|she} smoked:"},
    {"T/Stim/NoCoffee", "no-coffee"},
    {"T/Stim/NoSmokes", "no-smokes"},
    {"T/Stim/NoBoth", "no-coffee-no-smokes"},
    {"T/Child/Fed", "fed"},
    {"T/Child/Starving", "{ms|he}{fs|she} starves"},
};

// Plain data for one dweller, filled in by position in the tables. A daily want of -1 or of 0 adds
// nothing to the household's demand. The hunger level is set on adults too, but only a kid's is
// described.
struct Person
{
    const char* name;
    bool female = false;
    i32 coffee = -1;
    i32 smokes = -1;
    bool kid = false;
    i32 hungryLevel = 0;
};

// Rebuilds the global state the description reads: strings, item and comfort configurations,
// inventory, scavengers and a running scene. The table tests call TearDown and SetUp again for
// each row, so the pair must stay repeatable within one fixture object; whatever SetUp changes
// globally, TearDown has to undo.
class ShelterInfoText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Text built without a scene falls back to the running one, so a scene left over from
        // another test must go before a new one is made.
        DravonScene::DestroyRunning();
        ASSERT_TRUE(m_strings.IsMounted());
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        // A reference into the global parameters: the assignment below changes them for the whole
        // process, which is why the old value is kept for TearDown. Dweller names are then looked
        // up under "Names/", where AddPerson registers them.
        NameString& directory = GetDravonMainParams().m_characterLocalizedNamesDirectory;
        m_savedNamesDirectory = directory;
        directory = N("Names");
        for (const auto& [key, text] : kTexts)
            m_strings.SetEnglish(key.c_str(), Wide(text).c_str());

        GetDravonItemConfig().Reset();
        // The items that the tests put in stock. Cigarette, Joint and QualityJoint are separate
        // items, yet any of them counts as something to smoke.
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        for (const char* name : {"Book", "Coffee", "Cigarette", "Joint", "QualityJoint"})
            entries[entries.Grow(1, true)].m_name = N(name);
        GetDravonGlobalState().Clear();
        GetDravonScavengeReturnSystem().Clear();

        DravonComfortConfig& comfort = GetDravonComfortConfig();
        comfort.Reset();
        // The bands are in whole numbers and comfort is truncated before matching, so nothing
        // falls between 4 and 5: 5.9 becomes 5 and gives a loss of 4. A comfort of -200 lies in
        // neither band, and then no opening or closing text is written.
        comfort.m_comfortEntries.Add(Band(-100, 4, 1));
        comfort.m_comfortEntries.Add(Band(5, 100, 4));
        // The five descriptions share all their other entries and differ in the opening key for a
        // low mood. With no comfort added, the title alone therefore tells which description was
        // chosen.
        FillDescription(comfort.m_shelterDescriptionOne, "T/One");
        FillDescription(comfort.m_shelterDescriptionMany, "T/Open/Low");
        FillDescription(comfort.m_shelterDescriptionStory2, "T/Story2");
        FillDescription(comfort.m_shelterDescriptionStory3House, "T/House");
        FillDescription(comfort.m_shelterMuseumStory3, "T/Museum");
        // The lone parent's child line tells itself apart.
        comfort.m_shelterDescriptionOne.m_childTexts[0].m_text = N("T/One");

        m_scene = std::make_unique<DravonScene>();
    }

    // The scene goes first, while the entity manager, the template and the component
    // configurations its entities depend on still exist. The global stores follow, and the names
    // directory gets its saved value back.
    void TearDown() override
    {
        m_scene.reset();
        GetEntityManager().Close();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonGlobalState().Clear();
        GetDravonComfortConfig().Reset();
        GetDravonItemConfig().Reset();
        GetDravonMainParams().m_characterLocalizedNamesDirectory = m_savedNamesDirectory;
        ClearGameSystemCalls();
    }

    static DravonComfortEntry Band(i32 from, i32 to, i32 loss)
    {
        DravonComfortEntry band;
        band.m_fromComfort = from;
        band.m_toComfort = to;
        band.m_depressionLoss = loss;
        return band;
    }

    // Creates an entity under the root and hands it to the scene, which takes it down with itself;
    // callers must not delete the pointer. The template is applied before the name, group and
    // parent are set.
    DravonItemEntity* AddEntity(const char* name, u32 groups = 0)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(groups);
        entity->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddEntity(entity);
        return entity;
    }

    // An item of the shelter carrying `tag`.
    void AddItem(const char* tag) { AddEntity(tag)->AddTag(N(tag)); }

    // A dweller with a real personality (name, sex) and stimulant habits.
    DravonItemEntity* AddPerson(const Person& person)
    {
        // The group marks the entity as a dweller, but it joins the household only through
        // AddDweller at the end, once its components, tag and parameter are in place.
        DravonItemEntity* dweller = AddEntity(person.name, DRAVON_GROUP_DWELLER);
        m_strings.SetEnglish((std::string("Names/") + person.name).c_str(), Wide(person.name).c_str());
        // The component made from this configuration needs it to stay where it is. A std::list
        // never moves its elements when it grows, whereas a vector could leave earlier dwellers
        // with dangling configurations.
        DravonPersonalityComponentConfig& identity = m_personalities.emplace_back();
        identity.m_name = N(person.name);
        identity.m_sex = person.female ? DravonPersonalityComponentConfig::kFemale
                                       : DravonPersonalityComponentConfig::kMale;
        dweller->AddComponent(identity.CreateComponent(0));
        DravonStimulantComponentConfig& habits = m_habits.emplace_back();
        habits.m_coffeesPerDay = person.coffee;
        habits.m_cigarettesPerDay = person.smokes;
        dweller->AddComponent(habits.CreateComponent(0));
        // This tag alone separates children from adults: it keeps the dweller out of the adults'
        // count and makes its hunger level matter.
        if (person.kid)
            dweller->AddTag(N("Kid"));
        // The child texts name the parameter "Hungry" and compare its level, the last argument
        // here; the value itself stays at 0.
        dweller->SetParameterValue(N("Hungry"), 0.0f, person.hungryLevel);
        m_scene->AddDweller(dweller);
        return dweller;
    }

    // The defence is read from an entity named "Home". Without one, the description falls into the
    // "Open" range.
    void SetHomeDefence(float defence) { AddEntity("Home")->SetParameterValue(N("Defense"), defence); }
    void Stock(const char* item, i32 count)
    {
        GetDravonGlobalState().GetGlobalInventory().AddItems(N(item), count);
    }

    // Builds with a fresh object each time, so no counts or texts carry over, and returns the
    // title first and the body second. Both pass through Narrow, which checks their terminators on
    // every call.
    std::pair<std::string, std::string> Describe()
    {
        DravonUIShelterInfoText text;
        text.Build(m_scene.get());
        return {Narrow(text.GetTitle()), Narrow(text.GetBody())};
    }

    // Configurations first: they outlive the components made from them.
    std::list<DravonPersonalityComponentConfig> m_personalities;
    std::list<DravonStimulantComponentConfig> m_habits;
    ScratchStringManager m_strings;
    DravonItemEntityTemplate m_itemTemplate;
    NameString m_savedNamesDirectory;
    // Declared last, so it is destroyed first: even if TearDown has not reset it, the scene goes
    // before the template and configurations above.
    std::unique_ptr<DravonScene> m_scene;
};

// Two fields double as switches. A comfort of 0 adds none to the scene, and a negative homeDefence
// leaves the "Home" entity out altogether.
struct DescriptionCase
{
    const char* what;
    std::vector<const char*> items;
    std::vector<Person> people;
    float comfort;
    std::map<std::string, i32> stock;
    float homeDefence;
    const char* title;
    const char* body;
};

const Person kMara{"Mara", true};
const Person kIvo{"Ivo"};

TEST_F(ShelterInfoText, TheDescriptionFollowsTheShelterPieceByPiece)
{
    // The body is chairs, beds, radio, guitar, books and closing, each followed by a space, then a
    // blank line and the defence. In the furnished house, three beds are many, 4 books reach the 4
    // to 100 range, comfort 5.9 gives the high mood, and 12.7 counts as 12, hence "barred". With
    // no band, the closing piece leaves out even its space.
    const DescriptionCase cases[] = {
        {"a bare cellar of two: the first of each list that fits, the defence in the first dweller's form",
         {},
         {kMara, kIvo},
         0.0f,
         {},
         -1.0f,
         "low ",
         "floor rags silent quiet nothing-to-read endure \n\nher door open "},
        {"a furnished house with Ivra and her guitar: the comfort truncated into the upper band",
         {"Chair", "Chair", "Armchair", "Bed", "Bed", "Bed", "Radio", "Guitar"},
         {kIvo, {"Ivra", true}},
         5.9f,
         {{"Book", 4}},
         12.7f,
         // Only the one-person description is looked up in a gender form.
         "{ms|his}{fs|her} home ",
         "chairs+armchair beds radio ivra-plays library rest \n\nbarred "},
        {"entries that are missing write their space; an untranslated key writes itself; no band, no title",
         {"Chair", "Armchair", "Bed", "Guitar"},
         {kIvo, kMara},
         -200.0f,
         {{"Book", 2}},
         9.99f,
         "",
         "  silent  T/Books/Untranslated \n\nhis door open "},
        {"a shelter of one: her description and her form",
         {"Chair"},
         {kMara},
         7.0f,
         {},
         10.0f,
         "her home ",
         "chair rags silent quiet nothing-to-read rest \n\nbarred "},
    };
    for (const DescriptionCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once. Tearing down first and setting up again gives
        // each row an empty shelter and leaves exactly one set-up fixture for the framework's own
        // TearDown.
        TearDown();
        SetUp();
        for (const char* tag : c.items)
            AddItem(tag);
        for (const Person& person : c.people)
            AddPerson(person);
        if (c.comfort != 0.0f)
            m_scene->AddComfort(c.comfort, N("Test"));
        for (const auto& [item, count] : c.stock)
            Stock(item.c_str(), count);
        if (c.homeDefence >= 0.0f)
            SetHomeDefence(c.homeDefence);
        const auto [title, body] = Describe();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(body, c.body);
    }
}

// The two-element arrays hold Mara's want first and Ivo's second. The expected lines leave out the
// blank line that comes before the block.
struct StimulantCase
{
    const char* what;
    i32 coffee[2];
    i32 smokes[2];
    std::map<std::string, i32> stock;
    const char* lines;
};

// The wants of all dwellers are added up, and any stock at all counts as enough: 2 + 1 coffees
// against a single one in stock still writes "coffee: 3". A want with no stock writes a lacking
// line, and two such wants share one. Consumed lines come before lacking ones, and smokes before
// coffee.
TEST_F(ShelterInfoText, StimulantLinesSumTheHouseholdsWantsAgainstTheStock)
{
    const StimulantCase cases[] = {
        {"nobody wants anything", {-1, 0}, {0, -1}, {{"Coffee", 3}}, ""},
        {"coffee drunk, smokes lacking", {2, 1}, {-1, 3}, {{"Coffee", 1}}, "coffee: 3 \nno-smokes \n"},
        {"both lacking", {2, -1}, {0, 3}, {}, "no-coffee-no-smokes \n"},
        {"both in stock, any smokable counts",
         {2, 0},
         {1, 2},
         {{"Coffee", 1}, {"QualityJoint", 1}},
         "{ms|he}{fs|she} smoked: 3 \ncoffee: 2 \n"},
        {"smokes in stock, coffee lacking",
         {1, 0},
         {0, 4},
         {{"Joint", 2}},
         "{ms|he}{fs|she} smoked: 4 \nno-coffee \n"},
    };
    for (const StimulantCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AddPerson({"Mara", true, c.coffee[0], c.smokes[0]});
        AddPerson({"Ivo", false, c.coffee[1], c.smokes[1]});
        for (const auto& [item, count] : c.stock)
            Stock(item.c_str(), count);
        // No row adds furniture, books or comfort, so the first paragraph is the same in all of
        // them.
        const std::string prefix = "floor rags silent quiet nothing-to-read endure ";
        // Each stimulant line ends in its own line break and the defence still begins with a blank
        // line, so three breaks meet where there are lines. Without any, the whole block
        // disappears, its leading blank line included.
        const std::string expected = prefix +
                                     (c.lines[0] != '\0' ? "\n\n" + std::string(c.lines) : std::string()) +
                                     "\n\nher door open ";
        EXPECT_EQ(Describe().second, expected);
    }

    // Alone, she smokes in her own form.
    TearDown();
    SetUp();
    // As the only dweller she gets the one-person description, whose texts are looked up in a
    // gender form. The rows above, with two dwellers, keep the raw tags in the same text.
    AddPerson({"Mara", true, -1, 2});
    Stock("Cigarette", 1);
    EXPECT_EQ(Describe().second,
              "floor rags silent quiet nothing-to-read endure \n\nshe smoked: 2 \n\n\nher door open ");
}

// The expected child line includes the blank line before it; an empty string means that nothing at
// all may follow the defence text.
struct ChildCase
{
    const char* what;
    std::vector<Person> people;
    i32 scavengers;
    const char* childLine;
};

// Adults are the dwellers without the "Kid" tag plus those out scavenging. One adult takes the
// child list of the one-person description, two or more take the household's, and none gives no
// line. Ivo and Pip alone yield "alone"; with one scavenger away the count is 2 and the line
// becomes "fed".
TEST_F(ShelterInfoText, TheChildLineComesFromTheListOfTheAdultsCountAndTheKidsOwnState)
{
    const Person starvingGirl{"Pip", true, -1, -1, true, 2};
    const ChildCase cases[] = {
        {"two adults, a starving girl: the household's line in her form",
         {kIvo, starvingGirl, kMara},
         0,
         "\n\nshe starves "},
        {"a hungry kid the list does not speak of", {kIvo, kMara, {"Pip", false, -1, -1, true, 1}}, 0, ""},
        {"one adult and a fed kid: the lone parent's line",
         {kIvo, {"Pip", false, -1, -1, true, 0}},
         0,
         "\n\nalone "},
        {"one adult at home and one out scavenging count as two",
         {kIvo, {"Pip", false, -1, -1, true, 0}},
         1,
         "\n\nfed "},
        {"a kid without adults: no list", {starvingGirl}, 0, ""},
        {"no kid", {kIvo, kMara}, 0, ""},
    };
    for (const ChildCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (const Person& person : c.people)
            AddPerson(person);
        // A scavenger is added to the scene as an entity but not as a dweller. It reaches the
        // adults' count only through the scavenge return system.
        for (i32 i = 0; i < c.scavengers; ++i)
            GetDravonScavengeReturnSystem().AddScavenger(AddEntity("Away", DRAVON_GROUP_DWELLER));
        const std::string body = Describe().second;
        // The defence text may begin with "his" or "her", depending on the first dweller, so the
        // cut is made after the words that all forms share.
        const std::string defence = "door open ";
        const size_t end = body.rfind(defence);
        // This must stop the test before the cut below: npos plus the 10 characters of the phrase
        // wraps round to 9, and the comparison would then look at an unrelated part of the body.
        ASSERT_NE(end, std::string::npos) << body;
        EXPECT_EQ(body.substr(end + defence.size()), c.childLine) << body;
    }
}

// A story's own description wins over the size of the household: all three story rows have a
// single dweller, yet none is titled "alone". Otherwise someone away scavenging counts as part of
// the household, and an empty shelter uses the one-person text.
TEST_F(ShelterInfoText, TheStoriesAndTheHouseholdsSizeChooseTheDescription)
{
    struct Choice
    {
        const char* what;
        const char* timeline;
        const char* town;
        i32 people;
        i32 scavengers;
        const char* title;
    };
    // Within the third story the town name decides: only the first shelter's scene name gives
    // "house", while another name gives "museum".
    const Choice choices[] = {
        {"one at home", "", "", 1, 0, "alone "},
        {"one at home, one away scavenging", "", "", 1, 1, "low "},
        {"nobody at all", "", "", 0, 0, "alone "},
        {"the second story", "ZK_Story2", "", 1, 0, "station "},
        {"the third story in its first shelter", "ZK_Story3", DravonGlobalState::kStory3ShelterScene, 1, 0,
         "house "},
        {"the third story after the move", "ZK_Story3", "Shelter", 1, 0, "museum "},
    };
    for (const Choice& c : choices)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(N(c.timeline));
        GetDravonGlobalState().SetTownName(N(c.town));
        for (i32 i = 0; i < c.people; ++i)
            AddPerson(i == 0 ? kIvo : kMara);
        for (i32 i = 0; i < c.scavengers; ++i)
            GetDravonScavengeReturnSystem().AddScavenger(AddEntity("Away", DRAVON_GROUP_DWELLER));
        EXPECT_EQ(Describe().first, c.title);
    }
}

// Counts come from three sources: furniture from item tags, Ivra from a dweller's name, and books
// from the stock. Tags are compared exactly, so the item tagged "bed" does not add to "Bed", but
// the name passed to GetFeatureCount may be in any case.
TEST_F(ShelterInfoText, FeaturesAreCountedByTagAndNameAndLookedUpWithoutCase)
{
    AddItem("Chair");
    AddItem("Chair");
    AddItem("Bed");
    AddItem("bed");
    AddItem("Stool");
    AddPerson({"Ivra", true});
    Stock("Book", 3);
    DravonUIShelterInfoText text;
    text.Build(m_scene.get());
    EXPECT_EQ(text.GetFeatureCount("chair"), 2);
    EXPECT_EQ(text.GetFeatureCount("BED"), 1) << "the tag is the item's own, its count read without case";
    EXPECT_EQ(text.GetFeatureCount("Armchair"), 0);
    EXPECT_EQ(text.GetFeatureCount("Stool"), 0) << "not a feature";
    EXPECT_EQ(text.GetFeatureCount("Ivra"), 1);
    EXPECT_EQ(text.GetFeatureCount("Book"), 3);
    // Only Chair, Bed, Ivra and Book are present here, so a size of 7 shows that features with a
    // count of zero are listed too.
    EXPECT_EQ(text.GetFeatureCounts().Size(), 7);

    // Built again, nothing is counted twice.
    text.Build(m_scene.get());
    EXPECT_EQ(text.GetFeatureCount("Chair"), 2);
}

TEST_F(ShelterInfoText, WithoutSceneOrStringsTheTextsStayTerminatedAndKeysStandInForTexts)
{
    // Removes the running scene as well, so the null passed to Build has nothing to fall back on.
    // Each text must then consist of the terminator alone, not of an empty array.
    m_scene.reset();
    DravonUIShelterInfoText text;
    text.Build(nullptr);
    ASSERT_EQ(text.GetTitle().Size(), 1);
    EXPECT_EQ(text.GetTitle()[0], 0);
    ASSERT_EQ(text.GetBody().Size(), 1);
    EXPECT_EQ(text.GetBody()[0], 0);

    // The running scene by default, and no string manager: every key.
    m_scene = std::make_unique<DravonScene>();
    AddPerson(kIvo);
    // From here a lookup has no manager to ask and yields the key itself. Choosing entries does
    // not depend on strings, so the keys show exactly which ones were picked.
    m_strings.Release();
    text.Build(nullptr);
    EXPECT_EQ(Narrow(text.GetTitle()), "T/One ");
    EXPECT_EQ(
        Narrow(text.GetBody()),
        "T/Chairs/None T/Beds/None T/Radio/None T/Guitar/None T/Books/None T/Close/Low \n\nT/Def/Open ");
}

// The sample: both household descriptions speak of everything the panel
// asks about, in English, and resolve every key and form.
TEST(ShelterInfoTextSample, BothHouseholdDescriptionsCoverEveryListInEnglish)
{
    DravonScene::DestroyRunning();
    // Collects the log so that a failed load can print it along with the assertion.
    LogCapture log;
    {
        // The mount is needed only while the configuration is written and loaded. It ends with
        // this block, and the loaded data stays in the global configuration.
        ScratchCommonMount common;
        ASSERT_TRUE(common.IsMounted());
        common.WriteBuiltSample("ComfortConfig.bin.xml");
        GetDravonComfortConfig().Reset();
        ASSERT_TRUE(GetDravonComfortConfig().Load()) << log.All();
    }
    std::map<std::string, std::string> english;
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        std::string line;
        while (std::getline(file, line))
        {
            // The first bar separates key from text. Later bars belong to the text, as in a form
            // tag such as "{ms|his}", and must be kept, so the line is not split any further.
            const size_t bar = line.find('|');
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. If the file cannot be opened the map stays empty, and every key check
            // below fails.
            if (line.rfind("ShelterDesc/", 0) == 0 && bar != std::string::npos)
                english[line.substr(0, bar)] = line.substr(bar + 1);
        }
    }
    const DravonComfortConfig& comfort = GetDravonComfortConfig();
    for (const DravonShelterTextDefinition* d :
         {&comfort.m_shelterDescriptionOne, &comfort.m_shelterDescriptionMany})
    {
        SCOPED_TRACE(d == &comfort.m_shelterDescriptionOne ? "One" : "Many");
        std::vector<std::string> keys;
        // Collects the keys of one list and also demands that it is not empty, since an empty list
        // would add no keys and pass the check below unnoticed. The name serves only the failure
        // message.
        auto texts = [&keys](const auto& list, const char* name)
        {
            EXPECT_FALSE(list.IsEmpty()) << name;
            for (const auto& entry : list)
                keys.push_back(entry.m_text.c_str());
        };
        texts(d->m_openingTexts, "Opening texts");
        texts(d->m_chairsTexts, "Chairs texts");
        texts(d->m_bedsTexts, "Beds texts");
        texts(d->m_radioTexts, "Radio texts");
        texts(d->m_guitarTexts, "Guitar texts");
        texts(d->m_bookTexts, "Book texts");
        texts(d->m_closingTexts, "Closeing texts");
        texts(d->m_defenceTexts, "Defence texts");
        texts(d->m_childTexts, "Child texts");
        const DravonShelterStimulantsTextDefinition& s = d->m_stimulantsTexts;
        // These keys are single fields, so they are gathered by pointer and checked together with
        // those from the lists.
        for (const NameString* key : {&s.m_consumeCoffee, &s.m_consumeCigarettes, &s.m_lackOfCoffee,
                                      &s.m_lackOfCigarettes, &s.m_lackOfCoffeeAndCigarettes})
            keys.push_back(key->c_str());
        for (const std::string& key : keys)
            EXPECT_EQ(english.count(key), 1u) << key;
    }

    // Built over a shelter of one woman and then of a household, with the
    // English texts: no key stands in for a text, no form tag is left.
    ScratchStringManager strings;
    ASSERT_TRUE(strings.IsMounted());
    for (const auto& [key, text] : english)
        strings.SetEnglish(key.c_str(), Wide(text).c_str());
    ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                        Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    {
        // The template and the identity outlive the scene, which takes its
        // entities down with it.
        DravonItemEntityTemplate itemTemplate;
        itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        DravonPersonalityComponentConfig identity;
        identity.m_sex = DravonPersonalityComponentConfig::kFemale;
        DravonScene scene;
        // Does the work of the other fixture's AddEntity for this test, which has no fixture: the
        // new entity belongs to the scene declared above.
        auto add = [&](const char* name, u32 groups)
        {
            auto* entity = new DravonItemEntity();
            entity->InitFromTemplate(&itemTemplate, CompoundEntity::kCreationFlagNoParts);
            entity->SetName(name);
            entity->SetGroup(groups);
            entity->SetParent(GetEntityManager().GetRootEntity());
            scene.AddEntity(entity);
            return entity;
        };
        DravonItemEntity* mara = add("Mara", DRAVON_GROUP_DWELLER);
        mara->AddComponent(identity.CreateComponent(0));
        scene.AddDweller(mara);
        // The kid is in the scene from the start but is not yet a dweller, so the first pass
        // describes Mara alone. The second pass adds it to the household.
        DravonItemEntity* kid = add("Pip", DRAVON_GROUP_DWELLER);
        kid->AddTag(N("Kid"));
        kid->SetParameterValue(N("Hungry"), 0.0f, 1);
        for (i32 household = 0; household < 2; ++household)
        {
            SCOPED_TRACE(household == 0 ? "alone" : "a household");
            if (household == 1)
                scene.AddDweller(kid);
            // Unlike the tables above, the scene is not rebuilt between passes; each one continues
            // from what the previous pass left in it.
            for (float comfort : {0.0f, 9.0f})
            {
                scene.AddComfort(comfort, N("Test"));
                DravonUIShelterInfoText text;
                text.Build(&scene);
                const std::string written = Narrow(text.GetTitle()) + Narrow(text.GetBody());
                // An unresolved key would appear as itself and bring its "ShelterDesc/" prefix
                // into the text, while a brace would betray a form tag that was not resolved.
                // Title and body are joined so that one search covers both.
                EXPECT_EQ(written.find("ShelterDesc/"), std::string::npos) << written;
                EXPECT_EQ(written.find('{'), std::string::npos) << written;
                EXPECT_FALSE(Narrow(text.GetTitle()).empty());
            }
        }
    }
    // The scene's block has ended by now, so its entities are gone before the entity manager
    // closes.
    GetEntityManager().Close();
    GetDravonComfortConfig().Reset();
}
// The sample Shelter as the game loads and sets it up: its furniture carries
// the tags the description counts, and the sample's texts speak of them.
class ShelterInfoTextSampleShelter : public BuiltDataFixture
{
protected:
    // Clears the global configurations and state that the test loaded before the base class takes
    // down its own part.
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonComfortConfig().Reset();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }
    LogCapture m_log;
};

TEST_F(ShelterInfoTextSampleShelter, TheChairTheBedsAndTheRadioAreCountedAndDescribed)
{
    DravonScene::DestroyRunning();
    // The sample data has to be built and mounted before the two configurations below can load
    // from it. They in turn are in place before the scene is created and set up.
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    ASSERT_TRUE(GetDravonComfortConfig().Load()) << m_log.All();
    GetDravonGlobalState().Clear();
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    // Made only after the binary scene has loaded, then initialised and set up in that order.
    // Create returns a reference, so the test has nothing to delete.
    DravonScene& scene = DravonScene::Create(N("ShelterInfoTextTest"));
    scene.InitScene();
    scene.SetUpScene(true);

    DravonUIShelterInfoText text;
    text.Build(&scene);
    EXPECT_EQ(text.GetFeatureCount("Chair"), 1);
    EXPECT_EQ(text.GetFeatureCount("Armchair"), 0);
    EXPECT_EQ(text.GetFeatureCount("Bed"), 2);
    EXPECT_EQ(text.GetFeatureCount("Radio"), 1);
    EXPECT_EQ(text.GetFeatureCount("Guitar"), 0);
    // No strings are loaded here: the keys stand in for their texts.
    const std::string body = Narrow(text.GetBody());
    // Only the end of each key is searched for, whatever prefix it carries. The trailing space
    // marks where the key stops, so a longer key that merely begins like "Chairs/One" would not
    // match.
    for (const char* piece : {"Chairs/One ", "Radio/One ", "Guitar/None "})
        EXPECT_NE(body.find(piece), std::string::npos) << piece << " in " << body;
}
} // namespace shelterinfotexttest
