/*
 * Compares the state the program's configurations and dialogue system had before any test with
 * that of newly made objects and with known values. A gtest environment takes a solid image of
 * each one in its SetUp and keeps the images for the whole run. The first test compares them byte
 * for byte with images of new objects. The others read an image back into an object and check its
 * fields, so they do not depend on what earlier tests did to the program's own objects. Images are
 * found by position, which must match the order of the configuration table.
 */
#include "game/characters/DravonDialogueSystem.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonConfigRegistry.h"
#include "game/config/DravonDLCConfig.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonSmartObjectsConfig.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/DravonTriggerConfig.h"
#include "reflection/RTTIClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Every configuration and the dialogue system is one object built before
// main with its class's start values. The images are taken before any test
// runs, since tests load and empty the program's objects.
namespace
{
// An empty vector means that the object could not be written, so callers which need an image must
// check for it.
std::vector<u8> ImageOf(RTTIPolyBaseClass& object)
{
    Dynarray<u8> bytes;
    if (!object.SolidSerializeToImage(bytes, 0))
        return {};
    // Copies the bytes out, since the Dynarray ends with this function.
    return std::vector<u8>(bytes.Data, bytes.Data + bytes.CurrentSize);
}

// Holds the images for the whole run. The work is done in SetUp and not in a constructor, because
// the instance is created during static initialisation, when objects of other source files may not
// be built yet.
struct StartImages : ::testing::Environment
{
    void SetUp() override
    {
        // Pushes in table order, also when an image comes out empty, so an index into
        // configurations is the index into the table.
        for (DravonConfigBase* config : GetConfigurationTable())
            configurations.push_back(ImageOf(*config));
        dialogues = ImageOf(GetDravonDialogueSystem());
        // What no image holds: the trigger configuration's choice of a
        // timeline and the run's working copy of it.
        triggerTimelineChosen = GetDravonTriggerConfig().GetCurrentTimeline() != nullptr;
        workingTriggerTimelineEmpty = GetDravonWorkingTriggerTimeline().m_timeline.IsEmpty();
    }
    static StartImages& Get()
    {
        // Created on first use, so the static initialiser that registers it does not depend on any
        // order. It must come from new, because gtest deletes it after the run, and nothing else
        // may delete it.
        static StartImages* s_images = new StartImages;
        return *s_images;
    }
    std::vector<std::vector<u8>> configurations;
    std::vector<u8> dialogues;
    // This flag and the next start with the opposite of what the tests expect, so the checks fail
    // if SetUp never ran.
    bool triggerTimelineChosen = true;
    bool workingTriggerTimelineEmpty = false;
};

// gtest owns and deletes the environment.
const bool s_startImagesRegistered = ::testing::AddGlobalTestEnvironment(&StartImages::Get()) != nullptr;

// An object of the class made afresh by its class record.
std::vector<u8> FreshImage(const RTTIPolyBaseClass& object)
{
    // The record comes from the object itself, so the new object has its exact class even though
    // the parameter is a base reference.
    const RTTIClass* record = object.GetRTTIClass();
    void* fresh = record->GetCreateFunction() != nullptr ? record->GetCreateFunction()(nullptr) : nullptr;
    if (fresh == nullptr)
        return {};
    // A cast from void* adjusts no address, so the create function must hand back the address of
    // the RTTIPolyBaseClass part.
    auto* freshObject = static_cast<RTTIPolyBaseClass*>(fresh);
    std::vector<u8> image = ImageOf(*freshObject);
    delete freshObject;
    return image;
}
} // namespace

// Covers every table entry by comparing whole images, so a field that differs from its class
// default shows up without being named here.
TEST(ConfigStartState, EachObjectStartsWithItsClassDefaultsBeforeAnyLoad)
{
    ASSERT_TRUE(s_startImagesRegistered);
    const StartImages& start = StartImages::Get();
    // The images and the table are indexed together below, so their sizes must agree first.
    ASSERT_EQ(start.configurations.size(), kConfigurationCount);
    for (u32 i = 0; i < kConfigurationCount; ++i)
    {
        DravonConfigBase* config = GetConfigurationTable()[i];
        // Adds the configuration's file name to a failure, which would otherwise show just two
        // byte vectors.
        SCOPED_TRACE(config->GetFileName());
        const std::vector<u8> fresh = FreshImage(*config);
        // Two failed images would both be empty and compare equal, so an empty one has to stop the
        // test.
        ASSERT_FALSE(fresh.empty()) << "the class cannot be made by its record";
        EXPECT_EQ(start.configurations[i], fresh);
    }
    EXPECT_EQ(start.dialogues, FreshImage(GetDravonDialogueSystem()));
}

