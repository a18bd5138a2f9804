/*
 * Saves a game entity carrying five equipment components to a scratch file, loads that file into a
 * second entity built from the same template, and compares what came back. SetUp puts the
 * configurations into the inherited m_template before a test makes an entity, so the saved and the
 * loaded entity get the same components. Write and Read share one path, so a test has to write
 * successfully before it reads. One test covers the build station, the child protector and the
 * child; the other covers the stimulant habits, including a field that does not survive the load.
 */
#include "EquipmentRecordFills.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/entities/GameEntityLifecycleFixture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The equipment components' state through a game entity's saved state: the
// components made by the template's configurations write their properties
// and a new entity of the same template reads them back.
namespace
{
using namespace lifecycletest;
using namespace equipmenttest;

class EquipmentSavedState : public GameEntityLifecycle
{
protected:
    void SetUp() override
    {
        GameEntityLifecycle::SetUp();
        // Position matters: the first test expects this configuration at index 1 of the template,
        // behind one that is already there when the inherited SetUp returns.
        m_template.GetComponents().Add(new DravonBuildstationComponentConfig());
        m_template.GetComponents().Add(new DravonGuitarPlayerComponentConfig());
        m_template.GetComponents().Add(new DravonChildProtectorComponentConfig());
        m_template.GetComponents().Add(new DravonChildComponentConfig());
        m_template.GetComponents().Add(new DravonStimulantComponentConfig());
    }

    std::unique_ptr<DravonGameEntity> NewInitialisedEntity()
    {
        std::unique_ptr<DravonGameEntity> entity(NewEntity());
        entity->Init();
        return entity;
    }

    // The first component that is a T, or derives from it, wins. A missing one throws rather than
    // giving null, so callers use the reference without a check.
    template <class T> static T& Find(DravonGameEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* found = dynamic_cast<T*>(component))
                return *found;
        }
        throw std::logic_error("no such component");
    }

    bool Write(DravonGameEntity& entity)
    {
        FileWriter writer(("/" + m_path).c_str(), nullptr, nullptr, kFileFlagNone);
        // Commit runs only after the state was written without failure, and the result is true
        // only when both succeed.
        return entity.WriteSavedState(writer) && writer.Commit();
    }

    bool Read(DravonGameEntity& entity)
    {
        FileReader reader(("/" + m_path).c_str(), nullptr, nullptr, 0);
        return reader.IsOpen() && entity.ReadSavedState(reader);
    }

    // Has to stay declared before m_path, which is a reference initialised from this member's
    // Path().
    testsupport::ScratchFile m_scratch{"EquipmentSavedState"};
    const std::string& m_path = m_scratch.Path();
};
} // namespace

TEST_F(EquipmentSavedState, TheStationsProtectorsAndChildsStateComesBackFromASavedGame)
{
    std::unique_ptr<DravonGameEntity> saved = NewInitialisedEntity();
    auto& station = Find<DravonBuildstationComponent>(*saved);
    EXPECT_EQ(station.GetConfig(), m_template.GetComponents()[1]);
    FillBuildstation(station);
    FillChildProtector(Find<DravonChildProtectorComponent>(*saved));
    FillChild(Find<DravonChildComponent>(*saved));
    ASSERT_TRUE(Write(*saved));

    std::unique_ptr<DravonGameEntity> loaded = NewInitialisedEntity();
    ASSERT_TRUE(Read(*loaded));
    EXPECT_EQ(Find<DravonBuildstationComponent>(*loaded).m_state,
              DravonBuildstationComponent::kStateConstructed);
    EXPECT_EQ(Find<DravonChildProtectorComponent>(*loaded).m_currentChildGUID,
              GUIDOf("11111111-2222-3333-4444-555555555555"));
    const DravonChildComponent& child = Find<DravonChildComponent>(*loaded);
    ASSERT_EQ(child.m_candidates.Size(), 2);
    EXPECT_EQ(child.m_candidates[0].m_dwellerGUID, GUIDOf("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    EXPECT_EQ(child.m_candidates[1].m_points, 1.0f);
    EXPECT_EQ(child.m_daysSinceParentDeath, 4);
    EXPECT_EQ(child.m_protectorsHistory.Size(), 2);
    EXPECT_EQ(child.m_itemsCanCraft.Size(), 3);
    EXPECT_FALSE(child.m_goodMorale);
    EXPECT_EQ(loaded->GetAIBlackboard().GetInt("DaysSinceParentDeath"), 4) << "a load republishes the days";
}

TEST_F(EquipmentSavedState, TheStimulantHabitsStateComesBackAndTheDaysDrinkingDoesNot)
{
    std::unique_ptr<DravonGameEntity> saved = NewInitialisedEntity();
    auto& habits = Find<DravonStimulantComponent>(*saved);
    // The cigarette flag is left alone here, so finding it true after the load shows that only the
    // coffee flag was changed.
    habits.m_coffeeRequirementFulfilled = false;
    habits.m_notSmokingFor = 6;
    habits.m_drunkBooze = 3;
    habits.m_drunkToday = true;
    ASSERT_TRUE(Write(*saved));

    std::unique_ptr<DravonGameEntity> loaded = NewInitialisedEntity();
    ASSERT_TRUE(Read(*loaded));
    const auto& back = Find<DravonStimulantComponent>(*loaded);
    EXPECT_FALSE(back.m_coffeeRequirementFulfilled);
    EXPECT_TRUE(back.m_cigaretteRequirementFulfilled);
    EXPECT_EQ(back.m_notSmokingFor, 6u);
    EXPECT_EQ(back.m_drunkBooze, 3);
    // True was set before saving, so false here means the loaded entity did not take the value
    // over.
    EXPECT_FALSE(back.m_drunkToday);
}
