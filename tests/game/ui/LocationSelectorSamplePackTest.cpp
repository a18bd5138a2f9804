// The custom wars' sample pack as the selector offers it: every version a
// player can choose reaches a generated game's locations and selects that
// scene version of its location.
#include "LocationSelectorFixture.h"

#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/shelter/DravonLocationStateInfo.h"

#include <utility>

namespace
{
using namespace locationselectortest;

class LocationSelectorSamplePack : public LocationSelectorTest
{
};

TEST_F(LocationSelectorSamplePack, EveryChoosableVersionIsPlayedInAGeneratedWar)
{
    OpenSelector();
    const std::vector<DravonLocationSelectorEntry>& rows = Selector()->GetRows();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].GetVersionCount(), 3) << "the Warehouse in each of its versions";
    for (i32 version = 0; version < rows[0].GetVersionCount(); ++version)
    {
        const NameString versionName = rows[0].GetVersion(version)->GetLocationVersionName();
        SCOPED_TRACE(versionName.c_str());
        ASSERT_FALSE(versionName.IsEmpty());
        for (i32 row = 0; row < 3; ++row)
        {
            Selector()->OnPinEvent(row);
            Selector()->SetChosenVersion(row == 0 ? version : 0);
        }
        DravonCustomContentScenario scenario;
        scenario.m_warDurationInDays = 30;
        Selector()->WriteLocationList(&scenario.m_locationList);
        ASSERT_EQ(scenario.m_locationList.Size(), 3);

        ScenarioGenerator generator;
        DravonGameSetup setup;
        ASSERT_TRUE(GenerateCustomScenario(generator, scenario, setup));
        const DravonScavengeLocationEntry* warehouse =
            setup.GetLocationPackConfig().FindEntry(NameString("Warehouse"), versionName);
        ASSERT_NE(warehouse, nullptr);
        EXPECT_EQ(setup.GetLocationPackConfig().m_entries.Size(), 3);
        const DravonLocationStateInfo state(*warehouse, warehouse->m_locationVersionName);
        ASSERT_NE(state.GetCurrentVersion(), nullptr);
        EXPECT_EQ(state.GetLocationVersionName(), versionName);
        // The pack's groups survive the war's regrouping: the first night
        // offers the Warehouse and the Ruins.
        for (const auto& [name, group] : {std::pair{"Warehouse", 0}, {"Ruins", 0}, {"Boathouse", 1}})
        {
            const DravonScavengeLocationEntry* entry = setup.FindLocationEntry(NameString(name));
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(static_cast<int>(entry->m_group), group) << name;
        }
    }
}
} // namespace
