// The scene's layer-group variants: the set-up groups collected and logged,
// entities of switched-off layers parked and deleted, parked ones brought
// back when their layer is selected again.
#include "HomeSceneFixture.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"

namespace homescenetest
{
namespace
{
// Entities refer to their layer by id, so these must differ from 40 and 41 of the fixture.
constexpr u8 kOutsideLayer = 42;
constexpr u8 kNightLayer = 43;

// The layer tree of these tests:
//   Setups { Default { SetupDefault 40 }, Winter { SetupWinter 41 } }
//   Outside 42 (a layer of the root, under no set-up group)
//   Variants { Night { VariantNight 43 } }
class HomeSceneVariant : public HomeScene
{
protected:
    // The base set-up has to run first, since it mounts the data, clears the global state and
    // saves the configured parent group that is overwritten here. The base TearDown puts that
    // parent back. Every test starts with "Default" selected, which leaves the winter layer
    // switched off once a variant is applied.
    void SetUp() override
    {
        HomeScene::SetUp();
        EntityLayerGroup* setups = AddGroup("Setups");
        AddLayer(*AddGroup("Default", setups), "SetupDefault", kDefaultLayer);
        AddLayer(*AddGroup("Winter", setups), "SetupWinter", kWinterLayer);
        AddLayer(Manager.GetLayerSystem()->GetRoot(), "Outside", kOutsideLayer);
        AddLayer(*AddGroup("Night", AddGroup("Variants")), "VariantNight", kNightLayer);
        GetDravonScenariosConfig().m_shelterInitialSetupLayerParent = N("Setups");
        SelectShelterSetup("Default");
    }
    // Every entity and the scene object gone, the campaign cleared: the
    // layer tree stays.
    void NewSceneForCase()
    {
        // The scene object goes before the entities it may list, and the pending render tasks are
        // flushed once the entities are deleted. The selection is part of the global state, so it
        // must be made again after Clear, not before.
        m_scene.reset();
        if (Entity* root = Manager.GetRootEntity())
            root->DeleteChildren();
        RenderTaskStream::FlushTasks(true);
        GetDravonGlobalState().Clear();
        SelectShelterSetup("Default");
        m_scene = std::make_unique<DravonScene>();
    }
    // Only records the name. Nothing in the scene changes until ApplySceneStateVariant runs.
    static void SelectShelterSetup(const char* name)
    {
        GetDravonGlobalState().GetGameSetup().m_initialShelterSetup.m_sceneSetupName = N(name);
    }
};

struct LoggedLine
{
    u8 severity;
    std::string text;
};

// Two search texts are needed because the warning about a missing parent says "Scene Setups" and
// not "SETUP SYSTEM". The lines keep their logged order, which the test compares one by one.
std::vector<LoggedLine> SetupLines(const LogCapture& log)
{
    std::vector<LoggedLine> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("SETUP SYSTEM") != std::string::npos || line.text.find("Scene Setups") != std::string::npos)
            lines.push_back({line.severity, line.text});
    }
    return lines;
}
} // namespace

