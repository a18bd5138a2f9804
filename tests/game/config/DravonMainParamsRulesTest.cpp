/*
 * Checks the rules by which DravonMainParams turns its values into answers, working on records in
 * memory and on XML text instead of the stored file. Most tests build a fresh record, set the few
 * values a rule depends on, and compare the answers with a table of cases around its limits. The
 * home scene tests also depend on state outside the record, the random generator and the memory of
 * repeated picks, so they seed the one and reset the other before choosing. The last tests cover
 * the smaller records: introduction entries, influences, the tag names and the starting values.
 */
#include "core/random/RandomLCG.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What the main parameters answer the game: the walk-link kinds, the
// lighting colours, the getters, the choice of the home scene, the emptying
// and the resource reports; the introduction entries and the tag names.
namespace
{
std::unique_ptr<DravonMainParams> MakeParams()
{
    return std::make_unique<DravonMainParams>();
}

void ExpectVector(const Vector& v, float x, float y, float z, float w, const char* what)
{
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
    EXPECT_FLOAT_EQ(v.w, w) << what;
}

void SetHomeScenes(DravonMainParams& params, std::initializer_list<const char*> scenes)
{
    // Frees the old list first, so a second call in the same test replaces the scenes and does not
    // add to them.
    params.m_homeSceneNames.Free();
    for (const char* scene : scenes)
    {
        params.m_homeSceneNames.Add(NameString(scene));
    }
}
} // namespace

// The index is part of the contract: the rows are compared by position, so reordering the kinds
// fails even if every kind is still present.
TEST(DravonMainParamsWalkLinks, TheTableHoldsTheTenKindsInIndexOrder)
{
    struct Row
    {
        const char* name;
        u8 verticalMove, stopAllowed, stairsMove;
        float cost;
        u8 noClimb, simpleMove;
    };
    const Row rows[] = {
        {"Simple", 0, 1, 0, 1, 1, 1},        {"Stairs", 1, 0, 1, 1, 1, 0},   {"Ladder", 1, 0, 0, 3, 0, 0},
        {"LadderLong", 1, 0, 0, 3, 0, 0},    {"EdgeLeft", 1, 0, 0, 3, 0, 0}, {"EdgeRight", 1, 0, 0, 3, 0, 0},
        {"Hole", 1, 0, 0, 2, 0, 0},          {"DoorIn", 0, 0, 0, 1, 1, 0},   {"DoorOut", 0, 0, 0, 1, 1, 0},
        {"SimpleNonStop", 0, 0, 0, 1, 1, 0},
    };
    auto params = MakeParams();
    // Bounded by the record's own count, so `rows` must have an entry for each kind; a new kind
    // needs a new row here.
    for (u32 index = 0; index < DravonMainParams::kWalkLinkKindCount; ++index)
    {
        const Row& row = rows[index];
        DravonWalkLinkKind kind;
        ASSERT_TRUE(params->GetWalkLinkKind(index, kind));
        EXPECT_STREQ(kind.Name, row.name);
        EXPECT_EQ(kind.VerticalMove, row.verticalMove) << row.name;
        EXPECT_EQ(kind.StopAllowed, row.stopAllowed) << row.name;
        EXPECT_EQ(kind.StairsMove, row.stairsMove) << row.name;
        EXPECT_EQ(kind.Cost, row.cost) << row.name;
        EXPECT_EQ(kind.NoClimb, row.noClimb) << row.name;
        EXPECT_EQ(kind.SimpleMove, row.simpleMove) << row.name;
        // 99 is no valid index, so a lookup that returns true without storing its result is
        // noticed.
        u32 found = 99;
        EXPECT_TRUE(DravonMainParams::FindWalkLinkKind(row.name, found));
        EXPECT_EQ(found, index);
    }
    DravonWalkLinkKind untouched;
    // The count itself is the first index out of range. The call must refuse it and leave the
    // passed kind as it was, with its name still null.
    EXPECT_FALSE(params->GetWalkLinkKind(DravonMainParams::kWalkLinkKindCount, untouched));
    EXPECT_EQ(untouched.Name, nullptr);
    // Names compare exactly; an unknown name leaves the caller's kind.
    u32 kept = 4;
    // These differ from real names by case, by a trailing space, by being empty and by being only
    // the start of "DoorIn" and "DoorOut".
    for (const char* other : {"simple", "Ladder ", "", "Door"})
    {
        EXPECT_FALSE(DravonMainParams::FindWalkLinkKind(other, kept)) << other;
    }
    EXPECT_FALSE(DravonMainParams::FindWalkLinkKind(nullptr, kept));
    EXPECT_EQ(kept, 4u);
}

