// The raid entry: its account composed module by module from the raid's
// numbers, its day-log and big-picture answers, whom it is about, and its
// saved form (with the older form that kept the loss alone).
#include "../ScratchStringManager.h"
#include "../config/ScratchCommonMount.h"
#include "DiaryEntryKindsFixture.h"
#include "game/story/DravonStoryEventShelterAttackedConfigEntry.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace diarykindstest;

// Checks the raid entry against a configuration built by hand and, at the end, against the sample
// one. The fixture records people in the diary, gives English texts to their names, fills the
// configuration and resolves the entry against it. A test then sets the raid's numbers; from them
// the entry picks at most one sentence per module position and writes it to a unit buffer, which
// is compared with its spaces and terminators. Later tests ask whom the raid is about, and write
// and read the entry in its present and older saved form.
constexpr const char* kRaidTestMan = "Char_Cy";
constexpr u8 kRaidTestManTag = 4;

// Every unit of the buffer, zeros shown as '|', so a missing or doubled
// terminator shows.
std::u16string RaidTestUnits(const Dynarray<unichar>& buffer)
{
    std::u16string text;
    for (const unichar unit : buffer)
        text += unit == 0 ? u'|' : static_cast<char16_t>(unit);
    return text;
}

// One sentence of a module: the text key, the range of numbers it stands for with both ends
// included, and the English text stored under that key.
struct RaidTestValue
{
    const char* key;
    i32 min;
    i32 max;
    const char16_t* text;
};

// One joining word. `from` and `to` are positions of the sentences chosen in the modules before
// and after, not raid numbers: {1, 0} fits when the module before told its second sentence and the
// one after its first. -1 means that the neighbour told none.
struct RaidTestJoin
{
    const char* key;
    i32 from;
    i32 to;
    const char16_t* text;
};

// The raid's earlier saved form: the entry's base and the loss alone, with
// no version of its own. Levels are stored in the order of their class
// names, so the name sorts after the base's as the raid's does.
struct DiaryRaidOldFormEntry : public RTTIReflected<DiaryRaidOldFormEntry, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryShelterAttackedOldForm";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<DiaryRaidOldFormEntry>& builder)
    {
        // Registered under the name the raid uses for its own loss, so that the stored value has a
        // counterpart when a raid reads it.
        builder.Add("Loss", &DiaryRaidOldFormEntry::m_loss);
    }
    float m_loss = 0.0f;
};

// Its constructor runs during static initialization, so the class is registered before a test body
// serializes it.
const RTTIRegistration<DiaryRaidOldFormEntry> s_diaryRaidOldFormEntryRegistration;

class DiaryRaidEntry : public DiaryKindsTest
{
protected:
    void SetUp() override
    {
        DiaryKindsTest::SetUp();
        AddFamily();
        // Nothing but name and GUID is set. Such a record takes the {ms|...} forms of a text,
        // which is why the account says "Cy hurt his arm" but "Ada hurt her arm".
        DravonPersonalInfo man;
        man.m_name = NameString(kRaidTestMan);
        man.m_characterGUID = Guid(kRaidTestManTag);
        GetDravonDiary().AddCharacter(man);
        m_strings.SetEnglish(kAdult, u"Ada");
        m_strings.SetEnglish(kKid, u"Tim");
        m_strings.SetEnglish(kProtector, u"Bo");
        m_strings.SetEnglish(kRaidTestMan, u"Cy");

        m_config = new DravonStoryEventShelterAttackedConfigEntry();
        AddGroup("ShelterAttacked").m_events.Add(m_config);
        SetText(m_config->m_textItemsStolen, "Raid/Stolen", u"They took our things.");
        SetText(m_config->m_textNoItemsStolen, "Raid/NothingStolen", u"They took nothing.");
        SetText(m_config->m_textUsedAmmo, "Raid/Ammo", u"We fired back.");
        SetText(m_config->m_textNoOneInShelter, "Raid/Empty", u"Nobody was home.");
        SetText(m_config->m_textNoOneInShelterBigPictureDescription, "Raid/EmptyCaption", u"An empty house.");
        SetText(m_config->m_textBigPictureDescription, "Raid/Caption", u"The raid.");
        m_config->m_dayLogBigPictureTextureName = NameString("Raid/Picture");
        m_config->m_dayLogBigPictureTextureTileData = Vector(1.0f, 2.0f, 3.0f, 4.0f);
        m_config->m_dayLogBigPictureNoOneInShelterTextureName = NameString("Raid/EmptyPicture");
        m_config->m_dayLogBigPictureNoOneInShelterTextureTileData = Vector(0.0f, 1.0f, 2.0f, 2.0f);
        m_config->m_enableDayLogBigPicture = true;
        m_config->m_dayLogBigPictureMinWoundsTotal = 1.5f;
        m_config->m_dayLogBigPictureMinStolenItemsValue = 40.0f;
        m_config->m_dayLogBigPictureMinAttackPower = 3;
        // Has to follow the filling of the group, where the entry finds its configuration. Tests
        // go on editing m_config after this point, and the account follows, because the raid
        // refers to that same object.
        m_raid.ResolveConfigEntry();
    }

