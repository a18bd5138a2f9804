/*
 * Checks what Entity methods answer, log and queue when called from Lua. The fixture builds the
 * scene once per test, and the tests then run script text through the host and compare the result
 * with the C++ side: the manager's name index, the three script schedulers, the identifiers'
 * addresses or the sound command queue. Tests that install a local object in shared state take it
 * out again before they end.
 */
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>

// The Entity class and the entity constants through the real host, over a
// small scene of plain entities whose templates carry the kinds under test.
// The scene (globals the case files use):
//   crate  "Crate" at the root, with child lid "Lid", whose child is "Hinge"
//   barrel "Barrel" at the root, placed at (5, 0, 7)
//   one entity per kind: mesh, flag, graph, trigger, compound, sfx, ingameui,
//   and gameCompound (a game kind derived from ENTITY_COMPOUND in the type
//   table); graphNode is a child of graph.

namespace
{
// A game kind registered for these tests only, derived from the compound kind.
constexpr u32 kGameCompoundKind = 4001;

// Only row 3, the position, differs from Matrix::ONE. The barrel's PlacedAt(5, 0, 7) gives the row
// (5, 0, 7, 1).
Matrix PlacedAt(float x, float y, float z)
{
    Matrix location = Matrix::ONE;
    location[3] = Vector(x, y, z, 1.0f);
    return location;
}

class EntityClassTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        // Registered before the loop below puts this id on a template, so the kind's parent,
        // ENTITY_COMPOUND, is already known when the entity is spawned.
        RegisterTemplateType(kGameCompoundKind, ENTITY_COMPOUND, "TestGameCompoundTemplate");

        m_crate = Spawn(MakeTemplate("Crate"), "Crate", "crate");
        m_lid = Spawn(MakeTemplate("Lid"), "Lid", "lid", m_crate);
        m_hinge = Spawn(MakeTemplate("Hinge"), "Hinge", "hinge", m_lid);
        m_barrel = Spawn(MakeTemplate("Barrel"), "Barrel", "barrel", nullptr, PlacedAt(5.0f, 0.0f, 7.0f));

        // One word serves as template name, entity name and script global, so a row such as "mesh"
        // is found under the same name everywhere.
        const struct
        {
            const char* global;
            u32 kind;
        } kinds[] = {{"mesh", ENTITY_MESH},         {"flag", ENTITY_FLAG},
                     {"graph", ENTITY_GRAPH},       {"trigger", ENTITY_TRIGGER},
                     {"compound", ENTITY_COMPOUND}, {"sfx", ENTITY_SFX},
                     {"ingameui", ENTITY_INGAMEUI}, {"gameCompound", kGameCompoundKind}};
        for (const auto& kind : kinds)
        {
            EntityTemplate* kindTemplate = MakeTemplate(kind.global);
            // The kind must be on the template before Spawn, because the entity is created from
            // the template as it stands at that moment.
            kindTemplate->SetTypeId(kind.kind);
            Entity* spawned = Spawn(kindTemplate, kind.global, kind.global);
            if (kind.kind == ENTITY_GRAPH)
                Spawn(MakeTemplate("Node"), "Node", "graphNode", spawned);
        }
    }

    void TearDown() override { EntityScriptScene::TearDown(); }

    // Before the scene's entities, whose sound sources send to it.
    SoundSourceTestEngine m_sounds;
    // Borrowed pointers: the manager destroys these entities when TearDown closes it. The three
    // crate entities form a chain, m_crate over m_lid over m_hinge, and m_barrel stands alone at
    // the root.
    Entity* m_crate = nullptr;
    Entity* m_lid = nullptr;
    Entity* m_hinge = nullptr;
    Entity* m_barrel = nullptr;
};

// The expectations are in the Lua file, which relies on the globals set by SetUp. Renaming a
// global here breaks those cases.
TEST_F(EntityClassTest, EntityCases)
{
    RunCases("entities/entity/EntityCases.lua");
}

TEST_F(EntityClassTest, ConstantCases)
{
    RunCases("entities/entity/EntityConstantCases.lua");
}