// Gives the keys the costs 10 to 19 in the order listed, then looks each kind up by name.
// "SimpleNonStop Move Cost", for example, is the second key and gets 11, but its kind stands last
// in the table, at index 9; taking the position of the key as the index would put the cost on
// "Stairs".
TEST(DravonMainParamsWalkLinks, EachMovementCostKeySetsItsOwnKind)
{
    // The keys come in another order than the table.
    const std::pair<const char*, const char*> keyToKind[] = {
        {"Simple Move Cost", "Simple"},          {"SimpleNonStop Move Cost", "SimpleNonStop"},
        {"Stairs Move Cost", "Stairs"},          {"Ladder Move Cost", "Ladder"},
        {"Long Ladder Move Cost", "LadderLong"}, {"Edge Left Move Cost", "EdgeLeft"},
        {"Edge Right Move Cost", "EdgeRight"},   {"Hole Move Cost", "Hole"},
        {"Door In Move Cost", "DoorIn"},         {"Door Out Move Cost", "DoorOut"},
    };
    auto params = MakeParams();
    float cost = 10.0f;
    for (const auto& [key, kindName] : keyToKind)
    {
        ASSERT_TRUE(params->SetPropertyFromString(key, std::to_string(cost).c_str())) << key;
        cost += 1.0f;
    }
    // Checked in a second pass, after all the keys are set, so a key that overwrites another
    // kind's cost is found as well.
    cost = 10.0f;
    for (const auto& [key, kindName] : keyToKind)
    {
        u32 index = 0;
        ASSERT_TRUE(DravonMainParams::FindWalkLinkKind(kindName, index));
        DravonWalkLinkKind kind;
        ASSERT_TRUE(params->GetWalkLinkKind(index, kind));
        EXPECT_FLOAT_EQ(kind.Cost, cost) << key;
        cost += 1.0f;
    }
}

// These colours and times belong to the code and not to the configuration file, so this table is
// the place where a change to them shows.
TEST(DravonMainParamsLighting, TheColoursAndTimesHaveTheirFixedValues)
{
    auto params = MakeParams();
    const DravonLightingColours& lighting = params->GetLighting();
    ExpectVector(lighting.ShelterConditionTint, 1, 1, 1, 1, "ShelterConditionTint");
    ExpectVector(lighting.ShelterConditionGoodTint, 1, 1, 1, 1, "ShelterConditionGoodTint");
    ExpectVector(lighting.ShelterConditionBadTint, 1, 0, 0, 1, "ShelterConditionBadTint");
    ExpectVector(lighting.MenuTint, 1, 1, 1, 1, "MenuTint");
    ExpectVector(lighting.AttentionTint, 1, 0.23f, 0, 1, "AttentionTint");
    ExpectVector(lighting.CriticalConditionTint, 0.5f, 0, 1, 1, "CriticalConditionTint");
    EXPECT_FLOAT_EQ(lighting.AttentionPulsePeriod, 2.0f);
    EXPECT_FLOAT_EQ(lighting.CriticalConditionHoldTime, 30.0f);
    ExpectVector(lighting.NightTint, 0, 0.55f, 1, 1, "NightTint");
    ExpectVector(lighting.NightAlarmTint, 1, 0, 0, 1, "NightAlarmTint");
    ExpectVector(lighting.DwellerHurtTint, 0, 0, 0, 1, "DwellerHurtTint");
    ExpectVector(lighting.VisitTint, 0, 1, 0, 1, "VisitTint");
    // Nothing of it is a key, and emptying the record leaves it.
    EXPECT_EQ(DravonMainParams::GetStaticRTTIClass()->FindProperty("ShelterConditionTint"), nullptr);
    // A value unlike the default of 1, so that a Reset that restored the defaults would be told
    // apart from one that leaves the lighting alone.
    params->GetLighting().ShelterConditionTint = Vector(0.5f, 0.5f, 0.5f, 1.0f);
    params->Reset();
    ExpectVector(params->GetLighting().ShelterConditionTint, 0.5f, 0.5f, 0.5f, 1, "after Reset");
}