    // Keeps field and string table in step: the field holds the key, and the text is looked up
    // under it when the entry writes.
    void SetText(NameString& field, const char* key, const char16_t* text)
    {
        field = NameString(key);
        m_strings.SetEnglish(key, text);
    }

    // Appends a module and registers its texts. The entry goes by a module's position in the
    // array, so the order of calls matters and not the name. The order of `values` matters too,
    // since joining words refer to sentences by index. The returned reference points into the
    // array and may go stale once another module is added.
    DravonStoryEventShelterAttackModuleDescriptorEntry&
    AddModule(const char* name, std::vector<RaidTestValue> values, std::vector<RaidTestJoin> joins = {})
    {
        auto& modules = m_config->m_moduleDescriptors;
        DravonStoryEventShelterAttackModuleDescriptorEntry& module = modules[modules.Grow(1, true)];
        module.m_moduleName = NameString(name);
        for (const RaidTestValue& value : values)
        {
            DravonStoryEventShelterAttackValueDescriptorEntry descriptor;
            descriptor.m_textContainer = NameString(value.key);
            descriptor.m_minValue = value.min;
            descriptor.m_maxValue = value.max;
            module.m_valueDescriptors.Add(descriptor);
            m_strings.SetEnglish(value.key, value.text);
        }
        for (const RaidTestJoin& join : joins)
        {
            DravonStoryEventShelterAttackConjunctionDescriptorEntry conjunction;
            conjunction.m_conjunctionText = NameString(join.key);
            conjunction.m_connectFrom = join.from;
            conjunction.m_connectTo = join.to;
            module.m_conjunctionDescriptors.Add(conjunction);
            m_strings.SetEnglish(join.key, join.text);
        }
        return module;
    }

    // The account's nine modules, in the order the entry walks them.
    void AddNineModules()
    {
        // The opening's one sentence stands whatever its range says.
        AddModule("Opening", {{"Raid/Opening", 5, 5, u"Dusk."}});
        AddModule("Power",
                  {{"Raid/Power/Weak", 0, 2, u"Few came."}, {"Raid/Power/Strong", 3, 5, u"Many came."}});
        // No sentences of its own, just words that link Power to Loss. With a power of 4 and a
        // loss of 0, Power tells index 1 and Loss index 0, so {1, 0} gives "Even so,".
        AddModule("PowerToLoss", {},
                  {{"Raid/Join/So", 0, 0, u"So"},
                   {"Raid/Join/EvenSo", 1, 0, u"Even so,"},
                   {"Raid/Join/And", 1, 1, u"And"}});
        AddModule("Loss",
                  {{"Raid/Loss/None", 0, 0, u"nothing broke."}, {"Raid/Loss/Some", 1, 1000, u"much broke."}});
        // The three ranges are alike because they do not decide here: the sentence goes by
        // position. Index 0 is for defenders without weapons, 1 for a mixed group, 2 for armed
        // ones alone.
        AddModule("Defenders", {{"Raid/Defenders/Unarmed", 0, 0, u"Bare hands."},
                                {"Raid/Defenders/Mixed", 0, 0, u"Some armed."},
                                {"Raid/Defenders/Armed", 0, 0, u"All armed."}});
        // The number of wounded picks the sentence. For one, the name replaces ^CharacterName^ and
        // the matching gender form is kept. For several, the names are written first and the text
        // follows, hence its leading space; the conjunction "and" stands before the last name.
        AddModule("Wounded",
                  {{"Raid/Wounded/None", 0, 0, u"Nobody was hurt."},
                   {"Raid/Wounded/One", 1, 1, u"^CharacterName^ hurt {ms|his}{fs|her} arm."},
                   {"Raid/Wounded/Many", 2, 10, u" were hurt."}},
                  {{"Raid/Wounded/And", 0, 0, u"and"}});
        AddModule("WoundedToStolen", {},
                  {{"Raid/Join/Still", 0, 1, u"Still,"},
                   {"Raid/Join/Worse", 1, 1, u"Worse,"},
                   {"Raid/Join/WorseStill", 2, 1, u"Worse still,"}});
        AddModule("Stolen", {{"Raid/Stolen/Nothing", 0, 0, u"they took nothing."},
                             {"Raid/Stolen/Some", 1, 1000, u"they took food."}});
        AddModule("Damage", {{"Raid/Damage/None", 0, 0, u"The walls held."},
                             {"Raid/Damage/Some", 1, 1000, u"The walls fell."}});
    }