// The start values of the configurations whose keys are read, as the images
// taken before any test hold them.
namespace
{
// Finds the image by the address of config, not by its class, so config must be the program's own
// object from the table. A local object of the same class would not be found.
template <class C> void ReadStartImage(const C& config, C& into)
{
    const std::vector<u8>& image = StartImages::Get().configurations[static_cast<u32>(
        std::find(GetConfigurationTable().begin(), GetConfigurationTable().end(), &config) -
        GetConfigurationTable().begin())];
    // ASSERT_TRUE needs a function that returns void. On failure it leaves this helper, and the
    // calling test goes on with its checks.
    ASSERT_TRUE(into.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));
}
} // namespace

// Each object is first moved away from its start values. A read that skipped a key would leave the
// changed value in place and fail the check, where an untouched object would pass by its
// constructor alone.
TEST(ConfigStartState, TradingArchetypesAndStimulantsStartWithTheirStartValues)
{
    DravonTradingConfig trading;
    trading.m_entries.Grow(1, false);
    ReadStartImage(GetDravonTradingConfig(), trading);
    EXPECT_TRUE(trading.m_entries.IsEmpty());

    DravonArchetypesConfig archetypes;
    archetypes.m_archetypes.Add(new DravonArchetypeData());
    ReadStartImage(GetDravonArchetypesConfig(), archetypes);
    EXPECT_TRUE(archetypes.m_archetypes.IsEmpty());

    DravonStimulantsConfig stimulants;
    stimulants.m_comfortMultiplierNoCoffee = 0.0f;
    stimulants.m_comfortMultiplierNoSmoke = 0.0f;
    stimulants.m_depressionModifierAfterConsumption = 0.0f;
    stimulants.m_depressionModifierLimit = 0.0f;
    // Any value but 0 would do, since 0 is the start value checked below.
    stimulants.m_removeTo = 9;
    stimulants.m_needCoffeeText.Set("text");
    ReadStartImage(GetDravonStimulantsConfig(), stimulants);
    EXPECT_EQ(stimulants.m_comfortMultiplierNoCoffee, 0.65f);
    EXPECT_EQ(stimulants.m_comfortMultiplierNoSmoke, 0.65f);
    EXPECT_EQ(stimulants.m_depressionModifierAfterConsumption, 10.0f);
    EXPECT_EQ(stimulants.m_depressionModifierLimit, 31.0f);
    EXPECT_EQ(stimulants.m_removeTo, 0u);
    EXPECT_TRUE(stimulants.m_needCoffeeText.IsEmpty());
}

TEST(ConfigStartState, TheScenariosConfigurationStartsEmptyWithAttacksEnabled)
{
    DravonScenariosConfig scenarios;
    scenarios.m_classicScenariosCount = 2;
    scenarios.m_scenarios.Grow(1, true);
    // Attacks start enabled, so the flag is turned off here for the image to turn on again.
    scenarios.m_shelterAttackConfig.m_enabled = false;
    scenarios.m_summer.m_stolenItemsDefinitions.Grow(1, true);
    ReadStartImage(GetDravonScenariosConfig(), scenarios);
    EXPECT_EQ(scenarios.m_classicScenariosCount, 0);
    EXPECT_TRUE(scenarios.m_scenarios.IsEmpty());
    EXPECT_TRUE(scenarios.m_shelterAttackConfig.m_enabled);
    EXPECT_TRUE(scenarios.m_summer.m_stolenItemsDefinitions.IsEmpty());
}

