// The emotional influence configuration over the sample the data build
// writes and the game reads from "common": both stored forms read back
// equal, the event texts are sorted once read, the look-ups answer as
// tables, and Reset empties what the start state holds empty.
#include "../config/GameplayRecordForms.h"
#include "DataBuild.h"
#include "core/random/RandomMWC.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/characters/DravonTraumaInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/DravonDiary.h"
#include "game/story/DiaryTestEntries.h"
#include "reflection/RTTIClass.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace emotionalinfluencetest
{
// Answers what the emotion look-ups ask a character: its psyche, its
// trauma and, for a kid, its protector.
class EmotionAnswers : public DravonComponent
{
public:
    // An event that is not subscribed to here does not get an answer from HandleGameEvent, so a
    // new question needs a line here and a branch there.
    EmotionAnswers()
    {
        SubscribeTo(DRAVON_EVENT_GETPSYCHEINFO);
        SubscribeTo(DRAVON_GET_TRAUMAINFO);
        SubscribeTo(DRAVON_EVENT_GETCHILDPROTECTOR);
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // The last branch takes whatever the first three do not, which is right while the protector
    // query is the one remaining subscription. A further event needs its own branch before it, or
    // its payload would be cast to the wrong type.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPSYCHEINFO)
            static_cast<DravonPsycheInfo*>(payload)->psycheTag = Psyche;
        else if (eventId == DRAVON_GET_TRAUMAINFO)
            static_cast<DravonTraumaInfo*>(payload)->traumaValue = Trauma;
        else if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
            static_cast<DravonPersonalInfo*>(payload)->m_name = Name;
        else
            static_cast<DravonChildProtectorQuery*>(payload)->protector = Protector;
    }
    // Tests change these fields between checks. They are read when a question arrives, so a new
    // value counts from the next look-up on.
    NameString Psyche;
    NameString Name;
    float Trauma = 0.0f;
    // Not owned: it points at the entity of another Character in the same test, which must live as
    // long as it is asked for. Null means the character has no protector.
    DravonGameEntity* Protector = nullptr;
};

// The entity lives on the heap, so its address stays the same when a Character is moved, and
// pointers taken with entity.get() remain good.
struct Character
{
    std::unique_ptr<DravonGameEntity> entity = std::make_unique<DravonGameEntity>();
    // A plain view of the component added to the entity, for setting answers later. It must not be
    // deleted through this pointer.
    EmotionAnswers* answers = nullptr;
};

// The psyche is given as an answer, but being a kid is a tag on the entity, so the two can be
// combined freely.
Character MakeCharacter(const char* psyche, bool kid)
{
    Character character;
    character.answers = new EmotionAnswers();
    character.answers->Psyche = NameString(psyche);
    character.entity->AddComponent(character.answers);
    if (kid)
        character.entity->AddTag(NameString("Kid"));
    return character;
}

class EmotionalInfluenceSample : public ::testing::Test
{
protected:
    // The order matters: the reader runs before anything is loaded, the folder exists before it is
    // mounted, and the sample is written before Load looks for it.
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Folder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Folder().c_str()));
        // The configuration and the diary are shared by the whole process, so what another test
        // left behind is cleared before the sample is read.
        Config().Reset();
        GetDravonDiary().Clear();
        WriteBuiltSample();
        LogCapture log;
        ASSERT_TRUE(Config().Load()) << log.All();
    }
    // Takes SetUp apart again, with the folder unmounted before the reader stops. m_home is a
    // member and so outlives this call, which keeps the folder's path valid until the mount is
    // gone.
    void TearDown() override
    {
        Config().Reset();
        GetDravonDiary().Clear();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    static DravonEmotionalInfluenceConfig& Config() { return GetDravonEmotionalInfluenceConfig(); }
    std::string Folder() const { return m_home.Path() + "/common"; }

    // Runs the XML source through the data build's own converter and stores the image under the
    // name Load expects, so the tests read what the build would produce and not a hand-made copy.
    void WriteBuiltSample() const
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) +
                               "/common/EmotionalInfluenceConfig.bin.xml",
                           std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::vector<u8> image;
        std::string error;
        ASSERT_TRUE(databuild::ConvertXMLSource(text.str(), "EmotionalInfluenceConfig.bin.xml", image, error))
            << error;
        // The stream closes when this function returns, which flushes the file before SetUp goes
        // on to Load.
        std::ofstream out(Folder() + "/EmotionalInfluenceConfig.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }

    // Returns a reference into the shared configuration, good until the next Reset. The check is
    // an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    const DravonEmotionalEventData& PlainDeath() const
    {
        const DravonEmotionalEventData* death =
            Config().FindEventData(NameString("DwellerDied"), NameString("Shot"));
        EXPECT_NE(death, nullptr);
        return *death;
    }

    testsupport::TempHome m_home;
};

// Copies the paths into plain strings, so that a whole list can be compared in order at once and
// printed on failure.
std::vector<std::string> Paths(const DynarraySafe<DravonEventTextData>& texts)
{
    std::vector<std::string> paths;
    for (const DravonEventTextData& text : texts)
        paths.push_back(text.m_textsPath.c_str());
    return paths;
}