    // Starts from a new buffer, so the result holds this account alone, with the closing
    // terminator shown as '|'.
    std::u16string Account() const
    {
        Dynarray<unichar> out;
        m_raid.WriteAttackDescription(out);
        return RaidTestUnits(out);
    }

    ScratchStringManager m_strings;
    DravonStoryEventShelterAttackedConfigEntry* m_config = nullptr;
    DravonDiaryEntryShelterAttacked m_raid;
};

// ---- The account ----
struct AccountCase
{
    i32 armed;
    i32 unarmed;
    std::vector<u8> wounded;
    const char16_t* defenders;
    // The wounded sentence and the word leading on to the theft share a field, because both change
    // with the number of wounded.
    const char16_t* woundedAndJoin;
};

TEST_F(DiaryRaidEntry, TheAccountTellsEachModuleByTheRaidsNumbers)
{
    AddNineModules();
    // Strong, but (0.9 truncated) no loss; 12.7 stolen is some.
    m_raid.m_attackPower = 4;
    m_raid.m_loss = 0.9f;
    m_raid.m_realStealLoss = 12.7f;
    const AccountCase cases[] = {
        {1, 0, {}, u"All armed.", u"Nobody was hurt. Still,"},
        {0, 2, {kAdultTag}, u"Bare hands.", u"Ada hurt her arm. Worse,"},
        {1, 1, {kRaidTestManTag}, u"Some armed.", u"Cy hurt his arm. Worse,"},
        {2, 1, {kAdultTag, kRaidTestManTag}, u"Some armed.", u"Ada and Cy were hurt. Worse still,"},
        {3,
         0,
         {kAdultTag, kKidTag, kRaidTestManTag},
         u"All armed.",
         u"Ada, Tim and Cy were hurt. Worse still,"},
    };
    // In the first case nobody is wounded, so Wounded tells index 0; 12.7 stolen truncates to 12
    // and Stolen tells index 1, and {0, 1} gives "Still,". One wounded gives {1, 1} and "Worse,".
    // Two or three both fall into the range 2 to 10, index 2, and give "Worse still,".
    for (const AccountCase& c : cases)
    {
        m_raid.m_peopleWithWeapons = c.armed;
        m_raid.m_peopleWithNoWeapons = c.unarmed;
        // The same raid serves the whole table, so the wounded of the previous row have to go
        // first.
        m_raid.m_woundedDwellers.Clear();
        for (const u8 tag : c.wounded)
            m_raid.m_woundedDwellers.Add(Guid(tag));
        EXPECT_EQ(Account(), std::u16string(u"Dusk. Many came. Even so, nothing broke. ") + c.defenders +
                                 u" " + c.woundedAndJoin + u" they took food. The walls held. |")
            << c.armed << " armed, " << c.unarmed << " unarmed, " << c.wounded.size() << " wounded";
    }
}

