/*
 * Writes configurations into a scratch mount, loads them back through Load() and checks both the
 * resulting records and the captured log lines. Input files come from three places: configurations
 * serialized by the test, sample or inline XML run through the data build, and byte images damaged
 * by hand. Several tests fill the target configuration before loading, which shows whether a load
 * replaces its contents or leaves them alone. The trader check reads the shared item
 * configuration, so items must be added before the load and are freed after each test.
 */
#include "ScratchCommonMount.h"
#include "DataBuild.h"
#include "GameplayTestComponents.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "core/memory/Memory.h"
#include "filesystem/checksum/LittleEndian.h"
#include "game/items/DravonItemConfig.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// The gameplay configurations read from their files through the real file
// system's "common" mount: the trader check against the item configuration,
// absent archetype elements, and the sample sources as the data build
// converts them.
namespace
{
using configtest::TestLampComponentConfig;
using configtest::TestVoiceComponentConfig;

// Gives each test its own mount, and helpers that put files into it or items into the shared item
// configuration.
class GameplayConfigFiles : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test goes on to read or write
    // without a mount. TearDown still runs.
    void SetUp() override
    {
        m_common = std::make_unique<ScratchCommonMount>();
        ASSERT_TRUE(m_common->IsMounted());
    }
    void TearDown() override
    {
        // The item configuration is shared and outlives the fixture. Items left in it would be
        // known to the next test, and the sample test counts on the Pedlar's items being unknown.
        GetDravonItemConfig().GetEntries().Free();
        m_common.reset();
    }

    std::string Folder() const { return m_common->Folder(); }

    // Saves under the configuration's own file name, extension and mount, the place a later Load()
    // of the same type reads. The assertion only leaves this helper, so after a failed write the
    // calling test runs on and its own Load() check has to catch it.
    static void WriteConfig(DravonConfigBase& config)
    {
        ASSERT_TRUE(config.SolidSerializeToFile(config.GetFileName(), DravonConfigBase::kExtension,
                                                DravonConfigBase::kMount, 0));
    }

    // The sample source data/common/<file>.bin.xml as the data build
    // converts it, written into the mount.
    void BuildSample(const char* file) const { m_common->WriteBuiltSample(std::string(file) + ".bin.xml"); }

    // Only the name is set, which is enough for the trader check to find the item. Call it before
    // Load(), since the check runs during the load.
    static void AddItem(const char* name)
    {
        DravonItemElementConfig item;
        item.m_name.Set(name);
        GetDravonItemConfig().GetEntries().Add(item);
    }

    std::unique_ptr<ScratchCommonMount> m_common;
};

// Appends a trader and copies the names as they come, without looking for duplicates or unknown
// items, so a test can list "Ghost" twice on purpose.
void AddTrader(DynarraySafe<DravonTraderConfig>& traders, const char* name,
               std::initializer_list<const char*> offered, std::initializer_list<const char*> demanded)
{
    // Grow returns the index of the new element, and the trader is filled in place there. The
    // reference stays good because only the trader's own lists grow below.
    DravonTraderConfig& trader = traders[traders.Grow(1, false)];
    trader.m_name.Set(name);
    for (const char* item : offered)
    {
        DravonTraderItemOfferConfig offer;
        offer.m_name.Set(item);
        trader.m_offeredItems.Add(offer);
    }
    for (const char* item : demanded)
    {
        DravonTraderItemDemandConfig demand;
        demand.m_name.Set(item);
        trader.m_acceptedItems.Add(demand);
    }
}

