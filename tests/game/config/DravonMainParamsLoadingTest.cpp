/*
 * Writes "MainConfig.bin" as a given class version would have stored it, loads it into another
 * record and compares the two. SetEveryKeyAwayFromItsDefault prepares the written record, so that
 * a key that was read can be told from one left alone. The version tests depend on this: a key in
 * the file must equal the written record, and a key newer than the file must equal a record that
 * was only Reset. The remaining tests load twice, load nothing or half a file, and load day
 * lengths that cannot drive a clock.
 */
#include "MainParamsFiles.h"
#include "game/config/DravonConfigBase.h"
#include "reflection/RTTIProperty.h"
#include "support/LogCapture.h"

#include <cmath>
#include <limits>
#include <memory>

// The main parameters read from "MainConfig.bin": files of every class
// version, the emptying before each load and the check of the day's length.
namespace
{
// Gives every key of `params` a value unlike its default: numbers and
// switches changed, names set to their key, one element in every list.
void SetEveryKeyAwayFromItsDefault(DravonMainParams& params)
{
    // The properties work on the object address given by RTTIObjectAddress, so the same conversion
    // is used here and in the comparisons below.
    void* address = RTTIObjectAddress(&params);
    for (const RTTIProperty* property : DravonMainParams::GetStaticRTTIClass()->GetProperties())
    {
        void* member = property->GetDataPointer(address);
        switch (property->GetTypeCode())
        {
        // The offset carries a fraction and is easy to recognise in the expected values of later
        // tests: a default of 0.66 becomes 8.16 and one of 100 becomes 107.5.
        case kTypeFloat:
            *static_cast<float*>(member) += 7.5f;
            break;
        case kTypeInt:
            *static_cast<i32*>(member) += 7;
            break;
        case kTypeUnsignedInt:
            *static_cast<u32*>(member) += 7;
            break;
        // Inverting works for either default, where setting true would leave a switch that is
        // already on unchanged.
        case kTypeBool:
            *static_cast<bool*>(member) = !*static_cast<bool*>(member);
            break;
        case kTypeNameString:
            // Using the key as the value makes the names differ from each other, so a name read
            // into the wrong member is noticed.
            static_cast<NameString*>(member)->Set(property->GetName());
            break;
        case kTypeVector:
            *static_cast<Vector*>(member) = Vector(1.0f, 2.0f, 3.0f, 4.0f);
            break;
        case kTypeHDRColor:
            *static_cast<HDRColor*>(member) = HDRColor(1, 2, 3, 4, 2.0f);
            break;
        // Lists and other types without a case come here unchanged; the code after the loop fills
        // them by hand. A key of a new type needs a case or a line there, or the version test
        // cannot tell whether it was read.
        default:
            break;
        }
    }
    // Adding to a list that starts empty is enough to make it differ from its default.
    for (DynarraySafe<NameString>* names :
         {&params.m_homeSceneNames, &params.m_disableStateIcons, &params.m_gameplayIntroMessages,
          &params.m_dwellerWeapons, &params.m_defenseWeapons, &params.m_defenseMeleeWeapons,
          &params.m_dieAnimations, &params.m_dieInCloseCombatAnimations, &params.m_dwellerTagsToRemove})
    {
        names->Add(NameString("listed"));
    }
    params.m_complicationTierMaxGamesPlayed.Add(5);
    DravonIntroSequenceEntry intro;
    intro.m_type = DravonIntroSequenceEntry::kTypeCooldown;
    intro.m_enableOnlyOnPlatform.Set("PC");
    params.m_introSequence.Add(intro);
    // Only two of the multipliers are set. The slow walk one stays at its default and is checked
    // as 1.0 after loading.
    DravonEnemyWoundedLevelEntry wounded;
    wounded.m_walkSpeedMultiplier = 0.5f;
    wounded.m_runSpeedMultiplier = 0.25f;
    params.m_enemyWoundedLevels.Add(wounded);
    // Grow creates the element first, and its name and influences are then set in place.
    params.m_nightJobs.Grow(1, true);
    params.m_nightJobs[0].m_nightJobName.Set("Guard");
    DravonDwellerStateElementConfigParameterInfluence influence;
    influence.m_name.Set("Tired");
    influence.m_value = 2.0f;
    // Stored as 2, which the version test reads back as a plain number.
    influence.m_levelChangeBehaviour = DravonDwellerStateElementConfigParameterInfluence::kLevelChangeCeil;
    params.m_nightJobs[0].m_levelInfluences.Add(influence);
}

bool HasKey(const RTTIClass& record, const char* key)
{
    const RTTIProperty* property = record.FindProperty(key);
    // Group headings are properties too and can be found by name, so the type has to be checked
    // before a name counts as a key.
    return property != nullptr && property->GetTypeCode() != kTypeGroup;
}

class DravonMainParamsLoading : public MainParamsFiles
{
};
} // namespace

