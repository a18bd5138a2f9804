// A visit's visitors come to the door: created at the spawn point from the
// visit's templates through the real entity manager, tagged, registered
// with the running scene, told of their spawning and their speech, and
// given the door's action when they are item entities of a visit that is
// answered at the door.
#include "VisitEntryFixture.h"

#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"

#include <algorithm>

namespace
{
using namespace visitentrytest;

class VisitEntrySpawn : public VisitEntryTest
{
protected:
    // Looks for the very same object in the scene's list, by address, so another entity made from
    // the same template does not count.
    bool InScene(const DravonGameEntity* entity) const
    {
        for (const SafePointer<DravonGameEntity>& listed : Scene->GetGameEntities())
        {
            if (listed.Get() == entity)
                return true;
        }
        return false;
    }
    // An entity that is not an item gives an empty list, just like an item without actions.
    // Callers that expect an empty list cannot tell the two apart.
    static std::vector<std::string> ActionClasses(DravonGameEntity* entity)
    {
        std::vector<std::string> classes;
        if (DravonItemEntity* item = DravonItemEntity::From(entity))
        {
            for (const VCDravonItemAction* action : item->GetActions())
                classes.push_back(action->GetLuaClass().c_str());
        }
        return classes;
    }
};
} // namespace

TEST_F(VisitEntrySpawn, OnlyTemplatesThatMakeGameEntitiesBecomeVisitorsInTheScene)
{
    // The two names that yield no visitor come first, so the test also shows that they neither
    // stop the spawning nor leave gaps: the guest ends up at index 0 and the pedlar at 1.
    Spawn({"NoSuchVisitorTemplate", "VisitTestMarker", "VisitTestGuest", "VisitTestPedlar"});

    ASSERT_EQ(m_visit.GetSpawnedVisitors().Size(), 2);
    EXPECT_EQ(Visitor(0)->GetTemplate(), Templates[0].get());
    EXPECT_EQ(Visitor(1)->GetTemplate(), Templates[1].get());
    EXPECT_TRUE(InScene(Visitor(0)));
    EXPECT_TRUE(InScene(Visitor(1)));
    const std::string spawned = std::to_string(DRAVON_EVENT_ONSPAWNEDONSCENE);
    // The visit has no speech tags and no variant, so one spawning event per visitor is the whole
    // log.
    EXPECT_EQ(TakeProbeCalls(),
              (spawntest::Calls{"VisitTestGuest:" + spawned, "VisitTestPedlar:" + spawned}));
}

TEST_F(VisitEntrySpawn, VisitorsAreTaggedAndStandAtTheNamedSpawnPoint)
{
    DravonGameEntityTemplate* pointTemplate = MakeTemplate(nullptr, "");
    // The point stands at x = 7, which tells a visitor placed there from one left at x = 0.
    Place(pointTemplate, "VisitTestDoorStep", spawntest::At(7.0f, 0.0f, -3.0f), false);
    m_visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
    m_visit.m_tagsForSawnedEntities.Add(NameString("Stranger"));
    m_visit.m_tagsForSawnedEntities.Add(NameString("Hungry"));
    const struct
    {
        const char* spawnPoint;
        bool postponed;
        float x;
        std::vector<std::string> tags;
    } cases[] = {
        {"VisitTestDoorStep", false, 7.0f, {"Visitor", "Guest", "Stranger", "Hungry"}},
        {"NoSuchPoint", true, 0.0f, {"Visitor", "Guest", "Stranger", "Hungry", "PostponedVisit"}},
    };
    // The template and tag lists were filled once above, so each round changes just the spawn
    // point's name and the postponed flag. The second round names a point that does not exist: the
    // visitor is still spawned, at x = 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spawnPoint);
        GetDravonVisitsSystemConfig().m_spawnPointEntityName = NameString(c.spawnPoint);
        m_visit.m_postponed = c.postponed;
        m_visit.SpawnVisitors();
        // The last visitor in the list is the one this round made, whether or not the earlier
        // round's visitor is still listed.
        DravonGameEntity* visitor = Visitor(m_visit.GetSpawnedVisitors().Size() - 1);
        ASSERT_NE(visitor, nullptr);
        std::vector<std::string> tags = Tags(*visitor);
        // Presence is checked first so that a missing tag is reported by name. The order is
        // checked separately below.
        for (const std::string& tag : c.tags)
            EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
        // The order of the tags given is kept.
        std::vector<std::string> given;
        // Tags that the case does not mention are dropped before comparing, so the template may
        // bring tags of its own. An expected tag that appears twice would still fail. In the
        // postponed round "PostponedVisit" has to come last, after the visit's own "Stranger" and
        // "Hungry".
        for (const std::string& tag : tags)
        {
            if (std::find(c.tags.begin(), c.tags.end(), tag) != c.tags.end())
                given.push_back(tag);
        }
        EXPECT_EQ(given, c.tags);
        EXPECT_FLOAT_EQ(visitor->GetGlobalPosition().x, c.x);
    }
}