TEST_F(GameplayConfigFiles, TheTraderCheckWarnsOncePerUnknownItemAndKeepsTheEntries)
{
    AddItem("Meds");
    AddItem("Coffee");
    DravonTradingConfig written;
    // Meds and Coffee are known. Ghost is unknown and offered twice, Phantom is unknown and
    // demanded once, so the load should give 2 + 1 = 3 warnings. Smith demands only a known item
    // and adds none.
    AddTrader(written.m_entries, "Pedlar", {"Meds", "Ghost", "Ghost"}, {"Coffee", "Phantom"});
    AddTrader(written.m_entries, "Smith", {}, {"Meds"});
    WriteConfig(written);

    DravonTradingConfig config;
    // A trader that is not in the file, so that finding it gone later proves the load replaced the
    // list.
    AddTrader(config.m_entries, "Leftover", {}, {});
    LogCapture log;
    ASSERT_TRUE(config.Load()) << log.All();

    EXPECT_EQ(log.Count("WARNING! Trader [Pedlar] offers non-existing item: [Ghost]"), 2);
    EXPECT_EQ(log.Count("WARNING! Trader [Pedlar] demands non-existing item: [Phantom]"), 1);
    EXPECT_EQ(log.Count("non-existing item"), 3) << log.All();
    // The item lookup logs its own line for each miss, next to the trader warning. Two offers of
    // Ghost mean two lookups, so repeated names are not merged.
    EXPECT_EQ(log.Count("Equipment element with name: Ghost not found :<"), 2);
    // Only the trader warnings are held to severity 3 and channel 4. The lookup's own lines are in
    // the same log and are skipped by the text filter.
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("WARNING! Trader") != std::string::npos)
        {
            EXPECT_EQ(line.severity, 3);
            EXPECT_EQ(line.channel, 4);
        }
    }
    // The load replaced what was there; the unknown items stay listed.
    ASSERT_EQ(config.m_entries.Size(), 2);
    EXPECT_EQ(config.m_entries[0].m_offeredItems.Size(), 3);
    EXPECT_EQ(config.m_entries[0].m_acceptedItems.Size(), 2);

    log.Clear();
    EXPECT_EQ(config.FindTrader(NameString("Smith")), &config.m_entries[1]);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(config.FindTrader(NameString("Leftover")), nullptr);
    // Differs from no stored name but "Pedlar", and only in its first letter, so names are matched
    // with their case.
    EXPECT_EQ(config.FindTrader(NameString("pedlar")), nullptr);
    ASSERT_EQ(log.Count("Trader with name: Leftover not found :<"), 1) << log.All();
    EXPECT_EQ(log.Count("Trader with name: pedlar not found :<"), 1);
    EXPECT_EQ(log.Lines()[0].severity, 4);
    EXPECT_EQ(log.Lines()[0].channel, 0);
}

TEST_F(GameplayConfigFiles, ArchetypesKeepComponentsOfAnyClassAndDropAbsentElementsWithOneWarning)
{
    DravonArchetypesConfig written;
    auto* child = new DravonArchetypeData();
    child->m_archetypeName.Set("Child");
    auto* lamp = new TestLampComponentConfig();
    lamp->m_brightness = 0.5f;
    child->m_components.Add(lamp);
    // The gap sits between two real components, so the read list must close up: lamp at index 0
    // and voice at index 1. With the two absent archetypes added below, that makes 1 + 2 = 3
    // dropped entries, reported together in one warning.
    child->m_components.Add(nullptr);
    auto* voice = new TestVoiceComponentConfig();
    voice->m_pitch = 7;
    child->m_components.Add(voice);
    written.m_archetypes.Add(nullptr);
    written.m_archetypes.Add(child);
    written.m_archetypes.Add(nullptr);
    WriteConfig(written);

    DravonArchetypesConfig config;
    LogCapture log;
    ASSERT_TRUE(config.Load()) << log.All();
    EXPECT_EQ(log.Count("Archetypes Config: 3 empty entries of \"Archetypes\" or \"Components\" dropped"), 1)
        << log.All();
    ASSERT_EQ(config.m_archetypes.Size(), 1);
    const DravonArchetypeData& read = *config.m_archetypes[0];
    EXPECT_STREQ(read.m_archetypeName.GetText(), "Child");
    ASSERT_EQ(read.m_components.Size(), 2);
    // The list holds base pointers. The casts show that each element came back as its own class,
    // not merely that the count is right.
    auto* readLamp = dynamic_cast<TestLampComponentConfig*>(read.m_components[0]);
    auto* readVoice = dynamic_cast<TestVoiceComponentConfig*>(read.m_components[1]);
    ASSERT_NE(readLamp, nullptr);
    ASSERT_NE(readVoice, nullptr);
    EXPECT_EQ(readLamp->m_brightness, 0.5f);
    EXPECT_EQ(readVoice->m_pitch, 7);

    // A file without absent elements warns about nothing, and a second load
    // replaces the archetypes: the old lamp is deleted, and so is the one of
    // the fresh object the reading checks the file on.
    written.DropAbsentElements();
    WriteConfig(written);
    // The counter is static and may already hold deletions from earlier, so it starts again right
    // before the load being measured. The lamp owned by "written" is still alive when the count is
    // checked and is not part of the 2.
    TestLampComponentConfig::s_deleted = 0;
    log.Clear();
    ASSERT_TRUE(config.Load());
    EXPECT_EQ(log.Count("dropped"), 0) << log.All();
    EXPECT_EQ(TestLampComponentConfig::s_deleted, 2);
    EXPECT_EQ(config.m_archetypes.Size(), 1);
}