TEST_F(DiaryRaidEntry, WoundedWithoutRecordsOrDescriptorLeaveTheirPartOut)
{
    AddModule("Opening", {{"Raid/Opening", 0, 0, u"Dusk."}});
    AddModule("Power", {{"Raid/Power/Weak", 0, 2, u"Few came."}});
    AddModule("Unused", {{"Raid/Unused", 0, 100, u"Never told."}});
    AddModule("Loss", {{"Raid/Loss/None", 0, 0, u"nothing broke."}});
    AddModule("Defenders", {{"Raid/Defenders/Unarmed", 0, 0, u"Bare hands."}});
    AddModule("Wounded", {{"Raid/Wounded/One", 1, 1, u"^CharacterName^ was hurt."},
                          {"Raid/Wounded/Many", 2, 2, u" were hurt."}});
    // A module that tells nothing still adds its space, which makes the silent ones countable: two
    // spaces after "came." cover the unused module, three after "broke." the defenders and the
    // wounded.
    m_raid.m_peopleWithWeapons = 1;
    m_raid.m_peopleWithNoWeapons = 0;
    m_raid.m_woundedDwellers.Add(Guid(0x77));
    // A module at a position of no sentence tells nothing; the defenders'
    // module lacks the armed-only descriptor; the one wounded has no record.
    EXPECT_EQ(Account(), u"Dusk. Few came.  nothing broke.   |");

    // Two wounded now fit the range 2 to 2. The one without a record leaves an empty name, and the
    // absent joining word leaves a space on either side, so four spaces stand before Tim: those
    // two after the ones of the loss and the defenders.
    m_raid.m_woundedDwellers.Add(Guid(kKidTag));
    EXPECT_EQ(Account(), u"Dusk. Few came.  nothing broke.    Tim were hurt. |")
        << "the module has no joining word";

    m_raid.m_woundedDwellers.Add(Guid(kAdultTag));
    EXPECT_EQ(Account(), u"Dusk. Few came.  nothing broke.   |") << "no descriptor for three";
}

TEST_F(DiaryRaidEntry, AJoiningModuleLooksForMinusOneWhereANeighbourHasNoSentence)
{
    AddModule("Opening", {{"Raid/Opening", 0, 0, u"Dusk."}});
    AddModule("Power", {{"Raid/Power/Weak", 0, 2, u"Few came."}});
    AddModule("PowerToLoss", {},
              {{"Raid/Join/Either", -1, 0, u"Either,"},
               {"Raid/Join/Neither", -1, -1, u"Whatever,"},
               {"Raid/Join/Other", 0, -1, u"Other,"}});
    AddModule("Loss", {{"Raid/Loss/None", 0, 0, u"nothing broke."}});
    // Somebody has to be at home, or the account would be the no-one text and the modules would
    // not be walked.
    m_raid.m_peopleWithWeapons = 1;

    // 9 lies outside the range 0 to 2 and 50 outside 0 to 0, so both neighbours report -1 and {-1,
    // -1} fits.
    m_raid.m_attackPower = 9;
    m_raid.m_loss = 50.0f;
    EXPECT_EQ(Account(), u"Dusk.  Whatever,  |") << "no sentence on either side";
    m_raid.m_loss = -0.7f;
    EXPECT_EQ(Account(), u"Dusk.  Either, nothing broke. |") << "-0.7 truncates to 0";
    // Power tells index 0 again while a loss of 3 has no sentence, which makes the pair {0, -1}.
    m_raid.m_attackPower = 1;
    m_raid.m_loss = 3.0f;
    EXPECT_EQ(Account(), u"Dusk. Few came. Other,  |");

    // As the last module a joining module joins nothing.
    m_config->m_moduleDescriptors.RemoveAt(3);
    // The joining module still adds its space, hence two spaces before the terminator.
    EXPECT_EQ(Account(), u"Dusk. Few came.  |");
}

TEST_F(DiaryRaidEntry, NobodyAtHomeIsTheNoOneTextAloneAndItsOwnPicture)
{
    AddNineModules();
    // Power and a wounded dweller are set although nobody is counted at home; the no-one text wins
    // over both.
    m_raid.m_attackPower = 4;
    m_raid.m_woundedDwellers.Add(Guid(kAdultTag));
    Dynarray<unichar> out;
    // The leftover unit shows that the account empties the buffer before it writes.
    out.Add('x');
    m_raid.WriteAttackDescription(out);
    EXPECT_EQ(RaidTestUnits(out), u"Nobody was home.|");

    EXPECT_EQ(m_raid.GetBigPictureTextureName(), NameString("Raid/EmptyPicture"));
    EXPECT_EQ(m_raid.GetBigPictureTileData(), Vector(0.0f, 1.0f, 2.0f, 2.0f));
    out.Clear();
    m_raid.WriteBigPictureText(out);
    EXPECT_EQ(RaidTestUnits(out), u"An empty house.|");

    // One unarmed person is enough to count as somebody at home, and picture, tile data and
    // caption change together.
    m_raid.m_peopleWithNoWeapons = 1;
    EXPECT_EQ(m_raid.GetBigPictureTextureName(), NameString("Raid/Picture"));
    EXPECT_EQ(m_raid.GetBigPictureTileData(), Vector(1.0f, 2.0f, 3.0f, 4.0f));
    out.Clear();
    m_raid.WriteBigPictureText(out);
    EXPECT_EQ(RaidTestUnits(out), u"The raid.|");
}