// Reset is not a return to the defaults: names, most lists and the camera rotation are emptied,
// while numbers, switches and colours keep what was set. Every value set below differs from its
// starting value, or from empty, so either behaviour can be seen.
TEST(DravonMainParamsReset, EmptiesNamesAndListsAndKeepsNumbers)
{
    auto params = MakeParams();
    params->m_dayDurationInSeconds = 600.0f;
    params->m_cellSizeX = 2.5f;
    params->m_outdoorCellCount = 12;
    params->m_dayBeginHour = 8;
    params->m_godMode = true;
    params->m_blurColor = HDRColor(1, 2, 3, 4, 0.5f);
    params->m_gamepadCameraOffset = Vector(1.0f, 2.0f, 3.0f, 4.0f);
    params->m_cameraRotation = Vector(1.0f, 2.0f, 3.0f, 4.0f);
    params->m_complicationTierMaxGamesPlayed.Add(5);
    params->m_complicationTierMaxGamesPlayed.Add(10);
    params->m_menuSceneName.Set("Menu");
    params->m_gamepadPlacementHelperName.Set("Helper");
    for (DynarraySafe<NameString>* names :
         {&params->m_homeSceneNames, &params->m_disableStateIcons, &params->m_gameplayIntroMessages,
          &params->m_dwellerWeapons, &params->m_defenseWeapons, &params->m_defenseMeleeWeapons,
          &params->m_dieAnimations, &params->m_dieInCloseCombatAnimations, &params->m_dwellerTagsToRemove})
    {
        names->Add(NameString("x"));
    }
    params->m_introSequence.Grow(2, true);
    params->m_nightJobs.Grow(1, true);
    // A list inside a list element, so the freeing has to reach nested storage as well.
    params->m_nightJobs[0].m_influences.Grow(3, true);
    params->m_enemyWoundedLevels.Grow(2, true);

    params->Reset();

    // Every name key, the defaults included, reads empty.
    const RTTIClass& record = *DravonMainParams::GetStaticRTTIClass();
    // Walks all the properties, so a name key added later is checked without being listed here;
    // only the total below needs changing.
    u32 names = 0;
    for (const RTTIProperty* property : record.GetProperties())
    {
        if (property->GetTypeCode() == kTypeNameString)
        {
            ++names;
            EXPECT_STREQ(params->GetPropertyValueAsString(property->GetName()), "") << property->GetName();
        }
    }
    EXPECT_EQ(names, 21u);
    // These two start with text in a new record, so an empty result shows that the defaults were
    // cleared and not put back.
    EXPECT_TRUE(params->m_hackDefaultHomeSceneName.IsEmpty());
    EXPECT_TRUE(params->m_characterLocalizedNamesDirectory.IsEmpty());
    for (const DynarraySafe<NameString>* list :
         {&params->m_homeSceneNames, &params->m_disableStateIcons, &params->m_gameplayIntroMessages,
          &params->m_dwellerWeapons, &params->m_defenseWeapons, &params->m_defenseMeleeWeapons,
          &params->m_dieAnimations, &params->m_dieInCloseCombatAnimations, &params->m_dwellerTagsToRemove})
    {
        EXPECT_EQ(list->CurrentSize, 0);
        // A size of zero alone would also hold for a list that keeps its memory for reuse.
        EXPECT_EQ(list->Data, nullptr) << "storage freed";
    }
    EXPECT_EQ(params->m_introSequence.CurrentSize, 0);
    EXPECT_EQ(params->m_nightJobs.CurrentSize, 0);
    EXPECT_EQ(params->m_enemyWoundedLevels.CurrentSize, 0);
    // The rotation is the exception among the vectors: it goes to zero, while the gamepad camera
    // offset set to the same numbers is kept.
    ExpectVector(params->m_cameraRotation, 0, 0, 0, 0, "CameraRotation");

    // Numbers, colours, vectors and the tier bounds stay.
    EXPECT_EQ(params->m_dayDurationInSeconds, 600.0f);
    EXPECT_EQ(params->m_cellSizeX, 2.5f);
    EXPECT_EQ(params->m_outdoorCellCount, 12);
    EXPECT_EQ(params->m_dayBeginHour, 8u);
    EXPECT_TRUE(params->m_godMode);
    EXPECT_EQ(params->m_blurColor.r, 1);
    ExpectVector(params->m_gamepadCameraOffset, 1, 2, 3, 4, "Gamepad camera offset");
    // The tier bounds are the exception among the lists and keep both elements.
    EXPECT_EQ(params->m_complicationTierMaxGamesPlayed.CurrentSize, 2);
}