TEST_F(GameplayConfigFiles, AComponentOfAClassTheGameCannotMakeRefusesTheFile)
{
    DravonArchetypesConfig config;
    auto* archetype = new DravonArchetypeData();
    archetype->m_archetypeName.Set("Kept");
    // The configuration takes over the raw pointer. This archetype must still be there after the
    // refused load.
    config.m_archetypes.Add(archetype);

    // A stored class name of the right length that names no class.
    DravonArchetypesConfig written;
    auto* stored = new DravonArchetypeData();
    stored->m_components.Add(new TestLampComponentConfig());
    written.m_archetypes.Add(stored);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    std::string bytes(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
    const size_t at = bytes.find("TestLampComponentConfig");
    ASSERT_NE(at, std::string::npos);
    // Turns "TestLampComponentConfig" into "NopeLampComponentConfig". Four characters replace
    // four, so the sizes stored in the image still fit and the class name is the only thing wrong
    // with it.
    bytes.replace(at, 4, "Nope");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load() opens the file.
    std::ofstream(Folder() + "/ArchetypesConfig.bin", std::ios::binary) << bytes;

    LogCapture log;
    EXPECT_FALSE(config.Load());
    EXPECT_TRUE(log.Contains("is damaged")) << log.All();
    // A refused file leaves the earlier contents untouched: still one archetype, and still the one
    // named "Kept".
    ASSERT_EQ(config.m_archetypes.Size(), 1);
    EXPECT_STREQ(config.m_archetypes[0]->m_archetypeName.GetText(), "Kept");
}

// A modder's archetypes source whose component list holds a class that is
// not a component configuration and one that no class is: the data build
// drops both, each with one error naming the class and the source, and the
// rest of the list loads. The empty entry is dropped by the archetypes' own
// rule, with its warning, once the source is read.
TEST_F(GameplayConfigFiles, ComponentsOfForeignOrUnknownClassesAreDroppedFromAModdersSourceWithTheirNames)
{
    // Five component entries: a lamp, a class that exists but is no component, a name no class
    // has, an empty one and a voice. Only the lamp and the voice should remain, in that order.
    const std::string source = R"(<DravonArchetypesConfig>
  <Properties ClassName="DravonArchetypesConfig"><Prop Name="Archetypes"><Entry>
    <Properties ClassName="DravonArchetypeData">
      <Prop Name="Archetype Name" Value="Tinker"/>
      <Prop Name="Components">
        <Entry Class="TestLampComponentConfig"><Properties ClassName="TestLampComponentConfig">
          <Prop Name="Brightness" Value="0.25"/></Properties></Entry>
        <Entry Class="DravonArchetypeData"/>
        <Entry Class="TestLanternComponentConfig"/>
        <Entry Empty="1"/>
        <Entry Class="TestVoiceComponentConfig"><Properties ClassName="TestVoiceComponentConfig">
          <Prop Name="Pitch" Value="4"/></Properties></Entry>
      </Prop>
    </Properties>
  </Entry></Prop></Properties>
</DravonArchetypesConfig>)";
    // Captures the conversion, because the drops happen while the XML is read and not when the
    // built file is loaded.
    LogCapture log;
    std::vector<u8> image;
    std::string error;
    ASSERT_TRUE(databuild::ConvertXMLSource(source, "mods/tinker/ArchetypesConfig.bin.xml", image, error))
        << error;
    EXPECT_EQ(log.Count("Reading mods/tinker/ArchetypesConfig.bin.xml: \"Components\" holds a class that is "
                        "not a DravonComponentConfig; the element is dropped."),
              1)
        << log.All();
    EXPECT_EQ(log.Count("class DravonArchetypeData."), 1) << log.All();
    EXPECT_EQ(log.Count("class TestLanternComponentConfig. Some objects cannot be deserialized properly. "
                        "Reading mods/tinker/ArchetypesConfig.bin.xml: \"Components\" holds an unknown class; "
                        "the element is dropped."),
              1)
        << log.All();
    EXPECT_EQ(log.Count("Archetypes Config: 1 empty entries of \"Archetypes\" or \"Components\" dropped"), 1)
        << log.All();

    m_common->WriteFile("ArchetypesConfig.bin", image);
    DravonArchetypesConfig config;
    // From here the log holds only the load. The image was already cleaned by the conversion, so
    // the load must find nothing to drop.
    log.Clear();
    ASSERT_TRUE(config.Load()) << log.All();
    EXPECT_EQ(log.Count("dropped"), 0) << log.All();
    ASSERT_EQ(config.m_archetypes.Size(), 1);
    const DravonArchetypeData& read = *config.m_archetypes[0];
    ASSERT_EQ(read.m_components.Size(), 2);
    auto* lamp = dynamic_cast<TestLampComponentConfig*>(read.m_components[0]);
    auto* voice = dynamic_cast<TestVoiceComponentConfig*>(read.m_components[1]);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(lamp->m_brightness, 0.25f);
    EXPECT_EQ(voice->m_pitch, 4);
}