// Two sources must agree for each key and version: the record built for that version and the
// version noted on the property. The first also decides which of the two prepared records the
// loaded value is compared with.
TEST_F(DravonMainParamsLoading, EachClassVersionReadsItsKeysAndLeavesNewerOnesAtTheirDefaults)
{
    auto written = std::make_unique<DravonMainParams>();
    SetEveryKeyAwayFromItsDefault(*written);
    // What a key absent from the file reads as: its default, names and lists
    // emptied.
    auto emptied = std::make_unique<DravonMainParams>();
    // A load empties the record before reading, so the right comparison for an absent name is the
    // emptied one: a name whose default is "AccountMenu" reads as empty, while an absent number
    // keeps its default.
    emptied->Reset();

    const RTTIClass& current = *DravonMainParams::GetStaticRTTIClass();
    // Runs up to the current version, so raising kClassVersion brings the new version under test
    // without a change here.
    for (u32 version = 1; version <= DravonMainParams::kClassVersion; ++version)
    {
        SCOPED_TRACE("class version " + std::to_string(version));
        WriteMainConfig(*written, version);
        VersionRecord older(version);
        auto read = std::make_unique<DravonMainParams>();
        ASSERT_TRUE(read->Load());
        u32 keysInFile = 0;
        for (const RTTIProperty* property : current.GetProperties())
        {
            if (property->GetTypeCode() == kTypeGroup)
            {
                // A group heading holds no value to compare.
                continue;
            }
            const bool inFile = HasKey(older.m_record, property->GetName());
            keysInFile += inFile ? 1 : 0;
            EXPECT_EQ(inFile, property->GetSinceVersion() <= version) << property->GetName();
            // For a version 4 file, for example, the widescreen field of view is newer than the
            // file and comes from `emptied` as 50, while the long ladder cost is in the file and
            // comes from `written` as 10.5.
            const DravonMainParams& expected = inFile ? *written : *emptied;
            EXPECT_TRUE(property->Equals(RTTIObjectAddress(read.get()), RTTIObjectAddress(&expected)))
                << property->GetName() << (inFile ? " is in the file" : " is newer than the file");
        }
        // Guards the loop itself: if the lookup found hardly any keys, the comparisons above could
        // pass while checking little but defaults.
        EXPECT_GT(keysInFile, 250u);
    }
}