// Covers the two rules that compute something. The time scale is game seconds per real second, and
// the tier is the number of bounds that the games played have reached.
TEST(DravonMainParamsGetters, DayTimeScaleAndComplicationTiersAroundTheirBounds)
{
    auto params = MakeParams();
    struct DayCase
    {
        u32 begin, end;
        float duration, scale;
    };
    // In the fifth row 7 - 21 wraps around to 4294967282 as an unsigned number, and 3600 / 3600
    // leaves it as it is. In the last row 50400 / 1e-42 is about 5e46, above the largest float of
    // about 3.4e38, so the answer is 0. Equal hours give a day of no length and also 0.
    const DayCase dayCases[] = {
        {7, 21, 840.0f, 60.0f}, // the default hours: 14 x 3600 / duration
        {7, 21, 0.0f, 0.0f},    // no duration set: no clock rather than infinity
        {7, 21, -10.0f, 0.0f},
        {7, 7, 100.0f, 0.0f},
        {21, 7, 3600.0f, 4294967282.0f}, // the hour difference is unsigned
        {7, 21, 1e-42f, 0.0f},           // a result beyond float range is no clock either
    };
    for (const DayCase& c : dayCases)
    {
        params->m_dayBeginHour = c.begin;
        params->m_dayEndHour = c.end;
        params->m_dayDurationInSeconds = c.duration;
        EXPECT_FLOAT_EQ(params->GetDayTimeScale(), c.scale)
            << c.begin << "-" << c.end << " in " << c.duration;
    }

    EXPECT_EQ(params->GetComplicationTier(0), 0) << "no bounds";
    EXPECT_EQ(params->GetComplicationTier(1000), 0);
    EXPECT_EQ(params->GetComplicationTierMaxGames(0), 0);
    params->m_complicationTierMaxGamesPlayed.Add(5);
    params->m_complicationTierMaxGamesPlayed.Add(10);
    // With the bounds 5 and 10, four games are still tier 0 and the fifth enters tier 1, so a
    // bound belongs to the tier above it. The largest unsigned count must give 2; read as a signed
    // number it would be -1 and fall into tier 0.
    const std::pair<u32, i32> tiers[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {0xFFFFFFFFu, 2}};
    for (const auto& [games, tier] : tiers)
    {
        EXPECT_EQ(params->GetComplicationTier(games), tier) << games << " games";
    }
    params->m_complicationTierMaxGamesPlayed.Add(20);
    // The most games of a tier is its bound less one: 5, 10 and 20 give 4, 9 and 19. The tier
    // after the last bound has no upper end and answers 0, as do tiers further out and negative
    // ones.
    const std::pair<i32, i32> maxGames[] = {{0, 4}, {1, 9}, {2, 19}, {3, 0}, {5, 0}, {-1, 0}};
    for (const auto& [tier, games] : maxGames)
    {
        EXPECT_EQ(params->GetComplicationTierMaxGames(tier), games) << "tier " << tier;
    }
}

