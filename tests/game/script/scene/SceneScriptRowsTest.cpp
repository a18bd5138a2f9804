// The rows of the running scene, the world grid and the walking-link
// evaluators through the real script host (tests/game/script/scene/*.lua):
// the dweller list with its bounds and gone entities, lookups, sounds the
// scene keeps, the placing of two characters, the diary shortcuts about the
// character whose script runs, the grid arithmetic as a table, and the
// evaluators a script attaches and releases.
#include "SceneScriptHost.h"
#include "game/config/DravonMainParams.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "support/LogCapture.h"

namespace scenescripttest
{
class SceneRows : public SceneScriptHost
{
protected:
    void SetUp() override
    {
        SceneScriptHost::SetUp();
        AddDweller("Mara", nullptr, 0.0f);
        m_ivo = AddDweller("Ivo", nullptr, 4.0f);
        AddDweller("Pip", "Kid", 8.0f);
        m_radio = AddDweller("Radio", "Radio", 12.0f, false);
    }

    DravonItemEntity* m_ivo = nullptr;
    DravonItemEntity* m_radio = nullptr;
};

TEST_F(SceneRows, DwellersByIndexAndLookups)
{
    EXPECT_EQ(RunCase("scene/Scene", "dwellers_by_index"), "");
    EXPECT_EQ(RunCase("scene/Scene", "lookups"), "");
    // The list keeps a gone entity's slot until it is pruned: nil there.
    GetEntityManager().DestroyEntity(m_ivo);
    EXPECT_EQ(RunCase("scene/Scene", "gone_dweller"), "");
}

TEST_F(SceneRows, WorldCentreSetUpAndClock)
{
    m_scene->GetDravonObject()->Columns = 4;
    EXPECT_EQ(RunCase("scene/Scene", "world_and_centre"), "");
    m_scene->GetDravonObject()->Columns = 0;
    EXPECT_EQ(RunCase("scene/Scene", "clock"), "");

    EXPECT_EQ(RunCase("scene/Scene", "setup_and_entities"), "");
    EXPECT_EQ(m_scene->GetSetupParentGroupName(), NameString("Upstairs"));
    ASSERT_EQ(m_scene->GetSetupLayerGroups().Size(), 1);
    EXPECT_EQ(m_scene->GetSetupLayerGroups()[0], NameString("Cellar"));
    EXPECT_TRUE(m_scene->IsScheduledForKill(m_ivo));
}

TEST_F(SceneRows, StartedSoundsAreTheScenesAndSoundTablePlaysTakeFullVolume)
{
    DravonSoundParamsEntry knock;
    knock.m_name = NameString("Knock");
    knock.m_range = 6.0f;
    knock.m_duration = 10.0f;
    GetDravonSoundParams().m_entries.Add(knock);

    // The script drops one of the two entries it started: the scene keeps
    // both (the script owns neither), until one is finished.
    EXPECT_EQ(RunCase("scene/Scene", "sounds"), "");
    EXPECT_EQ(m_scene->GetGameplaySounds().Size(), 2);
    EXPECT_EQ(RunCase("scene/Scene", "finish_sound"), "");
    EXPECT_EQ(m_scene->GetGameplaySounds().Size(), 1);

    SoundEntryParams params;
    SoundEntrySoundList list;
    list.Sounds.Add(NameString("grit.ogg"));
    params.Lists.push_back(list);
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Step_Grit", params));
    EXPECT_EQ(RunCase("scene/Scene", "sound_table_plays"), "");
    m_sounds.HandleQueued();
    ASSERT_EQ(m_sounds.Plays().size(), 2u);
    EXPECT_FLOAT_EQ(m_sounds.Plays()[0].Params.Volume, 1.0f) << "the default volume";
    EXPECT_FLOAT_EQ(m_sounds.Plays()[1].Params.Volume, 0.25f);
}

TEST_F(SceneRows, RepositionTakesADistanceOfOneAndTheFlagsInOrder)
{
    EXPECT_EQ(RunCase("scene/Scene", "reposition"), "");
    const std::vector<std::string> expected{
        // Both meet about their middle (x 2), 1 apart.
        "Mara to 1.5 facing 1 turn 0 value 0", "Ivo to 2.5 facing -1 turn 0 value 0",
        // Mara stays; only the one who moves turns; the fifth flag is the value.
        "Mara to 0 facing 1 turn 0 value 1", "Ivo to 2 facing -1 turn 1 value 1",
        // Ivo stays.
        "Mara to 1 facing 1 turn 1 value 0", "Ivo to 4 facing -1 turn 0 value 0"};
    EXPECT_EQ(m_placings, expected);
}

TEST_F(SceneRows, DiaryShortcutsWriteAboutTheCharacterWhoseScriptRuns)
{
    // Nobody focused and no entity's script running: nothing is written.
    EXPECT_EQ(RunCase("scene/Scene", "diary_outside_any_entity"), "");
    EXPECT_TRUE(DiaryLines().empty());

    // A flow script writes about the focused dweller.
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(m_scene->GetDweller(0), false);
    EXPECT_EQ(RunCase("scene/Scene", "diary_outside_any_entity"), "");
    const std::vector<std::string> aboutMara{"DwellerSickness:Mara", "DwellerWounded:Mara",
                                             "DwellerDied:Mara"};
    EXPECT_EQ(DiaryLines(), aboutMara);

    // Ivo's own script writes about Ivo, whoever is focused; afterwards the
    // focused dweller is the one again.
    GetDravonDiary().Clear();
    const std::string hook = std::string("function ") + m_ivo->GetLuaClassName() +
                             ":OnDayBegin()\n"
                             "  if self:GetName() == 'Ivo' then gDravonScene:LogDwellerSick(3) end\n"
                             "end";
    ASSERT_TRUE(Run(hook.c_str()));
    m_ivo->OnDayBegin();
    EXPECT_EQ(GetDravonDiary().GetCurrentScriptEntity(), nullptr) << "only while the hook runs";
    ASSERT_TRUE(Run("gDravonScene:LogDwellerWounded(1)"));
    const std::vector<std::string> expected{"DwellerSickness:Ivo", "DwellerWounded:Mara"};
    EXPECT_EQ(DiaryLines(), expected);

    // An item hearing a story event runs its own script too.
    const std::string onEvent =
        std::string("function ") + m_radio->GetLuaClassName() +
        ":OnEvent()\n"
        "  if self:GetName() == 'Radio' then gDravonScene:LogDwellerDied('Fire') end\n"
        "end";
    ASSERT_TRUE(Run(onEvent.c_str()));
    m_radio->OnEvent(*GetDravonDiary().GetEntries()[0]);
    EXPECT_EQ(DiaryLines().back(), "DwellerDied:Radio");
}

// The grid of the running scene laid out by hand: 4 x 3 cells of 2 x 2 from
// (10, 20), and one walking node in cell (1, 0).
class WorldGridRows : public SceneRows
{
protected:
    void SetUp() override
    {
        SceneRows::SetUp();
        m_cellSizeX = GetDravonMainParams().m_cellSizeX;
        m_cellSizeZ = GetDravonMainParams().m_cellSizeZ;
        GetDravonMainParams().m_cellSizeX = 2.0f;
        GetDravonMainParams().m_cellSizeZ = 2.0f;
        Dravon& world = *m_scene->GetDravonObject();
        ASSERT_TRUE(world.Cells.IsEmpty());
        world.Columns = 4;
        world.Rows = 3;
        for (i32 i = 0; i < 12; ++i)
            world.Cells.Add(new DravonCellDescriptor());
        world.Origin = Vector(10.0f, 0.0f, 20.0f, 1.0f);
        world.Bounds.min = Vector(10.0f, -1.0f, 20.0f, 1.0f);
        world.Bounds.max = Vector(18.0f, 1.0f, 26.0f, 1.0f);
        world.ResetGraphStorage();
        m_node = world.FindOrCreateNode(13.0f, 1.0f, 21.0f);
        ASSERT_GE(m_node, 0);
        g_luaWrapper.RegisterClass("GateForTest", VCDravonWalkingLinkEvaluator::kRTTIClassName);
        ASSERT_TRUE(Run("function GateForTest:Evaluate(walker, forwards)\n"
                        "  heardWalker, heardForwards = walker, forwards\n"
                        "  return gateAnswer\n"
                        "end"));
    }
    void TearDown() override
    {
        GetDravonMainParams().m_cellSizeX = m_cellSizeX;
        GetDravonMainParams().m_cellSizeZ = m_cellSizeZ;
        SceneRows::TearDown();
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
    }