TEST_F(EntityClassTest, IndexRowsOutsideTheirListsWarnAndAnswerNil)
{
    // Gives the crate exactly one set, so index 0 is its only valid set index and 1 is the first
    // one past the end. The barrel joins no set, so even 0 is outside its list.
    Run("crate:AddToSet('Crates')");
    const struct
    {
        const char* call;
        const char* line;
    } cases[] = {{"crate:GetChild(1)", "[GetChild] index 1 is outside the list of 1"},
                 {"crate:GetChild(-1)", "[GetChild] index -1 is outside the list of 1"},
                 {"hinge:GetChild(0)", "[GetChild] index 0 is outside the list of 0"},
                 {"crate:GetSetName(1)", "[GetSetName] index 1 is outside the list of 1"},
                 {"barrel:GetSetName(0)", "[GetSetName] index 0 is outside the list of 0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        // A new capture for each row, so the count of 1 below covers this call alone and not the
        // warnings of earlier rows.
        LogCapture log;
        // The added "return" leaves the call's answer on the Lua stack, where it can be told apart
        // from a script error: a bad index must give nil, not fail the script.
        ASSERT_TRUE(m_host.ExecuteString((std::string("return ") + c.call).c_str(), 1));
        EXPECT_TRUE(lua_isnil(m_state, -1));
        // Takes the answer off again, so the stack does not grow from row to row.
        m_host.Pop(1);
        EXPECT_EQ(log.Count(c.line), 1) << log.All();
    }

    // The other side of the rule: index 0 of a list with one entry is valid, gives the entry and
    // logs no index warning.
    LogCapture log;
    EXPECT_EQ(Number("return crate:GetChild(0) == lid and 1 or 0"), 1.0);
    EXPECT_EQ(Number("return crate:GetSetName(0) == 'Crates' and 1 or 0"), 1.0);
    EXPECT_FALSE(log.Contains("index")) << log.All();
}

TEST_F(EntityClassTest, SetNameMovesTheEntityInTheNameIndex)
{
    // SetName answers the new name. The manager must find the crate under "Box" and no longer
    // under "Crate", which shows that the old index entry was removed and not just a second one
    // added.
    EXPECT_EQ(Number("return crate:SetName('Box') == 'Box' and 1 or 0"), 1.0);
    EXPECT_EQ(m_manager.FindEntityByName("Box"), m_crate);
    EXPECT_EQ(m_manager.FindEntityByName("Crate"), nullptr);

    // A nil name clears it: scripts read nil back, C++ reads an empty name, and the last name
    // "Box" no longer leads to the crate.
    EXPECT_EQ(Number("return crate:SetName(nil) == nil and crate:GetName() == nil and 1 or 0"), 1.0);
    EXPECT_EQ(m_manager.FindEntityByName("Box"), nullptr);
    EXPECT_TRUE(m_crate->GetName().IsEmpty());
}

TEST_F(EntityClassTest, TemplateFullNameFollowsTheDirectoryFolders)
{
    // Each folder points to its parent, giving templates > Props > Wooden. The full name joins
    // them with slashes and leaves out the topmost folder unless the script passes true.
    TemplateFolder root("templates", nullptr);
    TemplateFolder props("Props", &root);
    TemplateFolder wooden("Wooden", &props);
    EntityTemplateStub stub;
    stub.SetFolder(&wooden);
    stub.SetFileName("Crate");
    m_crate->GetTemplate()->SetStub(&stub);

    Run("withoutRoot = crate:GetTemplateFullName()");
    Run("withRoot = crate:GetTemplateFullName(true)");
    // The barrel's template is given no stub, so there is no folder path to put before its name.
    Run("outside = barrel:GetTemplateFullName()");
    // The stub is local while the template lives until the fixture ends, so the link is cut before
    // the stub goes. The three answers are already stored in script globals by then.
    m_crate->GetTemplate()->SetStub(nullptr);

    EXPECT_EQ(Number("return withoutRoot == 'Props/Wooden/Crate' and 1 or 0"), 1.0);
    EXPECT_EQ(Number("return withRoot == 'templates/Props/Wooden/Crate' and 1 or 0"), 1.0);
    EXPECT_EQ(Number("return outside == 'Barrel' and 1 or 0"), 1.0);
}

// Which scheduler a script call lands on: flags AND 12 choose the clock, and
// the entry keeps the whole flags.
TEST_F(EntityClassTest, ScheduleScriptCallChoosesTheSchedulerByClockBits)
{
    // A local scheduler stands in for the system clock's, so its count can be read next to the
    // game's two.
    ScriptSchedulerHelper system;
    SetSystemScheduler(&system);
    ScriptSchedulerHelper* const schedulers[] = {&m_game.GetGameScheduler(), &m_game.GetGameplayScheduler(),
                                                 &system};
    // The last row sets both clock bits. That matches neither single clock, so the call lands on
    // the game scheduler, just as with no flags at all.
    const struct
    {
        const char* call;
        int scheduler; // index into schedulers
        bool repeats;
    } cases[] = {
        {"crate:ScheduleScriptCall('Poke', 1)", 0, false},
        {"crate:ScheduleScriptCall('Poke', 1, SCRIPTCALL_GAMEPLAYTIME)", 1, false},
        {"crate:ScheduleScriptCall('Poke', 1, SCRIPTCALL_SYSTEMTIME + SCRIPTCALL_REPEAT)", 2, true},
        {"crate:ScheduleScriptCall('Poke', 1, SCRIPTCALL_GAMEPLAYTIME + SCRIPTCALL_SYSTEMTIME)", 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Earlier rows leave their calls in place, so only the growth counts. The game scheduler,
        // for example, already holds the first row's call when the last row adds another.
        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = schedulers[i]->GetCount();
        Run(c.call);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(schedulers[i]->GetCount() - before[i], i == c.scheduler ? 1 : 0) << "scheduler " << i;
        const ScriptSchedulerHelper& chosen = *schedulers[c.scheduler];
        ASSERT_GT(chosen.GetCount(), 0);
        // The new call is expected at the end of the list, so the last entry is the one this row
        // added.
        const ScheduledScriptCall& added = chosen.GetCall(chosen.GetCount() - 1);
        EXPECT_STREQ(added.Text, "Poke");
        EXPECT_EQ(added.Owner.Get(), m_crate);
        EXPECT_EQ((added.Flags & kScheduledRepeat) != 0, c.repeats);
    }

    // DeleteScriptCalls reaches all three schedulers.
    Run("crate:DeleteScriptCalls('Poke')");
    for (const ScriptSchedulerHelper* scheduler : schedulers)
    {
        // A deleted call shows as an entry with null Text. The loop does not require the list to
        // get shorter, and it accepts an empty list too.
        for (int i = 0; i < scheduler->GetCount(); ++i)
            EXPECT_EQ(scheduler->GetCall(i).Text, nullptr);
    }
    // The scheduler is local to this test, so the shared pointer is cleared before it goes out of
    // scope.
    SetSystemScheduler(nullptr);
}

TEST_F(EntityClassTest, ScheduleScriptCallWithoutAGameLogsAndSchedulesNothing)
{
    // The installed hooks are remembered and put back before the checks, so a failed expectation
    // cannot leave the scene without its game.
    EntityGameHooks* game = EntityGameHooks::GetInstalled();
    EntityGameHooks::Install(nullptr);
    LogCapture log;
    // With a game, this flag pair would go to the game scheduler and the next call to the gameplay
    // scheduler. Both paths are thus tried, and both counts must stay 0.
    Run("crate:ScheduleScriptCall('Poke', 1, SCRIPTCALL_GAMEPLAYTIME + SCRIPTCALL_SYSTEMTIME)");
    Run("crate:ScheduleScriptCall('Prod', 1, SCRIPTCALL_GAMEPLAYTIME)");
    EntityGameHooks::Install(game);

    EXPECT_TRUE(log.Contains("Cannot schedule script [Poke] because the game is not active")) << log.All();
    EXPECT_TRUE(log.Contains("Cannot schedule script [Prod] because the game is not active")) << log.All();
    EXPECT_EQ(m_game.GetGameScheduler().GetCount(), 0);
    EXPECT_EQ(m_game.GetGameplayScheduler().GetCount(), 0);
}

// Identifiers are views of the engine's own storage under their usertypes:
// the template's under "const" (no class table), the entity's under the
// read-only SimpleGUID class.
TEST_F(EntityClassTest, IdentifiersAreViewsUnderTheirUsertypes)
{
    const struct
    {
        const char* call;
        const char* usertype;
        const void* storage;
    } cases[] = {{"return crate:GetTemplateGUID()", "const", &m_crate->GetTemplate()->GetGUID()},
                 {"return crate:GetGUID()", "const SimpleGUID", &m_crate->GetGUID()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(m_host.ExecuteString(c.call, 1));
        ASSERT_EQ(lua_type(m_state, -1), LUA_TUSERDATA);
        // The userdata holds a pointer. Comparing it with the address of the engine's own
        // identifier proves that no copy was made; equal contents alone would not.
        EXPECT_EQ(*static_cast<void* const*>(lua_touserdata(m_state, -1)), c.storage);
        ASSERT_TRUE(lua_getmetatable(m_state, -1));
        // The stack now holds the value, its metatable and the one registered under the expected
        // name. Raw equality of the last two identifies the usertype, and Pop(3) removes all
        // three.
        luaL_getmetatable(m_state, c.usertype);
        EXPECT_TRUE(lua_rawequal(m_state, -1, -2));
        m_host.Pop(3);
    }
}

// The sound rows' defaults as they reach the sound engine's queue.
TEST_F(EntityClassTest, SoundRowsAddressTheSourceWithTheirDefaults)
{
    SoundCommandLog commands;
    // None of these calls may create a sound source as a side effect. Only playing a sound does
    // that further down.
    Run("crate:StopSound() crate:ExitLoop() crate:PauseSound() crate:SetVolume(0.5)");
    EXPECT_TRUE(commands.All().empty()) << "no source yet: nothing is queued";
    EXPECT_EQ(m_crate->FindSoundSource(), nullptr);

    const double id = Number("return crate:PlaySound('bark.ogg')");
    EXPECT_GE(id, 1.0);
    // A nil file name answers 0, which is no valid id since real ones start at 1, and starts
    // nothing: the engine still sees a single play below.
    EXPECT_EQ(Number("return crate:PlaySound(nil)"), 0.0);
    SoundSource* const source = m_crate->FindSoundSource();
    ASSERT_NE(source, nullptr);
    // Plays are only queued until this runs, so m_sounds has nothing to show before it.
    m_sounds.HandleQueued();
    ASSERT_EQ(m_sounds.Plays().size(), 1u);
    EXPECT_EQ(m_sounds.Plays()[0].Id, id);
    EXPECT_EQ(m_sounds.Plays()[0].FileName, "bark.ogg");
    EXPECT_EQ(m_sounds.Plays()[0].Source, source);

    // Left-out arguments differ by command: stop, exit loop and volume address id 0xFFFFFFFF with
    // flags 0, while pause uses id 0 with all flag bits set. An explicit 0 is kept, as in
    // StopSound(0). SetVolume takes volume, fade, flags, id, so (0.5, 1, 2, 9) arrives as fade 1,
    // flags 2, id 9.
    const struct
    {
        const char* call;
        u32 command;
        u32 id;
        float fade;
        u32 flags;
    } cases[] = {
        {"crate:StopSound()", kSoundCommandStop, 0xFFFFFFFFu, 0.0f, 0},
        {"crate:StopSound(0)", kSoundCommandStop, 0, 0.0f, 0},
        {"crate:StopSound(7, 2)", kSoundCommandStop, 7, 2.0f, 0},
        {"crate:StopAllSounds()", kSoundCommandStop, 0xFFFFFFFFu, 0.0f, 0},
        {"crate:ExitLoop()", kSoundCommandExitLoop, 0xFFFFFFFFu, 0.0f, 0},
        {"crate:PauseSound()", kSoundCommandPause, 0, 0.0f, 0xFFFFFFFFu},
        {"crate:ResumeSound(3, 1)", kSoundCommandResume, 3, 1.0f, 0xFFFFFFFFu},
        {"crate:SetVolume(0.5)", kSoundCommandSetVolume, 0xFFFFFFFFu, 0.0f, 0},
        {"crate:SetVolume(0.5, 1, 2, 9)", kSoundCommandSetVolume, 9, 1.0f, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Without this the log would still hold the commands of earlier rows, and the count of 1
        // would fail on the second stop.
        commands.Clear();
        Run(c.call);
        const std::vector<QueuedSoundCommand> calls = commands.Of(c.command);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Id, c.id);
        EXPECT_EQ(calls[0].FadeTime, c.fade);
        EXPECT_EQ(calls[0].Flags, c.flags);
        EXPECT_EQ(calls[0].Source, source);
    }

    Run("crate:SetSoundAltitudeOverride(2.5)");
    m_sounds.HandleQueued();
    EXPECT_EQ(source->GetAltitudeOverride(), 2.5f);
}
} // namespace