TEST(ConfigStartState, TheHeritageAndTriggerConfigurationsStartWithoutTimelines)
{
    DravonHeritageConfig heritage;
    heritage.GetTimelines().Grow(1, true);
    ReadStartImage(GetDravonHeritageConfig(), heritage);
    EXPECT_TRUE(heritage.GetTimelines().IsEmpty());

    DravonTriggerConfig trigger;
    trigger.GetTimelines().Grow(1, true);
    ReadStartImage(GetDravonTriggerConfig(), trigger);
    EXPECT_TRUE(trigger.GetTimelines().IsEmpty());
    // Taken before any test ran: a test's run may choose one since.
    EXPECT_FALSE(StartImages::Get().triggerTimelineChosen);
    EXPECT_TRUE(StartImages::Get().workingTriggerTimelineEmpty);
}

// The start values each configuration is known by, checked on its image
// taken before any test ran (read back into a fresh object of its class).
namespace
{
// The config pointer serves to find the image and the class record. The expect function gets a
// separate object read from that image, not the program's own.
struct StartStateRow
{
    DravonConfigBase* config;
    std::function<void(const DravonConfigBase&)> expect;
};

// Callers name C explicitly, because it cannot be deduced from a lambda. With C given, a lambda
// without captures converts to the function pointer.
template <class C> StartStateRow Row(C& config, void (*expect)(const C&))
{
    return StartStateRow{&config, [expect](const DravonConfigBase& start) { expect(static_cast<const C&>(start)); }};
}

std::vector<StartStateRow> StartStateRows()
{
    return {
        Row<DravonRadioConfig>(GetDravonRadioConfig(),
                               [](const DravonRadioConfig& radio)
                               {
                                   EXPECT_TRUE(radio.m_fmChannels.IsEmpty());
                                   EXPECT_EQ(radio.m_rotationSpeed, 1.0f);
                               }),
        Row<DravonSmartObjectsConfig>(GetDravonSmartObjectsConfig(),
                                      [](const DravonSmartObjectsConfig& smartObjects)
                                      {
                                          EXPECT_TRUE(smartObjects.m_smartObjectTemplates.IsEmpty());
                                          EXPECT_EQ(smartObjects.m_probability, 1.0f);
                                          EXPECT_EQ(smartObjects.m_timePeriod, 1.0f);
                                      }),
        Row<DravonDLCConfig>(GetDravonDLCConfig(),
                             [](const DravonDLCConfig& dlc) { EXPECT_TRUE(dlc.m_ardenhallGraffitiData.IsEmpty()); }),
        Row<DravonSoundGroupsParams>(GetDravonSoundGroupsParams(),
                                     [](const DravonSoundGroupsParams& groups)
                                     { EXPECT_TRUE(groups.m_groups.IsEmpty()); }),
    };
}
} // namespace

// Unlike the tests above, this one makes the object through its class record, so a row needs no
// more than the configuration and its checks.
TEST(ConfigStartState, NamedConfigurationsStartWithTheirKnownValues)
{
    const StartImages& start = StartImages::Get();
    ASSERT_EQ(start.configurations.size(), kConfigurationCount);
    for (const StartStateRow& row : StartStateRows())
    {
        SCOPED_TRACE(row.config->GetFileName());
        // A configuration that is not in the table leaves index at kConfigurationCount, which the
        // assertion after the loop reports before it is used.
        u32 index = 0;
        while (index < kConfigurationCount && GetConfigurationTable()[index] != row.config)
            ++index;
        ASSERT_LT(index, kConfigurationCount);
        const RTTIClass* record = row.config->GetRTTIClass();
        // Goes from void* to RTTIPolyBaseClass first, as in FreshImage, and then down to the
        // configuration base. The unique_ptr frees the object also when an assertion ends the test
        // early.
        std::unique_ptr<DravonConfigBase> fresh(static_cast<DravonConfigBase*>(
            static_cast<RTTIPolyBaseClass*>(record->GetCreateFunction()(nullptr))));
        ASSERT_NE(fresh, nullptr);
        const std::vector<u8>& image = start.configurations[index];
        ASSERT_FALSE(image.empty());
        ASSERT_TRUE(fresh->SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));
        row.expect(*fresh);
    }
}
