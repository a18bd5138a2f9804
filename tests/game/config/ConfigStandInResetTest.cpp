#include "game/config/DravonConfigStandIn.h"
#include "game/story/DravonSoundParams.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The stand-ins whose Reset empties members: every list and text they hold
// ends empty, and the request is remembered like
// any stand-in's.
namespace
{
// Two elements, so that a reset which drops just one of them still shows.
void FillNames(DynarraySafe<NameString>& list)
{
    list.Add(NameString("first"));
    list.Add(NameString("second"));
}

// Asks for more than a size of zero: the storage pointer must be null too, so a list that is
// emptied but keeps its buffer fails.
template <typename T> void ExpectFreed(const DynarraySafe<T>& list, const char* what)
{
    EXPECT_TRUE(list.IsEmpty()) << what;
    EXPECT_EQ(list.Data, nullptr) << what << " keeps its storage";
}

void FillSound(DravonSoundParams& config)
{
    config.m_entries.Add(DravonSoundParamsEntry());
    for (DynarraySafe<NameString>* list :
         {&config.m_music, &config.m_scavengeDefaultMusicEntries,
          &config.m_shelterDefaultMusicEntries, &config.m_shelterWinterMusicEntries,
          &config.m_shelterCheerfulMusicEntries})
    {
        FillNames(*list);
    }
}

void ExpectSoundReset(const DravonSoundParams& config)
{
    ExpectFreed(config.m_entries, "Entries");
    ExpectFreed(config.m_music, "Music");
    ExpectFreed(config.m_scavengeDefaultMusicEntries, "Scavenge default music entries");
    ExpectFreed(config.m_shelterDefaultMusicEntries, "Shelter default music entries");
    ExpectFreed(config.m_shelterWinterMusicEntries, "Shelter winter music entries");
    ExpectFreed(config.m_shelterCheerfulMusicEntries, "Shelter cheerful music entries");
}

struct StandInResetCase
{
    std::string name;
    std::function<std::unique_ptr<DravonConfigStandIn>()> make;
    std::function<void(DravonConfigStandIn&)> fill;
    std::function<void(const DravonConfigStandIn&)> expectReset;
};

// The downcasts hold because fill and expectReset get the object that make created as a C. C must
// derive from DravonConfigStandIn.
template <class C> StandInResetCase MakeCase(const char* name, void (*fill)(C&), void (*expectReset)(const C&))
{
    return StandInResetCase{name, [] { return std::make_unique<C>(); },
                     [fill](DravonConfigStandIn& config) { fill(static_cast<C&>(config)); },
                     [expectReset](const DravonConfigStandIn& config)
                     { expectReset(static_cast<const C&>(config)); }};
}

std::vector<StandInResetCase> StandInResetCases()
{
    return {MakeCase("Sound", &FillSound, &ExpectSoundReset)};
}

class ConfigStandInReset : public ::testing::TestWithParam<StandInResetCase>
{
protected:
    void SetUp() override { ClearConfigStandInRequests(); }
    // The test's configuration is already destroyed here, so clearing also drops the records that
    // still point to it.
    void TearDown() override { ClearConfigStandInRequests(); }
};

TEST_P(ConfigStandInReset, EmptiesWhatItHoldsAndRemembersTheRequest)
{
    const StandInResetCase& testCase = GetParam();
    std::unique_ptr<DravonConfigStandIn> config = testCase.make();
    testCase.fill(*config);

    config->Reset();

    testCase.expectReset(*config);
    const Dynarray<ConfigRequestRecord>& requests = GetConfigStandInRequests();
    // Stops the test before the element accesses below if nothing was recorded.
    ASSERT_EQ(requests.Size(), 1);
    EXPECT_EQ(requests[0].config, config.get());
    EXPECT_EQ(requests[0].request, ConfigRequest::Reset);

    // A second reset of an empty configuration is harmless.
    config->Reset();
    testCase.expectReset(*config);
    // Repeated requests are not merged: the second reset adds its own record, giving 2.
    EXPECT_EQ(GetConfigStandInRequests().Size(), 2);
}

INSTANTIATE_TEST_SUITE_P(StandIns, ConfigStandInReset, ::testing::ValuesIn(StandInResetCases()),
                         [](const ::testing::TestParamInfo<StandInResetCase>& caseInfo)
                         { return caseInfo.param.name; });

} // namespace
