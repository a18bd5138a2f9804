/*
 * Drives two components through a component host and checks what they leave in state shared by the
 * whole program: the running scene's location pointer, the AllUnlocked switch and the campaign's
 * unlocked list. The fixture opens the entity manager and a new scene before each test and puts
 * the switch and the list back afterwards, so that cases do not leak into each other. Attaching,
 * detaching and game events change that state, and the tests read it back through the scene and
 * the global getters.
 */
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonLocationComponent.h"
#include "game/entities/components/DravonScavengeLocationListComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The location component points the running scene at its configuration
// while attached; the scavenge-location list hands its "AllUnlocked" to the
// game at the entity's first set-up.
namespace locationcomponentstest
{
class LocationComponents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure leaves SetUp at once and gtest then skips the test body, so no body runs
        // with m_scene still null.
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_scene = &DravonScene::StartNew();
        // Kept because the list test writes this switch; TearDown writes it back.
        m_allUnlockedBefore = GetDravonScavengeLocationsConfig().m_allUnlocked;
        // The campaign's list is program-wide: start from an empty one
        // whatever an earlier test unlocked.
        GetDravonGlobalState().ResetUnlockedLocations(false);
    }
    void TearDown() override
    {
        GetDravonScavengeLocationsConfig().m_allUnlocked = m_allUnlockedBefore;
        GetDravonGlobalState().ResetUnlockedLocations(false);
        Manager.Close();
        DravonScene::StartNew();
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* m_scene = nullptr;
    bool m_allUnlockedBefore = false;
};

// One step of a location case: attach or detach the component of location
// `index`, then the scene's active location (-1: none).
struct LocationStep
{
    bool attach;
    int index;
    // Index into the case's configurations; any negative value expects a null pointer.
    int activeAfter;
};

struct LocationCase
{
    const char* name;
    std::vector<LocationStep> steps;
};

TEST_F(LocationComponents, TheLastAttachedIsActiveAndOnlyItsOwnDetachClearsIt)
{
    const LocationCase cases[] = {
        {"second attached wins, first leaves, second leaves",
         {{true, 0, 0}, {true, 1, 1}, {false, 0, 1}, {false, 1, -1}}},
        // The scene keeps no list of earlier locations: the older one stays
        // attached but is no longer pointed at.
        {"the active one leaves first", {{true, 0, 0}, {true, 1, 1}, {false, 1, -1}, {false, 0, -1}}},
        {"one location comes and goes", {{true, 0, 0}, {false, 0, -1}}},
    };
    for (const LocationCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Declared before the hosts and so destroyed after them. The scene is compared by address
        // with these objects, not by their tags.
        DravonLocationComponentConfig configs[2];
        configs[0].m_locationTags.Add(NameString("Ruins"));
        configs[1].m_locationTags.Add(NameString("Hospital"));
        DravonComponentHost hosts[2];
        // In the first case, detaching 0 while 1 is active must leave the pointer at configs[1];
        // only detaching 1 clears it.
        for (const LocationStep& step : testCase.steps)
        {
            if (step.attach)
                hosts[step.index].AddComponent(configs[step.index].CreateComponent(0));
            else
                hosts[step.index].RemoveAllComponents();
            EXPECT_EQ(m_scene->GetLocationConfig(),
                      step.activeAfter < 0 ? nullptr : &configs[step.activeAfter])
                << (step.attach ? "after attaching " : "after detaching ") << step.index;
        }
        // Whatever is still attached goes before its configuration.
        hosts[0].RemoveAllComponents();
        hosts[1].RemoveAllComponents();
        // The configurations end with this iteration, so the scene must not keep a pointer into
        // them. It also lets the next case begin without a location.
        m_scene->SetLocationConfig(nullptr);
    }
}

TEST_F(LocationComponents, TheLocationIgnoresItsSceneEventAndClassifiesAsAComponent)
{
    DravonLocationComponentConfig config;
    DravonComponentHost host;
    host.AddComponent(config.CreateComponent(0));
    EXPECT_EQ(host.GetListenerCount(DRAVON_EVENT_NEWSCENEPLAY), 1);
    // The result 1 shows that the event reached the listener; the unchanged pointer on the next
    // line shows that it had no effect there.
    EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_NEWSCENEPLAY, nullptr, false), 1);
    EXPECT_EQ(m_scene->GetLocationConfig(), &config);
    EXPECT_NE(host.FindComponentByClassName(NameString("DravonComponent"), false), nullptr);
    host.RemoveAllComponents();
}

TEST_F(LocationComponents, TheListHandsOnlyAllUnlockedOnAtFirstInitAndRebuildsTheUnlockedLocations)
{
    struct Case
    {
        bool embedded;
        bool globalBefore;
    };
    // The pairs that differ show a plain overwrite: embedded off with global on must end off,
    // which combining the two with "or" would not give.
    const Case cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(std::string("embedded ") + (testCase.embedded ? "on" : "off") + ", global " +
                     (testCase.globalBefore ? "on" : "off"));
        GetDravonScavengeLocationsConfig().m_allUnlocked = testCase.globalBefore;
        // One entry makes the rebuild visible, as the size must go from 1 to 0. Without it the
        // size would be 0 before and after.
        GetDravonGlobalState().UnlockLocation(NameString("Warehouse"));
        DravonScavengeLocationListComponentConfig config;
        config.m_scavengeLocations.m_allUnlocked = testCase.embedded;
        DravonComponentHost host;
        host.AddComponent(config.CreateComponent(0));

        // Sent ahead of the first-init event, while the switch still holds globalBefore, so a
        // hand-over at the wrong event would show.
        host.SendGameEvent(DRAVON_EVENT_ONAFTERINIT, nullptr, false);
        EXPECT_EQ(GetDravonScavengeLocationsConfig().m_allUnlocked, testCase.globalBefore)
            << "only the first initialisation hands it on";
        EXPECT_EQ(GetDravonGlobalState().GetUnlockedLocations().Size(), 1);

        EXPECT_EQ(host.SendGameEvent(DRAVON_EVENT_ONFIRSTINIT, nullptr, false), 1);
        EXPECT_EQ(GetDravonScavengeLocationsConfig().m_allUnlocked, testCase.embedded);
        EXPECT_EQ(GetDravonGlobalState().GetUnlockedLocations().Size(), 0) << "the campaign rebuilt its list";
        host.RemoveAllComponents();
    }
}
} // namespace locationcomponentstest