TEST_F(DiaryRaidEntry, WithoutAConfigurationNothingIsWritten)
{
    DravonDiaryEntryShelterAttacked unresolved;
    // Somebody at home and ammunition spent: with a configuration these would bring text, so the
    // empty buffer comes from the lack of one.
    unresolved.m_peopleWithWeapons = 1;
    unresolved.m_usedAmmo.Add(DravonSimpleItemListEntry());
    Dynarray<unichar> out;
    out.Add('x');
    unresolved.WriteAttackDescription(out);
    EXPECT_TRUE(out.IsEmpty());
    unresolved.WriteDayLogText(out);
    unresolved.WriteBigPictureText(out);
    unresolved.WriteUsedAmmoText(out);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_FALSE(unresolved.HasBigPicture());
    EXPECT_TRUE(unresolved.GetBigPictureTextureName().IsEmpty());
    EXPECT_EQ(unresolved.GetBigPictureTileData(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
}
// ---- End of the account ----

// ---- Day-log answers ----
TEST_F(DiaryRaidEntry, TheDayLogTellsWhetherAnythingWasTakenAndTheAmmoSpent)
{
    Dynarray<unichar> out;
    // Unlike the account, these two append, each text with its own terminator, so both can share a
    // buffer.
    m_raid.WriteDayLogText(out);
    m_raid.WriteUsedAmmoText(out);
    EXPECT_EQ(RaidTestUnits(out), u"They took nothing.|") << "no ammunition used: no text";

    out.Clear();
    // An entry without name or count will do: what matters is that the list is not empty.
    m_raid.m_items.Add(DravonSimpleItemListEntry());
    m_raid.m_usedAmmo.Add(DravonSimpleItemListEntry());
    m_raid.WriteDayLogText(out);
    m_raid.WriteUsedAmmoText(out);
    EXPECT_EQ(RaidTestUnits(out), u"They took our things.|We fired back.|");
}

struct BigPictureCase
{
    bool enabled;
    float wounds;
    float stolen;
    u32 power;
    bool expected;
};

TEST_F(DiaryRaidEntry, TheBigPictureNeedsTheSwitchAndAllThreeMinimums)
{
    // The first row sits exactly on the minimums of 1.5, 40 and 3, so they are inclusive. The next
    // failing rows each lower one number just below its minimum, and the last one turns off the
    // switch with high numbers.
    const BigPictureCase cases[] = {
        {true, 1.5f, 40.0f, 3, true},  {true, 9.0f, 99.0f, 9, true},  {true, 1.4f, 40.0f, 3, false},
        {true, 1.5f, 39.9f, 3, false}, {true, 1.5f, 40.0f, 2, false}, {false, 9.0f, 99.0f, 9, false},
    };
    for (const BigPictureCase& c : cases)
    {
        m_config->m_enableDayLogBigPicture = c.enabled;
        m_raid.m_woundsTotal = c.wounds;
        m_raid.m_realStealLoss = c.stolen;
        m_raid.m_attackPower = c.power;
        EXPECT_EQ(m_raid.HasBigPicture(), c.expected)
            << c.enabled << " " << c.wounds << " " << c.stolen << " " << c.power;
    }
}
// ---- End of day-log answers ----

// ---- Whom the raid is about ----
TEST_F(DiaryRaidEntry, ARaidIsAboutItsWoundedOnly)
{
    About(m_raid, kAdult, kAdultTag);
    // The wounded are kept as GUIDs while the question gives a name, so the diary's character
    // records have to link the two. Char_Nobody has no record and matches nothing.
    m_raid.m_woundedDwellers.Add(Guid(kRaidTestManTag));
    EXPECT_FALSE(m_raid.IsAboutCharacter(NameString(kAdult))) << "its own dweller, not wounded";
    EXPECT_TRUE(m_raid.IsAboutCharacter(NameString(kRaidTestMan)));
    EXPECT_FALSE(m_raid.IsAboutCharacter(NameString("Char_Nobody")));
    m_raid.m_woundedDwellers.Add(Guid(kAdultTag));
    EXPECT_TRUE(m_raid.IsAboutCharacter(NameString(kAdult)));
}

struct AboutCase
{
    std::vector<u8> wounded;
    bool kid;
    bool protector;
};

TEST_F(DiaryRaidEntry, AKidOrAProtectorAmongTheWoundedMakesTheRaidTheirs)
{
    // The entry's own dweller is the kid: only the wounded count.
    About(m_raid, kKid, kKidTag);
    // 0x77 belongs to no record, so that wounded person makes the raid neither a kid's nor a
    // protector's.
    const AboutCase cases[] = {
        {{}, false, false},
        {{kAdultTag, 0x77}, false, false},
        {{kAdultTag, kKidTag}, true, false},
        {{kProtectorTag}, false, true},
        {{kKidTag, kProtectorTag}, true, true},
    };
    for (const AboutCase& c : cases)
    {
        m_raid.m_woundedDwellers.Clear();
        for (const u8 tag : c.wounded)
            m_raid.m_woundedDwellers.Add(Guid(tag));
        EXPECT_EQ(m_raid.IsAboutKid(), c.kid) << c.wounded.size();
        EXPECT_EQ(m_raid.IsAboutProtector(), c.protector) << c.wounded.size();
    }
}
// ---- End of whom the raid is about ----

// ---- Saved form ----
TEST_F(DiaryRaidEntry, TheTenPropertiesReadBackInRegistrationOrder)
{
    // The list is compared with its order, so a property that is renamed, moved, added or dropped
    // shows up here.
    std::vector<std::string> names;
    for (const RTTIProperty* property :
         DravonDiaryEntryShelterAttacked::GetStaticRTTIClass()->GetProperties())
        names.push_back(property->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Loss", "AmmoLoss", "RealStealLoss", "WoundsTotal",
                                               "AttackPower", "PeopleWithWeapons", "PeopleWithNoWeapons",
                                               "Items", "UsedAmmo", "WoundedDwellers"}));

    DravonDiaryEntryShelterAttacked written;
    // The ten listed properties all get a value before writing, among them a negative and some
    // fractional ones, so that one lost on the way would show in the comparison of the two
    // objects.
    written.m_loss = 1.5f;
    written.m_ammoLoss = -2;
    written.m_realStealLoss = 30.25f;
    written.m_woundsTotal = 4.5f;
    written.m_attackPower = 7;
    written.m_peopleWithWeapons = 2;
    written.m_peopleWithNoWeapons = 3;
    written.m_items.Add(DravonSimpleItemListEntry());
    written.m_items[0].m_name = NameString("Item_Bandage");
    written.m_items[0].m_count = 3;
    written.m_usedAmmo.Add(DravonSimpleItemListEntry());
    written.m_usedAmmo[0].m_name = NameString("Item_Ammo");
    written.m_usedAmmo[0].m_count = 9;
    written.m_woundedDwellers.Add(Guid(kAdultTag));
    written.m_woundedDwellers.Add(Guid(kKidTag));
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, kModeSkipFlagged | kModeChecked));

    DravonDiaryEntryShelterAttacked read;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()),
                                               kModeSkipFlagged | kModeChecked));
    EXPECT_TRUE(read.GetRTTIClass()->PropertiesEqual(RTTIObjectAddress(&written), RTTIObjectAddress(&read)));
    EXPECT_EQ(read.m_ammoLoss, -2);
    EXPECT_EQ(read.m_attackPower, 7u);
    ASSERT_EQ(read.m_usedAmmo.Size(), 1);
    EXPECT_EQ(read.m_usedAmmo[0].m_count, 9u);
    ASSERT_EQ(read.m_woundedDwellers.Size(), 2);
    EXPECT_EQ(read.m_woundedDwellers[1], Guid(kKidTag));
}