    i32 m_node = -1;
    float m_cellSizeX = 1.0f;
    float m_cellSizeZ = 1.0f;
};

TEST_F(WorldGridRows, CellArithmeticAndResultCounts)
{
    EXPECT_EQ(RunCase("scene/WorldGrid", "cell_arithmetic"), "");
    EXPECT_EQ(RunCase("scene/WorldGrid", "result_counts"), "");
    EXPECT_EQ(RunCase("scene/WorldGrid", "bounds"), "");
}

TEST_F(WorldGridRows, WalkingNodesAndTheirEvaluators)
{
    Dravon& world = *m_scene->GetDravonObject();
    EXPECT_EQ(RunCase("scene/WorldGrid", "walking_nodes"), "");
    const DravonSpecialNodeRecord* special = world.GetSpecialNodeRecord(*world.GetNode(m_node));
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->SpecialType, 2u);

    LogCapture log;
    EXPECT_EQ(RunCase("scene/WorldGrid", "link_evaluators"), "");
    EXPECT_FALSE(log.Contains("[ERROR] [VCDravonWalkingLinkEvaluator]")) << "no call failed: " << log.All();
    // The released gate left the grid's list; the bare one is still owned.
    i32 live = 0;
    for (i32 i = 0; i < world.OwnedEvaluators.Size(); ++i)
        live += world.OwnedEvaluators[i] ? 1 : 0;
    EXPECT_EQ(live, 1);
}
} // namespace scenescripttest

namespace scenescripttest
{
TEST_F(WorldGridRows, HostileScriptsGetAScriptErrorOrANeutralAnswer)
{
    ASSERT_TRUE(Run("gate = gDravonScene:GetDravonObject():AddLinkEvaluator(13, 21, 'GateForTest')"));
    EXPECT_EQ(RunCase("scene/Hostile", "missing_or_foreign_object"), "");
    EXPECT_EQ(RunCase("scene/Hostile", "hostile_arguments"), "");
    EXPECT_EQ(RunCase("scene/Hostile", "released_evaluator"), "");
    // The scene and the grid are intact: the hostile calls added no dweller
    // and left the grid as it was laid out.
    EXPECT_EQ(m_scene->GetDwellerCount(), 3);
    EXPECT_EQ(m_scene->GetDravonObject()->GetCellCountX(), 4u);
}
} // namespace scenescripttest