class DravonHomeSceneChoice : public ::testing::Test
{
protected:
    // The memory of earlier picks is not part of the record and outlives it, so picks of one test
    // would count towards the repeats of the next. It is cleared on both sides, which also
    // protects tests outside this fixture.
    void SetUp() override { ResetHomeSceneRepeatMemory(); }
    void TearDown() override { ResetHomeSceneRepeatMemory(); }

    // Returns the picks in order as copied strings. Each call moves the random generator and the
    // repeat count, so the result depends on what ran before it.
    std::vector<std::string> Choose(const DravonMainParams& params, int calls)
    {
        std::vector<std::string> picks;
        for (int i = 0; i < calls; ++i)
        {
            picks.emplace_back(params.ChooseHomeSceneName().c_str());
        }
        return picks;
    }
};

TEST_F(DravonHomeSceneChoice, WithoutScenesTheDefaultIsChosenAndNothingIsDrawn)
{
    auto params = MakeParams();
    SeedRandomLCG(2);
    EXPECT_STREQ(params->ChooseHomeSceneName().c_str(), "!CURRENT/0_home_shelter_nu3");
    // The first value after seed 2 is 0 and the second 45, so reading 0 here means that the choice
    // drew nothing.
    EXPECT_EQ(RandomLCG(), 0u) << "the generator did not move";
}

TEST_F(DravonHomeSceneChoice, OneSceneIsAlwaysChosenAlsoPastTheRepeatLimit)
{
    auto params = MakeParams();
    SetHomeScenes(*params, {"only"});
    SeedRandomLCG(12345);
    // Seven picks go past the limit of three in a row twice. Moving on from the only scene has to
    // come back to it and not run past the end of the list.
    EXPECT_EQ(Choose(*params, 7), std::vector<std::string>(7, "only"));
}

TEST_F(DravonHomeSceneChoice, TheFourthPickOfOneSceneInARowMovesToTheNext)
{
    auto params = MakeParams();
    SetHomeScenes(*params, {"a", "b", "c"});
    // From seed 2 the generator's first values are 0, 45, 29216 and 24198:
    // with three scenes the first two pick "a", the next two "b".
    SeedRandomLCG(2);
    // The numbers are scaled to the list and not reduced by a remainder: 29216 leaves 2 when
    // divided by 3, which would pick "c", but the expected pick is "b". No scene comes up more
    // than twice here, so the repeat rule does not act yet.
    EXPECT_EQ(Choose(*params, 4), (std::vector<std::string>{"a", "a", "b", "b"}));

    // With two scenes all four fall in the first half: the fourth moves on,
    // and the count starts again from there.
    SetHomeScenes(*params, {"a", "b"});
    ResetHomeSceneRepeatMemory();
    SeedRandomLCG(2);
    // 45 is odd, so a remainder by two would already pick "b" at the second place. Here the first
    // three picks are "a" by number, and the fourth would be "a" too but is moved to "b".
    EXPECT_EQ(Choose(*params, 4), (std::vector<std::string>{"a", "a", "a", "b"}));
    // One draw per choice.
    SeedRandomLCG(2);
    for (int i = 0; i < 4; ++i)
    {
        RandomLCG();
    }
    // The fifth number is taken directly first. After four choices from the same seed the next
    // draw must equal it, even though the fourth choice was moved on; drawing again for a repeat
    // would shift the sequence.
    const u32 fifth = RandomLCG();
    SeedRandomLCG(2);
    ResetHomeSceneRepeatMemory();
    Choose(*params, 4);
    EXPECT_EQ(RandomLCG(), fifth);
}