TEST_F(DiaryRaidEntry, ARaidSavedWithTheLossAloneStillReads)
{
    DiaryRaidOldFormEntry old;
    old.m_loss = 12.5f;
    // The day belongs to the entry's base, so reading it back shows that the base's part of the
    // older image is understood as well.
    old.m_day = 6;
    Dynarray<u8> image;
    ASSERT_TRUE(old.SolidSerializeToImage(image, kModeSkipFlagged));

    DravonDiaryEntryShelterAttacked read;
    // A value set beforehand tells "left alone" from "reset", which a default could not.
    read.m_attackPower = 99;
    LogCapture log;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), kModeSkipFlagged))
        << log.All();
    EXPECT_EQ(read.m_loss, 12.5f);
    EXPECT_EQ(read.m_day, 6u);
    EXPECT_EQ(read.m_attackPower, 99u) << "not in the older form: left as it was";
    EXPECT_TRUE(read.m_woundedDwellers.IsEmpty());
}
// ---- End of saved form ----

// ---- The sample's raid ----
// The sample story-event configuration as the game reads it and the
// sample's English texts.
class DiaryRaidSample : public DiaryKindsTest
{
protected:
    void SetUp() override
    {
        DiaryKindsTest::SetUp();
        {
            // The mount is needed just while the configuration loads and goes away at the end of
            // this block, before the string manager is created. An ASSERT that fails here ends
            // SetUp, and the test body is not run.
            ScratchCommonMount common;
            ASSERT_TRUE(common.IsMounted());
            common.WriteBuiltSample("StoryEventConfig.bin.xml");
            ASSERT_TRUE(GetDravonStoryEventConfig().Load());
        }
        m_strings.emplace();
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        std::string line;
        while (std::getline(file, line))
        {
            // The first bar separates key from text, so "A|b|c" gives the key A and the text
            // "b|c". Lines without a bar or with an empty key are passed over.
            const size_t bar = line.find('|');
            if (bar == std::string::npos || bar == 0)
                continue;
            const std::string text = line.substr(bar + 1);
            // Widened char by char, one unit per byte, which is right for ASCII text.
            m_strings->SetEnglish(line.substr(0, bar).c_str(),
                                  std::u16string(text.begin(), text.end()).c_str());
        }
        AddFamily();
        DravonPersonalInfo man;
        man.m_name = NameString(kRaidTestMan);
        man.m_characterGUID = Guid(kRaidTestManTag);
        GetDravonDiary().AddCharacter(man);
        m_strings->SetEnglish(kAdult, u"Ada");
        m_strings->SetEnglish(kRaidTestMan, u"Cy");
    }
    void TearDown() override
    {
        // The strings go before the base class is torn down. On an empty optional reset() does
        // nothing, so this also holds when SetUp stopped before emplace().
        m_strings.reset();
        DiaryKindsTest::TearDown();
    }