TEST_F(HomeSceneVariant, CollectingSetupGroupsLogsTheSelectionAndWarnsOfWhatIsMissing)
{
    struct Case
    {
        const char* name;
        const char* parent;
        std::vector<const char*> groups;
        std::vector<std::string> lines;
        // The expected severity of each entry in lines, 0 for a plain message. Both lists must
        // have the same length, as one index walks them together.
        std::vector<u8> warnings;
        std::vector<std::string> selected;
        bool found;
    };
    // In the second case Night does exist, but under Variants, so it is listed as requested, then
    // reported missing and left out of the selection. In the third the requested names are still
    // logged, though the parent is not found and nothing is selected.
    const Case cases[] = {
        {"both groups found",
         "Setups",
         {"Default", "Winter"},
         {"SETUP SYSTEM:: applying layers from parent Setups:", "    SETUP SYSTEM:: Default",
          "    SETUP SYSTEM:: Winter"},
         {0, 0, 0},
         {"Default", "Winter"},
         true},
        {"a group of another parent is not found",
         "Setups",
         {"Night", "Default"},
         {"SETUP SYSTEM:: applying layers from parent Setups:", "    SETUP SYSTEM:: Night",
          "    SETUP SYSTEM:: Default", "SETUP SYSTEM - layer Night not found under Setups"},
         {0, 0, 0, kLogWarning},
         {"Default"},
         true},
        {"a missing parent disables the set-ups",
         "Nowhere",
         {"Default"},
         {"SETUP SYSTEM:: applying layers from parent Nowhere:", "    SETUP SYSTEM:: Default",
          "WARNING! Scene Setups parent group [Nowhere] not found - scene setups disabled"},
         {0, 0, kLogWarning},
         {},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the lines of the earlier cases would be counted again.
        m_log.Clear();
        DynarraySafe<NameString> names;
        for (const char* group : c.groups)
            names.Add(N(group));
        DynarraySafe<EntityLayerGroup*> selected;
        EntityLayerGroup* parent = DravonGameStateEntityContainer::CollectSetupLayers(N(c.parent), names, selected);
        EXPECT_EQ(parent != nullptr, c.found);
        if (parent != nullptr)
            EXPECT_STREQ(parent->GetName(), c.parent);
        std::vector<std::string> selectedNames;
        for (const EntityLayerGroup* group : selected)
            selectedNames.push_back(group->GetName());
        EXPECT_EQ(selectedNames, c.selected);
        const std::vector<LoggedLine> lines = SetupLines(m_log);
        // Has to stop the test on a mismatch, since the loop below indexes the expected lists by
        // the number of logged lines.
        ASSERT_EQ(lines.size(), c.lines.size()) << m_log.All();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].text, c.lines[i]);
            EXPECT_EQ(lines[i].severity, c.warnings[i]) << c.lines[i];
        }
    }
}

TEST_F(HomeSceneVariant, TopLevelEntitiesOfSwitchedOffLayersAreParkedAndChildrenAndOtherLayersStay)
{
    Mark(Spawn(kBox, kDefaultLayer), 10);
    Entity* parkedBox = Spawn(kBox, kWinterLayer);
    Mark(parkedBox, 11);
    Mark(Spawn(kStove, kWinterLayer), 12);
    Mark(Spawn(kCrate, kWinterLayer), 13);
    // On the switched-off winter layer like 13, but a child of box 10. Parking looks at top-level
    // entities only, so this crate stays with its parent.
    Mark(Spawn(kCrate, kWinterLayer, Find(10)), 14);
    Mark(Spawn(kPlacement, kOutsideLayer), 15);
    Mark(Spawn(kBox), 16);
    DravonGameStateEntityContainer& home = Home();
    home.CaptureScene();
    // The stove has no state yet: parking captures one.
    home.RemoveStateAt(2);
    // The capture gave 10, 11, 12 and 16, because crates and placement points are not savable.
    // Index 2 was therefore the stove 12.
    ASSERT_EQ(StateIds(home.m_entities), (std::vector<u8>{10, 11, 16}));

    // Passing true applies the shelter's selection. With "Default" chosen layer 41 is off, while
    // layer 42 and layer 0 lie under no set-up group and are left alone.
    home.ApplySceneStateVariant(true);

    for (u8 gone : {11, 12, 13})
        EXPECT_EQ(Find(gone), nullptr) << int(gone);
    for (u8 kept : {10, 14, 15, 16})
        EXPECT_NE(Find(kept), nullptr) << int(kept);
    EXPECT_EQ(StateIds(home.m_entities), (std::vector<u8>{10, 16}));
    // Box 11 had a state, which moves over from m_entities. Stove 12 had none, so its entry here
    // can only come from a capture made while parking.
    EXPECT_EQ(StateIds(home.m_disabledEntities), (std::vector<u8>{11, 12}));
    EXPECT_EQ(home.m_disabledEntities[1].m_layer, kWinterLayer);
    // A crate is no game entity and has no state in either state list. It is kept as a plain
    // record instead, with the GUID, layer, template and data that its re-creation calls for.
    ASSERT_EQ(home.m_disabledPlainEntities.Size(), 1);
    const DravonDisabledEntityRecord& crate = home.m_disabledPlainEntities[0];
    EXPECT_EQ(SimpleGUID::Compare(crate.m_guid, Marked(13)), 0);
    EXPECT_EQ(crate.m_layer, kWinterLayer);
    EXPECT_FALSE(crate.m_stateData.IsEmpty());
    EXPECT_FALSE(crate.m_templateGUID.IsNull());
}