// A file of zeros whose trader count claims one trader per byte: the loader
// refuses it without making room for the traders, so what it allocates stays
// near the file's own size (counted by the engine heap's counters).
TEST_F(GameplayConfigFiles, ACountOfMoreTradersThanTheFileHoldsIsRefusedWithoutAllocatingForThem)
{
    constexpr u32 kZeros = 256 * 1024;
    // The first word gives the bytes that follow it, 4 + 262144 = 262148, which matches the file's
    // real size of 262152. The second claims 262144 traders, with one zero byte left for each. The
    // size is thus honest and only the count is impossible.
    std::vector<u8> file(8 + kZeros, 0);
    StoreLE32(file.data(), 4 + kZeros);
    StoreLE32(file.data() + 4, kZeros);
    m_common->WriteFile("TradingConfig.bin", file);

    DravonTradingConfig config;
    LogCapture log;
    // The first reset opens a fresh counting span and the second closes it, so the last frame's
    // figures cover the load alone. The result is kept in a variable so that no check runs between
    // the two resets.
    MemResetFrameStats();
    const bool loaded = config.Load();
    MemResetFrameStats();
    // The upper 32 bits of the combined figure are the allocated bytes.
    const u32 allocatedBytes = static_cast<u32>(MemGetLastFrameStats() >> 32);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains("is damaged")) << log.All();
    EXPECT_EQ(config.m_entries.Size(), 0);
    // The limit is 4 * 262152 = 1048608 bytes, or four bytes per claimed trader, which leaves room
    // for reading the file but not for a list of that many trader records.
    EXPECT_LT(allocatedBytes, 4 * file.size());
}