    // Optional so that the manager's lifetime can be placed by hand, inside that of the base
    // fixture's setup.
    std::optional<ScratchStringManager> m_strings;
};

TEST_F(DiaryRaidSample, TheSampleRaidTellsTheNightInNineSentences)
{
    DravonDiaryEntryShelterAttacked raid;
    raid.ResolveConfigEntry();
    ASSERT_NE(raid.GetConfigEntry(), nullptr);
    // The loss is left at its default, and the account says the house came through untouched. One
    // armed and one unarmed make the mixed defenders' sentence, and two wounded the one that lists
    // names.
    raid.m_attackPower = 4;
    raid.m_realStealLoss = 40.5f;
    raid.m_peopleWithWeapons = 1;
    raid.m_peopleWithNoWeapons = 1;
    raid.m_woundedDwellers.Add(Guid(kAdultTag));
    raid.m_woundedDwellers.Add(Guid(kRaidTestManTag));
    Dynarray<unichar> out;
    raid.WriteAttackDescription(out);
    EXPECT_EQ(
        RaidTestUnits(out),
        u"Shortly after midnight someone hammered at the door. An armed band forced its way in. Luckily, the "
        u"house itself came through untouched. Some of us had weapons; the rest grabbed whatever was at "
        u"hand. Ada and Cy were hurt in the struggle. And that was not the worst of it. They carried off "
        u"most of what we had gathered. The doors still shut. |");

    // One wounded woman, named in her own forms.
    raid.m_woundedDwellers.RemoveAt(1);
    // The buffer still holds the first account; it is not cleared here because the call does that
    // itself.
    raid.WriteAttackDescription(out);
    EXPECT_NE(RaidTestUnits(out).find(u" Ada was hurt in the struggle, and she will need days to recover. "),
              std::u16string::npos);
}
// ---- End of the sample's raid ----
} // namespace