TEST_F(EmotionalInfluenceSample, ReadsEveryListWithItsElementClasses)
{
    const DravonEmotionalInfluenceConfig& config = Config();
    EXPECT_EQ(config.m_impactLevelMaxDepressionValues.Size(), 3);
    ASSERT_EQ(config.m_eventsData.Size(), 2);
    ASSERT_EQ(config.m_traumaEffects.Size(), 3);
    EXPECT_STREQ(config.m_traumaEffects[0]->GetRTTIClass()->GetClassName(), "DravonTraumaEffectData");
    // Despair: only a broken dweller walks out, whatever its depression.
    const DravonTraumaEffectData* leave = config.FindTraumaEffect(TRAUMA_EFFECT_LEFT_SHELTER);
    ASSERT_NE(leave, nullptr);
    DravonPsycheInfo shaken;
    shaken.psycheTag = NameString("Gentle");
    shaken.psycheTagModifier = NameString("Shaken");
    // The next two checks each change one input of this call. A morale of depressed instead of
    // broken, or a depression of 50 instead of 70, takes the probability from 34 to 0.
    EXPECT_FLOAT_EQ(leave->GetProbability(shaken, 70.0f, MORALE_LEVEL_BROKEN), 34.0f);
    EXPECT_FLOAT_EQ(leave->GetProbability(shaken, 70.0f, MORALE_LEVEL_DEPRESSED), 0.0f);
    EXPECT_FLOAT_EQ(leave->GetProbability(shaken, 50.0f, MORALE_LEVEL_BROKEN), 0.0f)
        << "below its depression";
    const DravonTraumaEffectData* chat = config.FindTraumaEffect(TRAUMA_EFFECT_CHAT);
    ASSERT_NE(chat, nullptr);
    // The class name is asserted before the cast below, because static_cast does not check the
    // type, and reading m_maxTiredValue from another class would be undefined.
    ASSERT_STREQ(chat->GetRTTIClass()->GetClassName(), "DravonTraumaEffectChattingData");
    EXPECT_EQ(static_cast<const DravonTraumaEffectChattingData*>(chat)->m_maxTiredValue, 70.0f);
    EXPECT_EQ(chat->m_eventGroupId, NameString("Trauma")) << "a key the file leaves out keeps its default";
    // A kind of effect that the sample does not define gives null, so callers have to test the
    // result.
    EXPECT_EQ(config.FindTraumaEffect(TRAUMA_EFFECT_SUICIDE), nullptr);
    // The biographies of the Shelter's two dwellers, by their BioLogIDs.
    ASSERT_EQ(config.m_bioLogSettings.Size(), 2);
    EXPECT_EQ(config.m_bioLogSettings[0].m_dwellerId, NameString("SampleResident"));
    EXPECT_EQ(config.m_bioLogSettings[0].m_dwellerHistory.Size(), 3);
    EXPECT_EQ(config.m_bioLogSettings[1].m_dwellerId, NameString("SampleGuard"));
    EXPECT_EQ(config.m_bioLogSettings[1].m_dwellerHistory.Size(), 3);
    ASSERT_NE(config.FindParameterChangeScheme(NameString("WarmEvening")), nullptr);
    EXPECT_EQ(config.FindParameterChangeScheme(NameString("WarmEvening"))->m_parameters.Size(), 2);
    EXPECT_EQ(config.m_leftAndRobbedTraumaData.m_maxLoad, 3);
    // -1 is also what a new or reset record holds, as ExpectEmptied checks.
    EXPECT_EQ(config.m_angryRobberyData.m_maxLoad, -1) << "a robbery record the file leaves out";
    EXPECT_EQ(config.m_fadeAngryPointAfter, 2u);
    EXPECT_EQ(config.m_angryPointLimit, 5u);
    EXPECT_EQ(config.m_daysToNewProtector, 3);
}

// Texts of equal morale keep their file order: "Broken" before
// "BrokenQuiet".
TEST_F(EmotionalInfluenceSample, EventTextsAreSortedByMoraleHighestFirstOnceRead)
{
    // The sort has to be stable. Both broken texts have the same morale, and an unstable sort
    // could put "BrokenQuiet" first.
    EXPECT_EQ(Paths(PlainDeath().m_othersTexts),
              (std::vector<std::string>{
                  "Emotions/DwellerDied/Others/Broken", "Emotions/DwellerDied/Others/BrokenQuiet",
                  "Emotions/DwellerDied/Others/Sad", "Emotions/DwellerDied/Others/Neutral"}));
    // Two texts fit this morale and the first in the list wins, so the sorted order decides the
    // result.
    EXPECT_EQ(PlainDeath().PickText(false, MORALE_LEVEL_BROKEN, nullptr),
              NameString("Emotions/DwellerDied/Others/Broken"));
}