TEST_F(GameplayConfigFiles, TheSampleSourcesBuildIntoFilesTheConfigurationsRead)
{
    const char* const files[] = {"ScavengeReturnConfig", "WinterConfig",     "TradingConfig",
                                 "LootGeneratorsConfig", "StimulantsConfig", "ArchetypesConfig"};
    // Builds all six files before the first load. Each name must match the GetFileName() of one of
    // the configurations below, or that load finds no file.
    for (const char* file : files)
        BuildSample(file);

    DravonScavengeReturnConfig scavengeReturn;
    DravonWinterConfig winter;
    DravonTradingConfig trading;
    DravonLootGeneratorListConfig loot;
    DravonStimulantsConfig stimulants;
    DravonArchetypesConfig archetypes;
    // Loads through the base class, so one loop covers six types. The objects stay separate
    // because their own fields are checked afterwards.
    DravonConfigBase* const configs[] = {&scavengeReturn, &winter, &trading, &loot, &stimulants, &archetypes};
    LogCapture log;
    for (DravonConfigBase* config : configs)
    {
        ASSERT_TRUE(config->Load()) << config->GetFileName() << "\n" << log.All();
        // The log is not cleared between loads, and the count is tied to the file name, so each
        // configuration must be read exactly once over the whole loop.
        EXPECT_EQ(log.Count(std::string("Reading configuration ") + config->GetFileName() + ".bin"), 1);
    }
    EXPECT_FALSE(log.Contains("damaged")) << log.All();

    EXPECT_EQ(scavengeReturn.m_valuableGoodsMinValue, 80.0f);
    EXPECT_STREQ(scavengeReturn.m_valuableGoodsTag.GetText(), "BackFromScavenge_ValuableGoods");

    ASSERT_EQ(winter.m_entries.Size(), 2);
    const DravonWinterConfigEntry* hard = winter.FindEntry(NameString("HardWinter"));
    ASSERT_NE(hard, nullptr);
    ASSERT_EQ(hard->m_temperatureSet.Size(), 3);
    // The points keep the order of the source, so index 1 is the second one: day 7 at -15 degrees.
    EXPECT_EQ(hard->m_temperatureSet[1].m_day, 7u);
    EXPECT_EQ(hard->m_temperatureSet[1].m_temperature, -15.0f);
    EXPECT_EQ(winter.m_vanishChoppingMax, 3u);

    // No item configuration in the sample: every listed item is warned about.
    const DravonTraderConfig* pedlar = trading.FindTrader(NameString("Pedlar"));
    ASSERT_NE(pedlar, nullptr);
    EXPECT_EQ(pedlar->m_offeredItems.Size(), 2);
    EXPECT_EQ(pedlar->m_acceptedItems.Size(), 1);
    ASSERT_EQ(pedlar->m_offerGrades.Size(), 3);
    EXPECT_EQ(pedlar->m_offerGrades[2].m_treshold, 20);
    // Two offered items and one accepted item, none of them known, give 2 + 1 = 3 warnings.
    EXPECT_EQ(log.Count("WARNING! Trader [Pedlar]"), 3);

    const DravonLootGeneratorConfig* house = loot.FindLootGenerator(NameString("SmallHouse"));
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->m_fixedPool.Size(), 1);
    EXPECT_EQ(house->m_randomPool.Size(), 2);
    // The Shelter's starting stock: food by tag, medicines by value, the
    // flat cap by name, stimulants at random, coffee weighed down.
    const DravonLootGeneratorConfig* stock = loot.FindLootGenerator(NameString("ShelterStock"));
    ASSERT_NE(stock, nullptr);
    ASSERT_EQ(stock->m_fixedPool.Size(), 3);
    EXPECT_FALSE(stock->m_fixedPool[0].m_tags.IsEmpty());
    EXPECT_TRUE(stock->m_fixedPool[1].m_useValueInsteadOfQuantity);
    EXPECT_EQ(stock->m_fixedPool[2].m_name, NameString("FlatCap"));
    EXPECT_EQ(stock->m_randomPool.Size(), 1);
    ASSERT_EQ(stock->m_valueMultipliers.Size(), 1);
    EXPECT_EQ(stock->m_valueMultipliers[0].m_valueMul, 2.0f);

    EXPECT_EQ(stimulants.m_minCigarettesToTriggerTrauma, 3u);
    // Exact comparison works only if the text in the source is parsed to the same float as the
    // literal.
    EXPECT_EQ(stimulants.m_comfortMultiplierNoCoffee, 0.65f);

    ASSERT_EQ(archetypes.m_archetypes.Size(), 2);
    // Archetypes keep their order in the file, so the child is taken by index, with the count
    // asserted first.
    const DravonArchetypeData& child = *archetypes.m_archetypes[1];
    EXPECT_STREQ(child.m_childOf.GetText(), "Dweller");
    ASSERT_EQ(child.m_additionalTags.Size(), 2);
    EXPECT_STREQ(child.m_additionalTags[0].m_tag.GetText(), "Kid");
    EXPECT_EQ(child.m_additionalBehaviourTreeNames.Size(), 2);
    EXPECT_EQ(archetypes.m_archetypes[0]->m_components.Size(), 1);
}
} // namespace