// Spells out, with literal numbers, some of what the previous test derives from the property
// records, so a wrong version number on one of these keys is caught even if both derived sources
// agree on it.
TEST_F(DravonMainParamsLoading, OlderFilesKeepTheNamedNewerKeysAtTheirDefaults)
{
    auto written = std::make_unique<DravonMainParams>();
    SetEveryKeyAwayFromItsDefault(*written);
    struct Case
    {
        u32 version;
        float turnBackOnStairsAngle;
        float rotationTimeMultiplier;
        float longLadderMoveCost;
        float longLadderMoveCostMult;
        float widescreenFOV;
        bool accountMenuSceneNameEmpty;
    };
    // Each row differs from the one before where a version added keys. Version 2 brings the two
    // gamepad values and the account menu name (100 becomes 107.5, 0.66 becomes 8.16), version 4
    // the two long ladder costs (3 becomes 10.5, 1 becomes 8.5) and version 5 the widescreen field
    // of view (50 becomes 57.5). Version 3 changes none of these columns.
    const Case cases[] = {
        {1, 100.0f, 0.66f, 3.0f, 1.0f, 50.0f, true},   {2, 107.5f, 8.16f, 3.0f, 1.0f, 50.0f, false},
        {3, 107.5f, 8.16f, 3.0f, 1.0f, 50.0f, false},  {4, 107.5f, 8.16f, 10.5f, 8.5f, 50.0f, false},
        {5, 107.5f, 8.16f, 10.5f, 8.5f, 57.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("class version " + std::to_string(c.version));
        WriteMainConfig(*written, c.version);
        auto read = std::make_unique<DravonMainParams>();
        ASSERT_TRUE(read->Load());
        EXPECT_FLOAT_EQ(read->m_gamepadTurnBackOnStairsAngle, c.turnBackOnStairsAngle);
        EXPECT_FLOAT_EQ(read->m_gamepadRotationTimeMultiplier, c.rotationTimeMultiplier);
        EXPECT_FLOAT_EQ(read->m_longLadderMoveCost, c.longLadderMoveCost);
        EXPECT_FLOAT_EQ(read->m_longLadderMoveCostMult, c.longLadderMoveCostMult);
        EXPECT_FLOAT_EQ(read->m_cameraMaxWidescreenFOV, c.widescreenFOV);
        EXPECT_EQ(read->m_accountMenuSceneName.IsEmpty(), c.accountMenuSceneNameEmpty);
        // Keys of every version, and the embedded records, always come through.
        EXPECT_FLOAT_EQ(read->m_cellSizeX, 8.5f);
        // The size checks are fatal because the following lines index the lists.
        ASSERT_EQ(read->m_nightJobs.CurrentSize, 1);
        ASSERT_EQ(read->m_nightJobs[0].m_levelInfluences.CurrentSize, 1);
        EXPECT_EQ(read->m_nightJobs[0].m_levelInfluences[0].m_levelChangeBehaviour, 2u);
        ASSERT_EQ(read->m_enemyWoundedLevels.CurrentSize, 1);
        EXPECT_FLOAT_EQ(read->m_enemyWoundedLevels[0].m_runSpeedMultiplier, 0.25f);
        // Never set in the written record, so this is the embedded record's own default carried
        // through the file.
        EXPECT_FLOAT_EQ(read->m_enemyWoundedLevels[0].m_slowWalkSpeedMultiplier, 1.0f);
    }
}

// Pins the layout of the record. Adding, removing or moving a key or a group is meant to fail
// here, and the counts and lists must then be changed on purpose.
TEST_F(DravonMainParamsLoading, TheRecordHoldsOneLevelOfThreeHundredAndTwoKeysInGroupOrder)
{
    const RTTIClass& record = *DravonMainParams::GetStaticRTTIClass();
    EXPECT_STREQ(record.GetClassName(), "DravonMainParams");
    EXPECT_EQ(record.GetVersion(), 5u);
    EXPECT_EQ(record.GetAncestors().Size(), 1);
    std::vector<std::string> groups;
    std::vector<std::string> keys;
    for (const RTTIProperty* property : record.GetProperties())
    {
        (property->GetTypeCode() == kTypeGroup ? groups : keys).push_back(property->GetName());
    }
    // The order is compared as well as the names, so moving a whole group fails too.
    const std::vector<std::string> expectedGroups = {"Game Config",
                                                     "Introductions",
                                                     "Randomisation Debug",
                                                     "Day and night",
                                                     "Camera",
                                                     "Speech",
                                                     "Peep",
                                                     "Combat",
                                                     "SkullCombatMode",
                                                     "CloseCombat",
                                                     "Field of vision",
                                                     "Targeter UI",
                                                     "Movement",
                                                     "Enemy Wounded Params",
                                                     "Night Jobs & Guard",
                                                     "Instant Sleep",
                                                     "Global Entities Settings",
                                                     "Debug",
                                                     "EmotionalEventsConfig",
                                                     "Gamepad",
                                                     "Animations",
                                                     "Hurt during remove blockade",
                                                     "AI"};
    EXPECT_EQ(groups, expectedGroups);
    // Fatal, since front and back need a key to exist.
    ASSERT_EQ(keys.size(), 302u);
    EXPECT_EQ(keys.front(), "CellSizeX");
    EXPECT_EQ(keys.back(), "DwellerTagsToRemove");
    // Misspelt keys stay as the files spell them.
    for (const char* key : {"TimeWarningSoundInverval", "DebugLogsCrafingLocations", "VisionPointsSnaping",
                            "CloseCombat Back Attack Miminal Time Since Dweller In Sight",
                            "CloseCombat Dweller Cooldown On Loose", "Chance To Hurt <0,1>"})
    {
        // A key is found by its exact text. Correcting the spelling would make the lookup miss the
        // name that existing files use.
        EXPECT_TRUE(HasKey(record, key)) << key;
    }
}

// Loads twice into the same record, which is the only way to see values of the first file survive
// into the second.
TEST_F(DravonMainParamsLoading, EveryLoadStartsFromAnEmptiedRecord)
{
    auto first = std::make_unique<DravonMainParams>();
    first->m_homeSceneNames.Add(NameString("a"));
    first->m_homeSceneNames.Add(NameString("b"));
    first->m_cameraRotation = Vector(1.0f, 2.0f, 3.0f, 4.0f);
    // A positive day length is written in both files, because zero is among the values a load
    // reports.
    first->m_dayDurationInSeconds = 600.0f;
    auto params = std::make_unique<DravonMainParams>();
    WriteMainConfig(*first);
    ASSERT_TRUE(params->Load());
    ASSERT_EQ(params->m_homeSceneNames.CurrentSize, 2);
    // Confirms that the first load did set the rotation; the zeros checked at the end would prove
    // nothing otherwise.
    EXPECT_EQ(params->m_cameraRotation.y, 2.0f);

    // A second file replaces the list and, written before the rotation was
    // a key, leaves it zero rather than as the first load set it.
    auto second = std::make_unique<DravonMainParams>();
    second->m_homeSceneNames.Add(NameString("c"));
    second->m_dayDurationInSeconds = 600.0f;
    // Written as class version 1, which has no rotation key. Nothing in this file can overwrite
    // (1, 2, 3, 4), so only the emptying before the load can bring it to zero.
    WriteMainConfig(*second, 1);
    ASSERT_TRUE(params->Load());
    // One name and not three: appending to the first load's list would give "a", "b", "c".
    ASSERT_EQ(params->m_homeSceneNames.CurrentSize, 1);
    EXPECT_STREQ(params->m_homeSceneNames[0].GetText(), "c");
    EXPECT_EQ(params->m_cameraRotation.x, 0.0f);
    EXPECT_EQ(params->m_cameraRotation.y, 0.0f);
    EXPECT_EQ(params->m_cameraRotation.z, 0.0f);
    EXPECT_EQ(params->m_cameraRotation.w, 0.0f);
}

// The emptying must wait until the file is known to be readable. If it came first, a failed load
// would lose the "kept" name.
TEST_F(DravonMainParamsLoading, AMissingOrDamagedFileLeavesTheRecordAsItWas)
{
    auto params = std::make_unique<DravonMainParams>();
    params->m_homeSceneNames.Add(NameString("kept"));
    LogCapture log;
    // No file has been written yet at this point, so this is the missing file case.
    EXPECT_FALSE(params->Load());
    EXPECT_EQ(params->m_homeSceneNames.CurrentSize, 1);

    auto written = std::make_unique<DravonMainParams>();
    written->m_dayDurationInSeconds = 600.0f;
    std::vector<u8> bytes = FileBytes(*written, DravonMainParams::kClassVersion);
    // Half of a valid file: the start is intact and the data ends too early, so the damage has to
    // be found before the record is touched.
    bytes.resize(bytes.size() / 2);
    WriteFile(bytes);
    EXPECT_FALSE(params->Load());
    // The damaged case must also be reported, with the name of the file in the message.
    EXPECT_TRUE(log.Contains("MainConfig.bin is damaged")) << log.All();
    ASSERT_EQ(params->m_homeSceneNames.CurrentSize, 1);
    EXPECT_STREQ(params->m_homeSceneNames[0].GetText(), "kept");
}

// A bad length does not make the load fail. It is reported once, and the scale becomes 0, which
// stops the clock.
TEST_F(DravonMainParamsLoading, ADayDurationThatIsNotAPositiveNumberIsReportedAndStopsTheDayClock)
{
    struct Case
    {
        float duration;
        bool reported;
        float scale;
    };
    // With the default hours of 7 to 21 the day has 14 x 3600 = 50400 game seconds, so a length of
    // 600 gives 50400 / 600 = 84. NaN needs a row of its own because every ordered comparison with
    // it is false, and a test such as "length <= 0" would let it through.
    const Case cases[] = {
        {600.0f, false, 84.0f},
        {0.0f, true, 0.0f},
        {-5.0f, true, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), true, 0.0f},
        {std::numeric_limits<float>::infinity(), true, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        auto written = std::make_unique<DravonMainParams>();
        written->m_dayDurationInSeconds = c.duration;
        WriteMainConfig(*written);
        auto params = std::make_unique<DravonMainParams>();
        LogCapture log;
        ASSERT_TRUE(params->Load()) << log.All();
        // Exactly one line: a report made twice counts as a failure in the rows that expect one.
        const bool reported = log.Count("DayDurationInSeconds") == 1;
        EXPECT_EQ(reported, c.reported) << log.All();
        if (reported)
        {
            // Lines().back() needs at least one line, which the count above has ensured.
            EXPECT_EQ(log.Lines().back().severity, 4);
            EXPECT_EQ(log.Lines().back().channel, kChannelGeneral);
        }
        EXPECT_FLOAT_EQ(params->GetDayTimeScale(), c.scale);
        // Dividing by zero would give infinity here, so the result is checked to be finite as well
        // as equal to the expected scale.
        EXPECT_TRUE(std::isfinite(params->GetDayTimeScale()));
    }
}