// Writes the loaded sample in the solid form and in XML, reads each into a new object and compares
// it with the source.
TEST_F(EmotionalInfluenceSample, BothStoredFormsReadBackEqual)
{
    const RTTIClass& record = *DravonEmotionalInfluenceConfig::GetStaticRTTIClass();
    const std::vector<u8> bytes = configtest::SolidBytes(record, &Config());
    // Without this, a writer that produced nothing would let the byte comparison at the end
    // compare two empty results.
    ASSERT_FALSE(bytes.empty());

    DravonEmotionalInfluenceConfig fromSolid;
    ASSERT_TRUE(configtest::ReadSolidBytes(record, bytes, &fromSolid));
    EXPECT_TRUE(record.PropertiesEqual(&Config(), &fromSolid));
    ASSERT_EQ(fromSolid.m_traumaEffects.Size(), 3);
    // The list holds base class pointers, so equal values are not enough: the third element must
    // come back as its derived class.
    EXPECT_STREQ(fromSolid.m_traumaEffects[2]->GetRTTIClass()->GetClassName(),
                 "DravonTraumaEffectChattingData");

    DravonEmotionalInfluenceConfig fromXML;
    configtest::XMLCopy(record, &Config(), &fromXML);
    EXPECT_TRUE(record.PropertiesEqual(&Config(), &fromXML));
    // Goes through the solid writer once more, so the copy made by way of XML has to match byte
    // for byte.
    EXPECT_EQ(configtest::SolidBytes(record, &fromXML), bytes);

    // Guards the comparisons above. If PropertiesEqual said yes to everything, this check against
    // a default object would fail.
    DravonEmotionalInfluenceConfig defaults;
    EXPECT_FALSE(record.PropertiesEqual(&Config(), &defaults)) << "the sample leaves the defaults";
}