// Reported names are added behind those already in the caller's list, and an entry of another type
// adds nothing, even when it has data as "Intro/Text" does. The repeated "intro" stays, so a
// caller that wants each name once has to sort that out itself.
TEST(DravonMainParamsResources, VideoEntriesOfTheIntroductionAreReportedInOrderWithDuplicates)
{
    auto params = MakeParams();
    const std::pair<u32, const char*> entries[] = {
        {DravonIntroSequenceEntry::kTypeVideo, "intro"},
        {DravonIntroSequenceEntry::kTypeUIText, "Intro/Text"},
        {DravonIntroSequenceEntry::kTypeCooldown, ""},
        {DravonIntroSequenceEntry::kTypeVideo, "city"},
        {DravonIntroSequenceEntry::kTypeVideo, "intro"},
    };
    for (const auto& [type, data] : entries)
    {
        DravonIntroSequenceEntry entry;
        entry.m_type = type;
        entry.m_data.Set(data);
        params->m_introSequence.Add(entry);
    }
    DynarraySafe<NameString> names;
    names.Add(NameString("already"));
    params->CollectMoreResourceNames(0, names);
    ASSERT_EQ(names.CurrentSize, 4);
    EXPECT_STREQ(names[0].c_str(), "already");
    EXPECT_STREQ(names[1].c_str(), "intro");
    EXPECT_STREQ(names[2].c_str(), "city");
    EXPECT_STREQ(names[3].c_str(), "intro");
}

// An entry without a platform plays everywhere, and otherwise the name must match exactly, as "pc"
// does not count as "PC". The expected answers are those of a build whose platform is "PC".
TEST(DravonIntroSequenceEntries, APlatformEntryPlaysOnlyOnThatPlatform)
{
    const std::pair<const char*, bool> cases[] = {{"", true}, {"PC", true}, {"PS4", false}, {"pc", false}};
    for (const auto& [platform, plays] : cases)
    {
        DravonIntroSequenceEntry entry;
        entry.m_enableOnlyOnPlatform.Set(platform);
        EXPECT_EQ(entry.PlaysOnThisPlatform(), plays) << "\"" << platform << "\"";
    }
}

TEST(DravonIntroSequenceEntries, TheTypeIsWrittenAndReadByName)
{
    auto params = MakeParams();
    params->m_dayDurationInSeconds = 600.0f;
    // In falling order, so the position in the list differs from the value: entry 0 is Cooldown
    // (2), entry 1 is UIText (1) and entry 2 is Video (0).
    for (u32 type : {2u, 1u, 0u})
    {
        DravonIntroSequenceEntry entry;
        entry.m_type = type;
        params->m_introSequence.Add(entry);
    }
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(*params, text));
    std::string xml(text.Data);
    EXPECT_NE(xml.find("Value=\"Cooldown\""), std::string::npos) << xml.substr(0, 2000);
    EXPECT_NE(xml.find("Value=\"UIText\""), std::string::npos);
    EXPECT_NE(xml.find("Value=\"Video\""), std::string::npos);

    // Names read back as their values and a number still reads; an unknown
    // name is reported and leaves the fresh entry's value.
    const auto replaced = [&xml](const std::string& from, const std::string& to)
    {
        std::string changed = xml;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    auto read = MakeParams();
    LogCapture log;
    ASSERT_TRUE(
        XMLDeserializeFromText(*read, replaced("Value=\"Cooldown\"", "Value=\"UIText\"").c_str(), "test"));
    ASSERT_EQ(read->m_introSequence.CurrentSize, 3);
    // Entry 0 was Cooldown and now reads as 1; entry 1 was UIText all along, and Video stays 0.
    EXPECT_EQ(read->m_introSequence[0].m_type, 1u);
    EXPECT_EQ(read->m_introSequence[1].m_type, 1u);
    EXPECT_EQ(read->m_introSequence[2].m_type, 0u);

    ASSERT_TRUE(XMLDeserializeFromText(*read, replaced("Value=\"Video\"", "Value=\"2\"").c_str(), "test"));
    // Still three entries after a second read into the same record: the list is replaced, not
    // extended.
    ASSERT_EQ(read->m_introSequence.CurrentSize, 3);
    EXPECT_EQ(read->m_introSequence[2].m_type, 2u);

    ASSERT_TRUE(
        XMLDeserializeFromText(*read, replaced("Value=\"UIText\"", "Value=\"Interactive\"").c_str(), "test"));
    ASSERT_EQ(read->m_introSequence.CurrentSize, 3);
    // The previous read left 1 in this place. Getting 0 shows that the entry was built anew before
    // the unknown name was met, so no old value remains.
    EXPECT_EQ(read->m_introSequence[1].m_type, 0u);
    EXPECT_EQ(log.Count("\"Interactive\" names no value"), 1) << log.All();
    // The capture has been running since before the first read, so this also shows that the valid
    // names and the plain number were read without any report.
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
}