TEST_F(VisitEntrySpawn, ItemVisitorsGetTheDoorsActionUnlessTradersOrForcedJoins)
{
    const struct
    {
        u32 type;
        std::vector<std::string> pedlarActions;
    } cases[] = {
        {kVisitTypeHelper, {"VisitAction"}},  {kVisitTypeTrader, {}},
        {kVisitTypeDweller, {"VisitAction"}}, {kVisitTypeQuest, {"VisitAction"}},
        {kVisitTypeForceDwellerJoin, {}},
    };
    // The cases differ in the type alone. A trader and a forced join leave the pedlar without an
    // action, and the other three give it exactly one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // A new visit for each type keeps the count of two below free of visitors from earlier
        // rounds.
        TestVisit visit;
        visit.m_type = c.type;
        visit.m_templatesToSpawn.Add(NameString("VisitTestPedlar"));
        visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
        visit.SpawnVisitors();
        ASSERT_EQ(visit.GetSpawnedVisitors().Size(), 2);
        EXPECT_EQ(ActionClasses(visit.GetSpawnedVisitors()[0].Get()), c.pedlarActions);
        // The guest is a plain game entity, so it has no actions whatever the type is.
        EXPECT_EQ(ActionClasses(visit.GetSpawnedVisitors()[1].Get()), std::vector<std::string>{});
    }
}

TEST_F(VisitEntrySpawn, EveryVisitorHearsItsSpeechTagsThenItsVariant)
{
    m_visit.m_speechTagsForSawnedEntities.Add(NameString("Polite"));
    m_visit.m_speechTagsForSawnedEntities.Add(NameString("Tired"));
    m_visit.m_speechVariantForSawnedEntities = NameString("Whisper");
    Spawn({"VisitTestGuest", "VisitTestPedlar"});

    const std::string spawned = std::to_string(DRAVON_EVENT_ONSPAWNEDONSCENE);
    const std::string tag = std::to_string(DRAVON_EVENT_ADDSPEECHTAG);
    const std::string variant = std::to_string(DRAVON_EVENT_SETSPEECHVARIANT);
    spawntest::Calls expected;
    // A visitor gets all its events before the next one gets its first: four lines for the guest,
    // then four for the pedlar. Within each block the tags keep the order in which they were
    // added.
    for (const std::string label : {"VisitTestGuest:", "VisitTestPedlar:"})
    {
        expected.push_back(label + spawned);
        expected.push_back(label + tag + "=Polite");
        expected.push_back(label + tag + "=Tired");
        expected.push_back(label + variant + "=Whisper");
    }
    // Taking the calls must also empty the log, since the last check expects nothing but the
    // second spawn's line.
    EXPECT_EQ(TakeProbeCalls(), expected);

    // Without a variant none is sent.
    m_visit.m_speechVariantForSawnedEntities = NameString();
    // The speech tags are cleared as well, so a spawn with neither tags nor variant leaves a
    // single line.
    m_visit.m_speechTagsForSawnedEntities.Clear();
    Spawn({"VisitTestGuest"});
    EXPECT_EQ(TakeProbeCalls(), spawntest::Calls{"VisitTestGuest:" + spawned});
}