TEST_F(HomeSceneVariant, SelectingALayerAgainRecreatesExactlyItsParkedEntitiesWithTheirGUIDs)
{
    Entity* box = Spawn(kBox, kWinterLayer);
    Mark(box, 11);
    box->SetLocalPosition(Vector(5.0f, 0.0f, 2.0f, 1.0f));
    Mark(Spawn(kStove, kWinterLayer), 12);
    Mark(Spawn(kCrate, kWinterLayer), 13);
    Mark(Spawn(kStove, kDefaultLayer), 20);
    DravonGameStateEntityContainer& home = Home();
    home.CaptureScene();
    home.ApplySceneStateVariant(true);
    ASSERT_EQ(StateIds(home.m_disabledEntities), (std::vector<u8>{11, 12}));
    // A state parked on a layer this scene does not have stays parked.
    DravonGameStateEntityState orphan;
    // Taken from a live stove so that the template is valid and only layer 77, which the tree does
    // not contain, keeps this state parked.
    orphan.Capture(DravonGameEntity::From(Find(20)));
    orphan.m_guid = Marked(30);
    orphan.m_layer = 77;
    Append(home.m_disabledEntities, std::move(orphan));
    m_log.Clear();

    SelectShelterSetup("Winter");
    home.ApplySceneStateVariant(true);

    for (u8 back : {11, 12, 13})
        ASSERT_NE(Find(back), nullptr) << int(back);
    EXPECT_EQ(Find(11)->GetGlobalPosition().x, 5.0f);
    EXPECT_EQ(Find(11)->GetLayer(), kWinterLayer);
    EXPECT_EQ(Find(13)->GetLayer(), kWinterLayer);
    EXPECT_EQ(Find(20), nullptr) << "the default layer is off now";
    EXPECT_EQ(StateIds(home.m_entities), (std::vector<u8>{11, 12}));
    // Before this call the parked list was 11, 12, 30. Selecting Winter takes out 11 and 12,
    // leaves 30 for want of its layer, and adds 20 at the end as the default layer goes off.
    EXPECT_EQ(StateIds(home.m_disabledEntities), (std::vector<u8>{30, 20}));
    EXPECT_TRUE(home.m_disabledPlainEntities.IsEmpty());
    EXPECT_EQ(m_log.Count("DravonGameStateEntityContainer::ApplySceneStateVariant() layer 77 not found"), 1)
        << m_log.All();

    // And back: the same entities, still one of each.
    SelectShelterSetup("Default");
    home.ApplySceneStateVariant(true);
    ASSERT_NE(Find(20), nullptr);
    EXPECT_EQ(Find(11), nullptr);
    // The same steps the other way round: 20 leaves the list 30, 20, and then 11 and 12 are parked
    // behind 30.
    EXPECT_EQ(StateIds(home.m_disabledEntities), (std::vector<u8>{30, 11, 12}));
}

TEST_F(HomeSceneVariant, TheScenesOwnSetupGroupsSelectWithoutTheShelterSetup)
{
    Mark(Spawn(kBox, kNightLayer), 10);
    Mark(Spawn(kBox, kWinterLayer), 11);
    // Without the scene's own groups, the night layer is off.
    m_scene->SetSceneSetupParentGroupName(N("Variants"));
    // Passing false leaves the shelter's selection out. Variants is named as the parent with no
    // group chosen, so Night goes off, while box 11 survives on the winter layer although
    // "Default" is selected.
    Home().ApplySceneStateVariant(false);
    EXPECT_EQ(Find(10), nullptr);
    EXPECT_NE(Find(11), nullptr) << "the shelter set-up is not applied";

    // With Night chosen the next call brings box 10 back. This test makes no capture of its own,
    // so the box returns from the state taken when it was parked.
    m_scene->AddSceneSetupLayerGroup(N("Night"));
    Home().ApplySceneStateVariant(false);
    EXPECT_NE(Find(10), nullptr);
    EXPECT_TRUE(m_log.Contains("SETUP SYSTEM:: applying layers from parent Variants:"));
    // The log is not cleared in this test, so this covers both calls.
    EXPECT_FALSE(m_log.Contains("applying layers from parent Setups"));
}
} // namespace homescenetest