// A threshold counts once the change reaches it, equality included: 19.9 gives 1 and 20.0 gives 2.
// The third is passed by 30 but not by 25, and relief such as -10 reaches none.
TEST_F(EmotionalInfluenceSample, ImpactLevelCountsTheThresholdsNotAboveTheChange)
{
    const struct
    {
        float change;
        i32 level;
    } cases[] = {{-10.0f, 0}, {9.9f, 0},  {10.0f, 1}, {19.9f, 1},
                 {20.0f, 2},  {25.0f, 2}, {30.0f, 3}, {31.0f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(Config().GetImpactLevel(c.change), c.level) << c.change;

    // With no thresholds there is nothing to count, so even a change of 100 is level 0.
    DravonEmotionalInfluenceConfig empty;
    EXPECT_EQ(empty.GetImpactLevel(100.0f), 0);
}

// Steady has a row starting at 5 points with 0.2 and a later one with 0.5. So 4 points lie before
// the first row and give 0, 7 still takes the first, and 99 stays on the last.
TEST_F(EmotionalInfluenceSample, AngryLeaveProbabilityTakesTheLastRowAtOrBelowThePoints)
{
    const struct
    {
        const char* psyche;
        u32 points;
        float probability;
    } cases[] = {{"Steady", 0, 0.0f}, {"Steady", 4, 0.0f},  {"Steady", 5, 0.2f},
                 {"Steady", 7, 0.2f}, {"Steady", 10, 0.5f}, {"Steady", 99, 0.5f},
                 {"sTEADY", 7, 0.2f}, {"Gentle", 10, 0.0f}, {"", 10, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(Config().GetAngryLeaveProbability(NameString(c.psyche), c.points), c.probability)
            << c.psyche << " " << c.points;
}

TEST_F(EmotionalInfluenceSample, RowsThatStartAboveThePointsGiveNoProbability)
{
    // The row starts at 3 points, so 2 finds no row at or below it and gives 0, while 3 is
    // included and gives 0.7.
    DravonShelterLeaveProbability late;
    late.m_probabilities.Grow(1, true);
    late.m_probabilities[0].m_angryPoints = 3;
    late.m_probabilities[0].m_probability = 0.7f;
    EXPECT_EQ(late.GetProbability(2), 0.0f);
    EXPECT_EQ(late.GetProbability(3), 0.7f);
    // An empty list has to answer 0 without reading a row.
    EXPECT_EQ(DravonShelterLeaveProbability().GetProbability(5), 0.0f);
}

// Passes are numbered from 0, so a largest pass of 1 means two passes.
TEST_F(EmotionalInfluenceSample, TraumaPassCountIsTheLargestPassPlusOne)
{
    EXPECT_EQ(Config().GetTraumaPassCount(), 2u);
    DravonEmotionalInfluenceConfig empty;
    // A configuration without effects still reports one pass, not zero.
    EXPECT_EQ(empty.GetTraumaPassCount(), 1u);

    // A pass at the top of the range must not wrap the count to none.
    DravonEmotionalInfluenceConfig last;
    last.m_traumaEffects.Add(new DravonTraumaEffectData(TRAUMA_EFFECT_CRY));
    // Adding 1 to the largest u32 would wrap to 0, and a loop over the passes would then run none.
    // The count stays at the maximum instead.
    last.m_traumaEffects[0]->m_processingPass = 0xFFFFFFFFu;
    EXPECT_EQ(last.GetTraumaPassCount(), 0xFFFFFFFFu);
}

TEST_F(EmotionalInfluenceSample, EventsAreFoundByGroupAndId)
{
    Dynarray<const DravonEmotionalEventData*> deaths;
    Config().CollectEventsOfGroup(NameString("DwellerDied"), deaths);
    ASSERT_EQ(deaths.Size(), 2);
    // The addresses are compared, not the contents: the collected pointers refer to the
    // configuration's own definitions. Reset deletes those, so such a list must not be kept across
    // it.
    EXPECT_EQ(deaths[0], &PlainDeath());
    EXPECT_EQ(deaths[1], Config().FindEventData(NameString("DwellerDied"), NameString("Suicide")));
    EXPECT_EQ(Config().FindEventData(NameString("DwellerDied"), NameString("Drowned")), nullptr);
    Dynarray<const DravonEmotionalEventData*> none;
    // A group without definitions leaves the list empty, which is no error.
    Config().CollectEventsOfGroup(NameString("ShelterAttacked"), none);
    EXPECT_TRUE(none.IsEmpty());
}

// The first argument of PickText chooses the list, true for the owner's texts and false for the
// others'. The filter then looks at the Kid tag, and the morale has to fit a text.
TEST_F(EmotionalInfluenceSample, TextsFollowTheFilterOfTheirList)
{
    const Character adult = MakeCharacter("Steady", false);
    const Character kid = MakeCharacter("Steady", true);
    const DravonEmotionalEventData* suicide =
        Config().FindEventData(NameString("DwellerDied"), NameString("Suicide"));
    ASSERT_NE(suicide, nullptr);
    const NameString sad("Emotions/DwellerDied/Suicide/Sad");
    EXPECT_EQ(suicide->PickText(false, MORALE_LEVEL_SAD, adult.entity.get()), sad);
    EXPECT_TRUE(suicide->PickText(false, MORALE_LEVEL_SAD, kid.entity.get()).IsEmpty()) << "only adults";
    // Without a character there is nobody to filter, so the adults' text is still given.
    EXPECT_EQ(suicide->PickText(false, MORALE_LEVEL_SAD, nullptr), sad);
    EXPECT_TRUE(suicide->PickText(false, MORALE_LEVEL_CONTENT, adult.entity.get()).IsEmpty());
    EXPECT_TRUE(suicide->PickText(true, MORALE_LEVEL_SAD, adult.entity.get()).IsEmpty()) << "no owner texts";

    DravonEmotionalEventData kidsOnly;
    // The owner list has its own filter, separate from that of the others' list, so it is tested
    // on a definition built by hand.
    kidsOnly.m_ownerTextsFilter = TEXTS_FILTER_ONLY_KIDS;
    kidsOnly.m_ownerTexts.Grow(1, true);
    kidsOnly.m_ownerTexts[0].m_textsPath = NameString("Emotions/Kid");
    EXPECT_TRUE(kidsOnly.PickText(true, MORALE_LEVEL_SAD, adult.entity.get()).IsEmpty());
    EXPECT_EQ(kidsOnly.PickText(true, MORALE_LEVEL_SAD, kid.entity.get()), NameString("Emotions/Kid"));
}

// The base change is the row for the psyche of the one who cheers: -10 for Steady. It becomes -20
// when the cheered one is a kid and the cheerer is its protector.
TEST_F(EmotionalInfluenceSample, CheeringAKidDoublesOnlyFromItsOwnProtector)
{
    Character cheerer = MakeCharacter("Steady", false);
    Character stranger = MakeCharacter("Steady", false);
    Character kid = MakeCharacter("Gentle", true);
    Character adult = MakeCharacter("Gentle", false);
    kid.answers->Protector = cheerer.entity.get();
    // The adult has the same protector as the kid, which shows that the relation alone does not
    // double the change; the Kid tag is needed too.
    adult.answers->Protector = cheerer.entity.get();
    // This psyche has no row in the sample, so the change is 0 even when a kid is cheered.
    Character unknownPsyche = MakeCharacter("Restless", false);
    const struct
    {
        const char* name;
        DravonGameEntity* cheerer;
        DravonGameEntity* cheered;
        // The two null cases differ. Without a cheerer there is no psyche to look up and the
        // result is 0, while without a cheered character the plain -10 remains.
        float change;
    } cases[] = {{"kid by its protector", cheerer.entity.get(), kid.entity.get(), -20.0f},
                 {"kid by a stranger", stranger.entity.get(), kid.entity.get(), -10.0f},
                 {"adult", cheerer.entity.get(), adult.entity.get(), -10.0f},
                 {"psyche without a row", unknownPsyche.entity.get(), kid.entity.get(), 0.0f},
                 {"nobody cheering", nullptr, kid.entity.get(), 0.0f},
                 {"nobody cheered", cheerer.entity.get(), nullptr, -10.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(Config().GetDepressionChangeOnCheer(c.cheerer, c.cheered), c.change) << c.name;
}

// The sample's two sets: a plain one and a kid one.
TEST_F(EmotionalInfluenceSample, CheerSetsPreferTheirTagThenTheKidRelation)
{
    Character adultA = MakeCharacter("Steady", false);
    Character adultB = MakeCharacter("Steady", false);
    Character kid = MakeCharacter("Gentle", true);
    // The choice is random among the sets that fit. In both calls one set fits, so the result has
    // to be the same under each of the five seeds.
    for (u32 seed = 1; seed < 6; ++seed)
    {
        SeedRandomMWC(seed, seed * 7);
        EXPECT_EQ(Config().GetRandomCheerAnimationSetIndex(adultA.entity.get(), adultB.entity.get()), 0);
        EXPECT_EQ(Config().GetRandomCheerAnimationSetIndex(adultA.entity.get(), kid.entity.get()), 1);
    }

    // A tagged set wins over the kid relation; with no candidate at all the
    // draw picks among every set.
    DravonEmotionalInfluenceConfig config;
    // All three sets are for a kid relation, yet both characters are adults. The one way to a
    // match is therefore the tag of the third set.
    config.m_cheerDwellerAnimationSets.Grow(3, true);
    config.m_cheerDwellerAnimationSets[0].m_kidRelation = true;
    config.m_cheerDwellerAnimationSets[1].m_kidRelation = true;
    config.m_cheerDwellerAnimationSets[2].m_reqTag = NameString("Musician");
    config.m_cheerDwellerAnimationSets[2].m_kidRelation = true;
    // The tag goes on the second character, the one being cheered, and makes index 2 the sole
    // candidate.
    adultB.entity->AddTag(NameString("Musician"));
    SeedRandomMWC(11, 13);
    EXPECT_EQ(config.GetRandomCheerAnimationSetIndex(adultA.entity.get(), adultB.entity.get()), 2);

    // Takes the number the next call will draw, then seeds again, because drawing moves the
    // generator on. The expectation therefore depends on the look-up using the first number it
    // draws.
    SeedRandomMWC(11, 13);
    const u32 draw = RandomMWC();
    SeedRandomMWC(11, 13);
    // Without a second character there is neither a tag nor a kid relation, so no set fits and the
    // draw runs over all three: draw % 3.
    EXPECT_EQ(config.GetRandomCheerAnimationSetIndex(adultA.entity.get(), nullptr),
              static_cast<i32>(draw % 3))
        << "no adult set and no tag";
    // Without sets there is no index to give, so the answer is -1 and callers must expect it.
    EXPECT_EQ(DravonEmotionalInfluenceConfig().GetRandomCheerAnimationSetIndex(adultA.entity.get(), nullptr),
              -1);
}

TEST_F(EmotionalInfluenceSample, HelpAndCheerNamesComeFromTheirFirstEntry)
{
    const DravonEmotionalInfluenceConfig& config = Config();
    const NameString bandages("Bandages");
    EXPECT_EQ(config.GetHelpDwellerSpeak(bandages), NameString("Emotions/Help/Bandages"));
    EXPECT_EQ(config.GetHelpDwellerAnimationName(bandages), NameString("Help_Bandage_Giver"));
    EXPECT_EQ(config.GetHelpDwellerVictimAnimationName(bandages), NameString("Help_Bandage_Taker"));
    // An item without settings gives an empty name, so callers have to check for one.
    EXPECT_TRUE(config.GetHelpDwellerSpeak(NameString("Meds")).IsEmpty());

    ASSERT_EQ(config.GetCheerDwellerAnimationSetCount(), 2);
    EXPECT_EQ(config.GetCheerDwellerAnimationName(0), NameString("Cheer_Pat_Giver"));
    EXPECT_EQ(config.GetCheerDwellerVictimAnimationName(0), NameString("Cheer_Pat_Taker"));
    EXPECT_EQ(config.GetCheerDwellerAnimationNamePhaseTwo(0), NameString("Cheer_Pat_Giver_End"));
    EXPECT_EQ(config.GetCheerDwellerVictimAnimationNamePhaseTwo(0), NameString("Cheer_Pat_Taker_End"));
    EXPECT_EQ(config.GetCheerDwellerAnimationDistance(1), 0.5f);
    // The sample has sets 0 and 1. Indexes outside that range, including the -1 that the random
    // choice can return, give an empty name and do not read past the list.
    EXPECT_TRUE(config.GetCheerDwellerAnimationName(2).IsEmpty());
    EXPECT_TRUE(config.GetCheerDwellerAnimationName(-1).IsEmpty());
    // The distance has no empty value, so an index out of range falls back to 1.0.
    EXPECT_EQ(config.GetCheerDwellerAnimationDistance(5), 1.0f);
}

// A stamp of `type` about `character`, handed to the diary.
DravonDiaryEntry* DiaryEntry(u32 type, const char* character, u32 flags)
{
    // The caller receives a bare pointer and must pass it on, as the tests do by giving it
    // straight to AddEntry.
    return diarytest::StampEntry(type, character, flags).release();
}

// Both are deaths of a kind, but the group "DwellerDied" answers to type 4 and not to 5, which the
// requirement test relies on.
constexpr u32 kDiaryDwellerDied = 4;
constexpr u32 kDiaryCharacterKilled = 5;

// Fields not named here keep their defaults. With hero set, the entry must also be about the
// character who is asked.
DravonBioLogRequiredEventsEntry Requirement(const char* eventId, bool invert, bool hero = false)
{
    DravonBioLogRequiredEventsEntry required;
    required.m_eventId = NameString(eventId);
    required.m_invertCondition = invert;
    required.m_eventHero = hero;
    return required;
}

// The diary grows step by step, and each check depends on the entries added before it, so the
// order of the statements must be kept.
TEST_F(EmotionalInfluenceSample, RequirementsReadTheDiaryOrTheTrauma)
{
    Character dweller = MakeCharacter("Steady", false);
    DravonGameEntity* who = dweller.entity.get();
    // An empty diary: only an inverted requirement holds.
    EXPECT_TRUE(Requirement("DwellerDied", true).IsSatisfied(who));
    EXPECT_FALSE(Requirement("DwellerDied", false).IsSatisfied(who));

    // Neither this entry, which is of another type, nor the hidden one with flag 0x8 after it may
    // satisfy the requirement.
    GetDravonDiary().AddEntry(DiaryEntry(kDiaryCharacterKilled, "", 0), true);
    GetDravonDiary().AddEntry(DiaryEntry(kDiaryDwellerDied, "", 0x8), true);
    EXPECT_FALSE(Requirement("DwellerDied", false).IsSatisfied(who)) << "a hidden entry does not count";
    GetDravonDiary().AddEntry(DiaryEntry(kDiaryDwellerDied, "", 0), true);
    EXPECT_TRUE(Requirement("dwellerdied", false).IsSatisfied(who)) << "the group ignores case";
    EXPECT_FALSE(Requirement("DwellerDied", true).IsSatisfied(who));
    // The asked character has no name yet and the entry names nobody. Two empty names must not
    // count as a match.
    EXPECT_FALSE(Requirement("DwellerDied", false, true).IsSatisfied(who)) << "the entry is about nobody";
    // From here on the character has a name to compare, so the next two entries show a wrong hero
    // and then the right one.
    dweller.answers->Name = NameString("Resident");
    GetDravonDiary().AddEntry(DiaryEntry(kDiaryDwellerDied, "Guard", 0), true);
    EXPECT_FALSE(Requirement("DwellerDied", false, true).IsSatisfied(who)) << "about somebody else";
    GetDravonDiary().AddEntry(DiaryEntry(kDiaryDwellerDied, "Resident", 0), true);
    EXPECT_TRUE(Requirement("DwellerDied", false, true).IsSatisfied(who));
    // Visible deaths are in the diary by now, but none with the cause Suicide, so the narrower
    // requirement still fails.
    DravonBioLogRequiredEventsEntry bySubId = Requirement("DwellerDied", false);
    bySubId.m_eventSubId = NameString("Suicide");
    EXPECT_FALSE(bySubId.IsSatisfied(who));

    // Without an event: the trauma against the limit, never inverted.
    DravonBioLogRequiredEventsEntry trauma = Requirement("", true);
    EXPECT_FALSE(trauma.IsSatisfied(who)) << "limit -1";
    trauma.m_traumaLimit = 50;
    dweller.answers->Trauma = 50.0f;
    EXPECT_TRUE(trauma.IsSatisfied(who));
    dweller.answers->Trauma = 50.5f;
    EXPECT_FALSE(trauma.IsSatisfied(who));
}

// The history has three tiers and gives at most one text for each: the first entry whose
// requirements hold. A tier with no such entry adds nothing.
TEST_F(EmotionalInfluenceSample, HistoryTextsTakeTheFirstEarnedEntryOfEachTier)
{
    Character dweller = MakeCharacter("Steady", false);
    const DravonBioLogSettingsEntry& bio = Config().m_bioLogSettings[0];
    // Passing -1 collects from all tiers in order, any other number from that tier alone.
    auto collect = [&](i32 tier)
    {
        DynarraySafe<NameString> texts;
        bio.CollectHistoryTexts(dweller.entity.get(), texts, tier);
        std::vector<std::string> names;
        for (const NameString& text : texts)
            names.push_back(text.c_str());
        return names;
    };
    dweller.answers->Trauma = 80.0f;
    // At a trauma of 80 and with no death in the diary, the last tier has nothing to give, so two
    // texts come back.
    EXPECT_EQ(collect(-1),
              (std::vector<std::string>{"BioLog/SampleResident/Arrival", "BioLog/SampleResident/QuietDays"}));
    GetDravonDiary().AddEntry(DiaryEntry(kDiaryDwellerDied, "", 0), true);
    dweller.answers->Trauma = 10.0f;
    // The death puts Mourning in the place of QuietDays, and the trauma of 10 earns the last tier
    // its text. Arrival stays.
    EXPECT_EQ(collect(-1),
              (std::vector<std::string>{"BioLog/SampleResident/Arrival", "BioLog/SampleResident/Mourning",
                                        "BioLog/SampleResident/Steady"}));
    EXPECT_EQ(collect(2), (std::vector<std::string>{"BioLog/SampleResident/Steady"}));
    // Tier 3 lies past the last one, since counting starts at 0, and gives an empty list.
    EXPECT_TRUE(collect(3).empty());
}

// ---- Reset and the start state ----

// An event definition that counts its deletions.
class CountedEvent : public RTTIReflected<CountedEvent, DravonEmotionalEventData>
{
public:
    static constexpr const char* kRTTIClassName = "TestCountedEmotionalEvent";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<CountedEvent>&) {}

    // The configuration deletes through a base class pointer. The virtual destructor brings that
    // here, so the count rises once for each event deleted.
    ~CountedEvent() override { ++s_deleted; }
    // Shared by all tests in the process, so a test sets it to 0 before it counts.
    static inline int s_deleted = 0;
};

// Gives what ExpectEmptied looks at a value other than its start value, so that a field Reset
// leaves out is noticed. A field newly added to Reset belongs in both functions.
void FillEverything(DravonEmotionalInfluenceConfig& config)
{
    config.m_impactLevelMaxDepressionValues.Add(5.0f);
    // Two events, so that deleting just the first would show in the count.
    config.m_eventsData.Add(new CountedEvent());
    config.m_eventsData.Add(new CountedEvent());
    config.m_traumaEffects.Add(new DravonTraumaEffectChattingData());
    config.m_bioLogSettings.Grow(1, true);
    config.m_helpDwellerSettings.Grow(1, true);
    config.m_guitarTracks.Grow(1, true);
    config.m_cheerDwellerAnimationSets.Grow(1, true);
    config.m_depressionChangeOnCheer.Grow(1, true);
    config.m_interactions.Grow(1, true);
    config.m_parameterChangeSchemes.Grow(1, true);
    config.m_shelterLeaveProbabilities.Grow(1, true);
    // The loop runs over addresses, because a braced list of the names themselves would hold
    // copies and leave the configuration unchanged.
    for (NameString* text :
         {&config.m_cheerDwellerConversationId, &config.m_cheerKidConversationId,
          &config.m_cheerDwellerGiverRole, &config.m_cheerDwellerTakerRole, &config.m_bioLogAbstinentText,
          &config.m_bioLogSmokerText, &config.m_bioLogCoffeeDrinkerText, &config.m_foodTag,
          &config.m_medicineTag, &config.m_bandagesTag})
    {
        text->Set("text");
    }
    config.m_childSpectatorProtectorHeroEmoInfluenceMultiplier = 3.5f;
    config.m_cheerKidByProtectorMultiplier = 0.5f;
    config.m_daysToNewProtector = 6;
    for (DravonRobberyData* robbery : {&config.m_leftAndRobbedTraumaData, &config.m_angryRobberyData})
    {
        robbery->m_maxLoad = 4;
        robbery->m_maxValue = 150.0f;
        robbery->m_excludedItems.Add(NameString("Jewellery"));
    }
    // From here on come the values that Reset keeps. They differ from the defaults too, for
    // example 0.3 against 0.1, so restoring one by mistake would be seen.
    config.m_linearScaleFactor = 0.3f;
    config.m_parabolicFactor = 2.0f;
    config.m_bioLogAbsDepressionValue = 12.0f;
    config.m_avgDepressionChangeForCheerfulMusic = -7.0f;
    config.m_fadeOutAmbient = 0.9f;
    config.m_fadeAngryPointAfter = 4;
    config.m_angryPointLimit = 9;
}

// Checks the storage as well as the size: a list that was emptied but held on to its buffer would
// pass the first line and fail the second.
template <typename List> void ExpectFreed(const List& list, const char* what)
{
    EXPECT_TRUE(list.IsEmpty()) << what;
    EXPECT_EQ(list.Data, nullptr) << what << " keeps its storage";
}

// What a reset empties and restores; a new object starts so.
void ExpectEmptied(const DravonEmotionalInfluenceConfig& config)
{
    ExpectFreed(config.m_impactLevelMaxDepressionValues, "ImpactLevelMaxDepressionValues");
    ExpectFreed(config.m_eventsData, "Events data");
    ExpectFreed(config.m_traumaEffects, "Trauma Effects");
    ExpectFreed(config.m_bioLogSettings, "BioLog Settings");
    ExpectFreed(config.m_helpDwellerSettings, "Help Dweller Settings");
    ExpectFreed(config.m_guitarTracks, "Guitar Tracks");
    ExpectFreed(config.m_cheerDwellerAnimationSets, "CheerDwellerAnimationSets");
    ExpectFreed(config.m_depressionChangeOnCheer, "DepressionChangeOnCheer");
    ExpectFreed(config.m_interactions, "Interactions");
    ExpectFreed(config.m_parameterChangeSchemes, "Schemes");
    for (const NameString* text :
         {&config.m_cheerDwellerConversationId, &config.m_cheerKidConversationId,
          &config.m_cheerDwellerGiverRole, &config.m_cheerDwellerTakerRole, &config.m_bioLogAbstinentText,
          &config.m_bioLogSmokerText, &config.m_bioLogCoffeeDrinkerText, &config.m_foodTag,
          &config.m_medicineTag, &config.m_bandagesTag})
    {
        EXPECT_TRUE(text->IsEmpty());
    }
    // These two go back to working multipliers and not to 0, which would wipe out the influence
    // they scale.
    EXPECT_EQ(config.m_childSpectatorProtectorHeroEmoInfluenceMultiplier, 1.2f);
    EXPECT_EQ(config.m_cheerKidByProtectorMultiplier, 2.0f);
    EXPECT_EQ(config.m_daysToNewProtector, 0);
    for (const DravonRobberyData* robbery : {&config.m_leftAndRobbedTraumaData, &config.m_angryRobberyData})
    {
        EXPECT_EQ(robbery->m_maxLoad, -1);
        EXPECT_EQ(robbery->m_maxValue, -1.0f);
        ExpectFreed(robbery->m_excludedItems, "ExcludedItems");
    }
}

TEST(EmotionalInfluenceReset, EmptiesTheListsAndRestoresItsScalarsButKeepsTheTuning)
{
    // Events from an earlier test may already have been counted, so the count starts again here.
    CountedEvent::s_deleted = 0;
    DravonEmotionalInfluenceConfig config;
    FillEverything(config);
    config.Reset();
    ExpectEmptied(config);
    EXPECT_EQ(CountedEvent::s_deleted, 2) << "every event definition is deleted";
    EXPECT_EQ(config.m_linearScaleFactor, 0.3f);
    EXPECT_EQ(config.m_parabolicFactor, 2.0f);
    EXPECT_EQ(config.m_bioLogAbsDepressionValue, 12.0f);
    EXPECT_EQ(config.m_avgDepressionChangeForCheerfulMusic, -7.0f);
    EXPECT_EQ(config.m_fadeOutAmbient, 0.9f);
    EXPECT_EQ(config.m_fadeAngryPointAfter, 4u);
    EXPECT_EQ(config.m_angryPointLimit, 9u);
    // Not part of ExpectEmptied, because this list survives a reset together with the tuning
    // values.
    EXPECT_EQ(config.m_shelterLeaveProbabilities.Size(), 1) << "the leave probabilities stay";

    // A second reset of an empty configuration is harmless.
    config.Reset();
    ExpectEmptied(config);
}

TEST(EmotionalInfluenceReset, StartsAsAResetLeavesItAndDeletesItsElementsWithIt)
{
    // No Reset is called on this object: its constructor alone has to produce the state that
    // ExpectEmptied describes.
    const DravonEmotionalInfluenceConfig fresh;
    ExpectEmptied(fresh);
    EXPECT_EQ(fresh.m_linearScaleFactor, 0.1f);
    EXPECT_EQ(fresh.m_parabolicFactor, 1.2f);
    EXPECT_EQ(fresh.m_avgDepressionChangeForCheerfulMusic, -20.0f);
    EXPECT_EQ(fresh.m_fadeOutAmbient, 0.35f);
    EXPECT_EQ(fresh.GetFileName(), std::string("EmotionalInfluenceConfig"));
    EXPECT_EQ(fresh.GetDisplayName(), std::string("Emotion Config"));
    EXPECT_EQ(fresh.GetScriptClassName(), std::string("DravonEmotionalInfluenceConfig"));

    CountedEvent::s_deleted = 0;
    {
        // The inner block ends the object's life before the count is read. Reset is not called
        // here, so the two deletions come from the destructor.
        DravonEmotionalInfluenceConfig filled;
        FillEverything(filled);
    }
    EXPECT_EQ(CountedEvent::s_deleted, 2);
}

TEST(EmotionalEventRecords, ShelterAttackDefinitionsHoldTheirLossRangeAndCaption)
{
    DravonEmotionalEventShelterAttackData attack;
    // The class sets its group itself, so a new definition is in "ShelterAttacked" without being
    // told.
    EXPECT_EQ(attack.m_groupId, NameString("ShelterAttacked"));
    attack.m_lossFrom = 10.0f;
    attack.m_lossTo = 20.0f;
    // Both ends belong to the range: 10.0 and 20.0 are inside, 9.9 and 20.1 outside.
    EXPECT_FALSE(attack.HoldsLoss(9.9f));
    EXPECT_TRUE(attack.HoldsLoss(10.0f));
    EXPECT_TRUE(attack.HoldsLoss(20.0f));
    EXPECT_FALSE(attack.HoldsLoss(20.1f));
    char caption[64];
    attack.GetCaption(caption, sizeof(caption));
    // The losses are printed with six decimals. The caption is 46 characters long and so fits the
    // buffer of 64 with its terminator.
    EXPECT_STREQ(caption, "ShelterAttacked : Loss [10.000000 - 20.000000]");
    DravonEmotionalEventData plain;
    plain.m_groupId = NameString("DwellerDied");
    plain.m_eventId = NameString("Suicide");
    char small[8];
    // A buffer of 8 holds 7 characters and the terminator, so the caption is cut to "Dweller". The
    // result is the length written, 7, and not the length the full caption would have, as snprintf
    // would return.
    EXPECT_EQ(plain.GetCaption(small, sizeof(small)), 7u);
    EXPECT_STREQ(small, "Dweller");
}
} // namespace emotionalinfluencetest