TEST(DravonInfluenceRecord, KeysFlagsAndAMissingBehaviourReadAsNone)
{
    const RTTIClass* record = DravonDwellerStateElementConfigParameterInfluence::GetStaticRTTIClass();
    // Fatal, because the checks below index the three properties by position.
    ASSERT_EQ(record->GetProperties().Size(), 3);
    EXPECT_STREQ(record->GetProperties()[0]->GetName(), "Name");
    EXPECT_STREQ(record->GetProperties()[1]->GetName(), "Value");
    const RTTIProperty* behaviour = record->GetProperties()[2];
    EXPECT_STREQ(behaviour->GetName(), "Level Change Behaviour");
    EXPECT_EQ(behaviour->GetFlags(), 0x80u);
    EXPECT_EQ(behaviour->GetTypeCode(), static_cast<u32>(kTypeUnsignedInt));

    DravonDwellerStateElementConfigParameterInfluence influence;
    void* address = RTTIObjectAddress(&influence);
    // The member is an unsigned number, but its text form is a name: "Floor" is stored as 1 and,
    // further down, 2 is written as "Ceil".
    behaviour->FromString(address, "Floor");
    EXPECT_EQ(influence.m_levelChangeBehaviour, 1u);
    EXPECT_STREQ(record->GetPropertyValueAsString(address, "Level Change Behaviour"), "Floor");
    // 7 has no name, so it is written as the number itself and the value is not lost in the text.
    influence.m_levelChangeBehaviour = 7;
    EXPECT_STREQ(record->GetPropertyValueAsString(address, "Level Change Behaviour"), "7");

    // A night job whose influence leaves the behaviour out.
    auto params = MakeParams();
    params->m_dayDurationInSeconds = 600.0f;
    params->m_nightJobs.Grow(1, true);
    params->m_nightJobs[0].m_influences.Grow(1, true);
    // Must not be 0, the value expected when the key is left out; otherwise a behaviour that was
    // read and one that was missing would look the same.
    params->m_nightJobs[0].m_influences[0].m_levelChangeBehaviour = 2;
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(*params, text));
    std::string xml(text.Data);
    // The exact text of one property, spacing included, as it is cut out of the document below. If
    // the writer's layout changes, this string has to follow.
    const std::string prop = "<Prop Name=\"Level Change Behaviour\" Value=\"Ceil\" />";
    const size_t at = xml.find(prop);
    // Fatal, since erasing at npos would throw.
    ASSERT_NE(at, std::string::npos) << xml.substr(0, 3000);
    xml.erase(at, prop.size());
    auto read = MakeParams();
    ASSERT_TRUE(XMLDeserializeFromText(*read, xml.c_str(), "test"));
    ASSERT_EQ(read->m_nightJobs.CurrentSize, 1);
    ASSERT_EQ(read->m_nightJobs[0].m_influences.CurrentSize, 1);
    EXPECT_EQ(read->m_nightJobs[0].m_influences[0].m_levelChangeBehaviour, 0u);
}