namespace homescenetest
{
namespace
{
// Counts instead of searching, so that an entity listed twice is noticed. Pass a live entity: null
// would match every listed pointer whose target is gone.
i32 TimesListed(const DravonScene& scene, const Entity* entity)
{
    i32 times = 0;
    for (const SafePointer<DravonGameEntity>& listed : scene.GetGameEntities())
        times += listed.Get() == entity ? 1 : 0;
    return times;
}

// Null means either that the entity is no game entity or that it lacks the component, so callers
// check the result before using it.
DravonRemoveAfterUseComponent* RemovalOf(Entity* box)
{
    DravonGameEntity* entity = DravonGameEntity::From(box);
    if (entity == nullptr)
        return nullptr;
    for (DravonComponent* component : entity->GetComponents())
    {
        if (auto* removal = dynamic_cast<DravonRemoveAfterUseComponent*>(component))
            return removal;
    }
    return nullptr;
}
} // namespace

TEST_F(HomeSceneVariant, AReCreatedEntityJoinsTheSceneOnceWithItsComponentStates)
{
    // A re-created entity can join in two ways. In a started scene ApplySceneStateVariant alone
    // must list it and restore its components. In a scene not started yet it is only created,
    // InitScene lists it, and RestoreComponentStates then brings the component data back.
    for (bool started : {true, false})
    {
        SCOPED_TRACE(started ? "a started scene" : "a scene not started yet");
        NewSceneForCase();
        Entity* box = Spawn(kBox, kWinterLayer);
        Mark(box, 11);
        DravonGameStateEntityContainer& home = Home();
        m_scene->InitScene();
        ASSERT_NE(RemovalOf(box), nullptr);
        // Set before the capture, so that the saved state holds a value which a newly made
        // component would not be expected to have.
        RemovalOf(box)->m_isScavenged = true;
        home.CaptureScene();
        home.ApplySceneStateVariant(true);
        ASSERT_EQ(Find(11), nullptr);
        if (!started)
        {
            // As after a scene load: a fresh scene object, not started.
            m_scene.reset();
            // The old scene is destroyed in a step of its own, because assigning directly from
            // make_unique would construct the new one while the old one still lives.
            m_scene = std::make_unique<DravonScene>();
        }

        SelectShelterSetup("Winter");
        home.ApplySceneStateVariant(true);
        Entity* back = Find(11);
        ASSERT_NE(back, nullptr);
        if (!started)
        {
            EXPECT_EQ(TimesListed(*m_scene, back), 0) << "the start-up takes it in";
            m_scene->InitScene();
            // Must follow InitScene, which is what takes the entity into the scene's list.
            home.RestoreComponentStates();
        }
        EXPECT_EQ(TimesListed(*m_scene, back), 1);
        ASSERT_NE(RemovalOf(back), nullptr);
        EXPECT_TRUE(RemovalOf(back)->m_isScavenged);
        SelectShelterSetup("Default");
    }
}
TEST_F(HomeSceneVariant, AStartedSceneRebuildsItsWorldOnlyWhenTheSelectionChangedSomething)
{
    Mark(Spawn(kBox, kDefaultLayer), 10);
    Mark(Spawn(kBox, kWinterLayer), 11);
    m_scene->InitScene();
    const char* const kRebuild = "DravonScene::RecalculateRoomsAndWalkLinks()";
    struct Step
    {
        const char* name;
        const char* setup;
        bool rebuilt;
    };
    // The steps share one scene and build on each other. The first parks box 11, the second finds
    // nothing left to change, and the third swaps the two boxes, so their order cannot be altered
    // freely.
    const Step steps[] = {
        {"the winter box parked", "Default", true},
        {"the same selection again", "Default", false},
        {"the winter box back, the default one parked", "Winter", true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Otherwise the rebuild logged in the first step would still be found in the second, which
        // expects none.
        m_log.Clear();
        SelectShelterSetup(step.setup);
        Home().ApplySceneStateVariant(true);
        EXPECT_EQ(m_log.Contains(kRebuild), step.rebuilt);
    }
}
} // namespace homescenetest