// Ties three things together for each tag: its place in the record, its key and its text. The key
// is the text with "Tag" added, so "Heater" belongs to "HeaterTag".
TEST(DravonNameStringConstants, FillSetsTheFiveTagsAndClearEmptiesThem)
{
    DravonNameStringConstants tags;
    const char* const expected[] = {"Heater", "SleepInBed", "JustFocusedWithGamepad", "UseItem",
                                    "ShelterExitDoor"};
    const RTTIClass* record = DravonNameStringConstants::GetStaticRTTIClass();
    ASSERT_EQ(record->GetProperties().Size(), 5);
    // A new record holds no tags; the texts appear only once Fill has been called.
    for (i32 i = 0; i < 5; ++i)
    {
        EXPECT_STREQ(
            record->GetPropertyValueAsString(RTTIObjectAddress(&tags), record->GetProperties()[i]->GetName()),
            "");
    }
    tags.Fill();
    for (i32 i = 0; i < 5; ++i)
    {
        const char* name = record->GetProperties()[i]->GetName();
        EXPECT_EQ(std::string(name), std::string(expected[i]) + "Tag");
        EXPECT_STREQ(record->GetPropertyValueAsString(RTTIObjectAddress(&tags), name), expected[i]);
    }
    // Reads one member directly as well, so the check does not rest on the property lookup alone.
    EXPECT_STREQ(tags.ShelterExitDoorTag.c_str(), "ShelterExitDoor");
    tags.Clear();
    for (const NameString* tag : {&tags.HeaterTag, &tags.SleepInBedTag, &tags.JustFocusedWithGamepadTag,
                                  &tags.UseItemTag, &tags.ShelterExitDoorTag})
    {
        EXPECT_TRUE(tag->IsEmpty());
    }
    // Filling and clearing `tags` works on that object alone; the program's record is a separate
    // one.
    EXPECT_TRUE(GetDravonNameStringConstants().HeaterTag.IsEmpty()) << "the program's record starts empty";
}

// The program's record starts equal to a new one (ConfigStartStateTest.cpp);
// these are the values it starts with.
TEST(DravonMainParamsGlobal, ARecordStartsWithItsDefaults)
{
    // Const on purpose: the three name getters must be callable on a record that cannot be
    // changed.
    const DravonMainParams params;
    EXPECT_STREQ(params.GetFileName(), "MainConfig");
    EXPECT_STREQ(params.GetDisplayName(), "Main Config");
    EXPECT_STREQ(params.GetScriptClassName(), "DravonMainParams");
    // The day length has no usable default. Until a file or the caller sets it, GetDayTimeScale
    // answers 0 and the day clock stands still.
    EXPECT_EQ(params.m_dayDurationInSeconds, 0.0f);
    ExpectVector(params.m_cameraRotation, 0, 0, 0, 0, "CameraRotation");
    // The scene that ChooseHomeSceneName falls back to when the list is empty. Reset clears this
    // name too, so the fallback holds for a new record and not for an emptied one.
    EXPECT_STREQ(params.m_hackDefaultHomeSceneName.c_str(), "!CURRENT/0_home_shelter_nu3");
    EXPECT_STREQ(params.m_accountMenuSceneName.c_str(), "AccountMenu");
    EXPECT_STREQ(params.m_characterLocalizedNamesDirectory.c_str(), "Names");
    EXPECT_EQ(params.m_blurColor.r, 255);
    EXPECT_EQ(params.m_darkColor.r, 0);
    EXPECT_EQ(params.m_darkColor.a, 255);
    ExpectVector(params.m_dwellerClickableBBoxSize, 1, 1, 2, 1, "DwellerClickableBBoxSize");
    EXPECT_EQ(params.m_instantSleepLevelTired, -1);
    EXPECT_FLOAT_EQ(params.m_groundLevel, -20.0f);
    // Together with the end hour this gives the day of 14 hours on which the expected time scales
    // in these tests are based.
    EXPECT_EQ(params.m_dayBeginHour, 7u);
    EXPECT_EQ(params.m_dayEndHour, 21u);
}
