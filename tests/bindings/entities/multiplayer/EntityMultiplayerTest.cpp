/*
 * Drives an entity's multiplayer and replicated-property calls from Lua and checks the result on
 * the C++ side, in the property set, the change masks and the flag words. The fixture builds a
 * small scene and publishes its entities as Lua globals, which the script strings use by name. The
 * scout gets its property set in SetUp, and that set already holds three properties, so whatever a
 * case adds starts at index 3. Cases that compare change masks clear them first, because marks
 * from the setup and from earlier calls stay in them.
 */
#include "bindings/entities/EntityScriptScene.h"

#include "app/game/Game.h"
#include "net/Player.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"
#include "scene/replication/MPPropertySet.h"
#include "scene/templates/MeshTemplate.h"
#include "script/binding/LuaObjectRuntime.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <memory>
#include <string>

// The Entity multiplayer and replicated-property rows through the real host.
// The scene (globals the case file uses):
//   scout      a recording entity at (1, 2, 3) with a property set, id 42
//   rock       a plain entity without a set
//   authority, proxy   created with those multiplayer roles
//   trigger    a plain entity of the trigger kind
//   mesh       a mesh entity
namespace
{
// Records what the replication virtuals receive.
class Scout : public Entity
{
public:
    void OnReplicatedAnim(MPPropertySet* set, i32 index) override
    {
        animSet = set;
        animIndex = index;
    }
    void OnReplicatedAnimProgress(MPPropertySet* set, i32 index) override
    {
        progressSet = set;
        progressIndex = index;
    }
    void SetRootAnimProgress(float progress) override { rootProgress = progress; }

    // The starting values differ from what the cases pass (indexes 3 and 4, progress 0.25), so a
    // call that never arrives can't look like one that did.
    MPPropertySet* animSet = nullptr;
    i32 animIndex = -1;
    MPPropertySet* progressSet = nullptr;
    i32 progressIndex = -1;
    float rootProgress = -1.0f;
};

// The using-declaration makes SetResourceName public in the derived struct, so a case can name a
// template it builds by hand. Resource is not a dependent name here, so it is looked up where the
// template is defined.
template <typename Base> struct Named : Base
{
    using Resource::SetResourceName;
};

struct ScoutTemplate : Named<EntityTemplate>
{
    Entity* CreateEntity() override { return new Scout(); }
};

Matrix PlacedAt(float x, float y, float z)
{
    Matrix location = Matrix::ONE;
    // Row 3 holds the translation, with w at 1 as for a point.
    location[3] = Vector(x, y, z, 1.0f);
    return location;
}

class EntityMultiplayerTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        auto scoutTemplate = std::make_unique<ScoutTemplate>();
        scoutTemplate->SetResourceName("Scout");
        // The cast is valid because ScoutTemplate::CreateEntity makes a Scout and nothing else.
        m_scout = static_cast<Scout*>(
            Spawn(KeepTemplate(std::move(scoutTemplate)), "Scout", nullptr, nullptr, PlacedAt(1, 2, 3)));
        ASSERT_NE(m_scout, nullptr);
        // The set is made after the spawn and starts from the entity's place: property 0 is the
        // horizontal position, 1 the height and 2 the Y angle. With the scout at (1, 2, 3),
        // property 0 holds an x of 1, which a later case relies on.
        m_scout->CreateMPPropertySet(m_environment);
        m_scout->SetMultiplayerId(42);
        SetGlobal("scout", m_scout);
        m_set = m_scout->GetMPPropertySet();
        // A fatal failure in SetUp keeps the test body from running, so the cases can use m_set
        // without a check of their own.
        ASSERT_NE(m_set, nullptr);

        m_rock = Spawn(MakeTemplate("Rock"), "Rock", "rock");
        SetGlobal("authority", Create(MakeTemplate("Host"), ENTITYCREATION_MULTIPLAYER_AUTHORITY));
        SetGlobal("proxy", Create(MakeTemplate("Guest"), ENTITYCREATION_MULTIPLAYER_PROXY));

        EntityTemplate* triggerTemplate = MakeTemplate("Zone");
        // The kind is set on the template before the spawn. The animation replicator case needs an
        // entity that is not a mesh, and this is the one it uses.
        triggerTemplate->SetTypeId(ENTITY_TRIGGER);
        Spawn(triggerTemplate, "Zone", "trigger");

        auto meshTemplate = std::make_unique<Named<MeshTemplate>>();
        meshTemplate->SetResourceName("Body");
        meshTemplate->SetTypeId(ENTITY_MESH);
        m_mesh = Spawn(KeepTemplate<MeshTemplate>(std::move(meshTemplate)), "Body", "mesh");
        ASSERT_NE(m_mesh, nullptr);
        // Confirms that the entity really is a MeshEntity and does not merely carry the mesh type
        // id.
        ASSERT_NE(MeshEntity::From(m_mesh), nullptr);
    }

    // Creates at the identity matrix with an empty player pointer, so that the authority and proxy
    // entities differ in their role flag and template alone.
    Entity* Create(EntityTemplate* entityTemplate, u32 flags)
    {
        return m_manager._CreateEntityInGame(entityTemplate, nullptr, Matrix::ONE, flags,
                                             SafePointer<Player>());
    }

    // Forgets the marks of earlier changes.
    void ClearChangeMasks(Entity& entity)
    {
        // Both masks are reset together because the cases compare both. A bit left in either would
        // be taken for the work of the next call.
        entity.GetReplicationData().DirtyMask = 0;
        entity.GetReplicationData().NetworkChangedMask = 0;
    }

    MPPropertyEnvironment m_environment;
    Scout* m_scout = nullptr;
    MPPropertySet* m_set = nullptr;
    Entity* m_rock = nullptr;
    Entity* m_mesh = nullptr;
};

TEST_F(EntityMultiplayerTest, ScriptCases)
{
    RunCases("entities/multiplayer/MultiplayerCases.lua");
}

TEST_F(EntityMultiplayerTest, ConstantsHaveTheirScriptValues)
{
    // Scripts are written against these numbers: a change of the engine's
    // values must show here.
    const struct
    {
        const char* name;
        double value;
    } constants[] = {
        {"MPPROPTYPE_UNKNOWN", 0},
        {"MPPROPTYPE_INT", 1},
        {"MPPROPTYPE_FLOAT", 2},
        {"MPPROPTYPE_FLOAT_POSY", 3},
        {"MPPROPTYPE_FLOAT_ANIM_PROGRESS", 4},
        {"MPPROPTYPE_VEC_ANGLEY", 5},
        {"MPPROPTYPE_VEC_ANGLEXY", 6},
        {"MPPROPTYPE_VEC_ANGLEXYZ", 7},
        {"MPPROPTYPE_VEC_SCALE", 8},
        {"MPPROPTYPE_VEC_POS", 9},
        {"MPPROPTYPE_BOOL", 11},
        {"MPPROPTYPE_ANIM", 12},
        {"MPPROPTYPE_ENTITY", 13},
        {"MPPROPFLAG_NULL", 0},
        {"MPPROPFLAG_CALLBACK", 1},
        {"MPPROPFLAG_DISABLELERP", 2},
        {"MPPROPFLAG_CBNOLERP", 3},
        {"MPPROPFLAG_OWNEDBYCLIENT", 4},
        {"ENTITYREPLICATION_ONLY_OWNER_RELEVANT", 1},
        {"NULL_ENTITY_MULTIPLAYER_ID", 4095},
    };
    for (const auto& constant : constants)
    {
        // The trace adds the constant's name to a failure message, which would otherwise show just
        // the shared line in the loop.
        SCOPED_TRACE(constant.name);
        lua_getglobal(m_state, constant.name);
        ASSERT_TRUE(lua_isnumber(m_state, -1));
        EXPECT_EQ(lua_tonumber(m_state, -1), constant.value);
        // Pops the value so that the Lua stack is level again before the next name is read.
        lua_pop(m_state, 1);
    }
    // The script's number is a literal in the table, so the engine's constant is checked against
    // the same literal here.
    EXPECT_EQ(NULL_ENTITY_MULTIPLAYER_ID, 4095);

    // The horizontal position type is the engine's own: no script name has it.
    EXPECT_EQ(
        Number(
            "local n = 0\n"
            "for name, value in pairs(_G) do\n"
            "  if type(name) == 'string' and name:find('^MPPROPTYPE_') and value == 10 then n = n + 1 end\n"
            "end\n"
            "return n"),
        0.0);
}

TEST_F(EntityMultiplayerTest, NullMultiplayerIdRefusesAssignment)
{
    LogCapture log;
    EXPECT_FALSE(m_host.ExecuteString("NULL_ENTITY_MULTIPLAYER_ID = 5"));
    EXPECT_TRUE(log.Contains("read-only variable 'NULL_ENTITY_MULTIPLAYER_ID'")) << log.All();
    EXPECT_EQ(Number("return NULL_ENTITY_MULTIPLAYER_ID"), 4095.0);
    // rawget bypasses metamethods, so nil shows that the refused assignment left no plain entry in
    // _G that would hide the read-only variable.
    EXPECT_EQ(Number("return rawget(_G, 'NULL_ENTITY_MULTIPLAYER_ID') == nil and 1 or 0"), 1.0);
}

// A setter marks its property (and lists the entity) only when the stored
// value changes; noLerp forces the mark except on the rotation, which ignores it.
TEST_F(EntityMultiplayerTest, SettersMarkOnlyWhatTheyChange)
{
    // These three calls fix the stored values the table starts from: speed 0.5, position (1, 2, 3)
    // and a Y angle of 20. The speed property is the first one added, so it gets index 3 and bit 3
    // of the masks.
    Run("speed = scout:MPPropAddFloat(0.5, MPPROPTYPE_FLOAT, 0, 0, 1, 0.01, 'speed')");
    Run("scout:MPPropSetPosition(Vector:Instance(1, 2, 3, 1))");
    Run("scout:MPPropSetRotation(Vector:Instance(0, 20, 0, 0))");
    // One bit stands for one property index. The position is spread over properties 0 and 1 and
    // marks both bits even if a single component changes: moving y from 2 to 9 gives 0b011.
    constexpr u64 kPosition = 0b011;
    constexpr u64 kRotation = 0b100;
    constexpr u64 kSpeed = 0b1000;
    // The rows run in order and build on each other's stored values. Row two stores 0.75, so row
    // three sets an equal value and is marked only because of its last argument. The rotation
    // stays at 20 until the row that sets 30, and MPPropSetVec3 then changes it again through
    // index 2. Indexes 99 and -1 name no property and mark nothing, even when forced.
    const struct
    {
        const char* call;
        u64 marked;
    } cases[] = {
        {"scout:MPPropSetFloat(speed, 0.5)", 0},
        {"scout:MPPropSetFloat(speed, 0.75)", kSpeed},
        {"scout:MPPropSetFloat(speed, 0.75, true)", kSpeed},
        {"scout:MPPropSetPosition(Vector:Instance(1, 2, 3, 1))", 0},
        {"scout:MPPropSetPosition(Vector:Instance(1, 2, 3, 1), true)", kPosition},
        {"scout:MPPropSetPosition(Vector:Instance(1, 9, 3, 1))", kPosition},
        {"scout:MPPropSetRotation(Vector:Instance(0, 20, 0, 0), true)", 0},
        {"scout:MPPropSetRotation(Vector:Instance(0, 20, 0, 0), false)", 0},
        {"scout:MPPropSetRotation(Vector:Instance(0, 30, 0, 0), true)", kRotation},
        {"scout:MPPropSetVec3(2, v3)", kRotation},
        {"scout:MPPropSetFloat(99, 0.75, true)", 0},
        {"scout:MPPropSetFloat(-1, 0.75, true)", 0},
    };
    Vector3 v3{1.0f, 2.0f, 3.0f};
    PushLuaObject(m_state, &v3, "Vector3");
    lua_setglobal(m_state, "v3");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Cleared before each call, so the masks compared below hold the marks of that one call.
        ClearChangeMasks(*m_scout);
        Run(c.call);
        EXPECT_EQ(m_scout->GetReplicationData().NetworkChangedMask, c.marked);
        EXPECT_EQ(m_scout->GetReplicationData().DirtyMask, c.marked);
    }
    // The global is cleared before the local whose address was pushed goes out of scope.
    lua_pushnil(m_state);
    lua_setglobal(m_state, "v3");
}

TEST_F(EntityMultiplayerTest, Vec3StoresItsThreeComponents)
{
    Run("aim = scout:MPPropAddVec(Vector:Instance(0, 0, 0, 0), MPPROPTYPE_VEC_POS, 0, 'aim')");
    Vector3 v3{1.0f, 2.0f, 3.0f};
    PushLuaObject(m_state, &v3, "Vector3");
    lua_setglobal(m_state, "v3");
    Run("scout:MPPropSetVec3(aim, v3)");
    lua_pushnil(m_state);
    lua_setglobal(m_state, "v3");

    // Three properties from the setup and the added one make four, which puts "aim" at index 3.
    ASSERT_EQ(m_set->GetCount(), 4);
    const Vector stored = m_set->Get(3)->GetValue().Vec;
    EXPECT_EQ(stored.x, 1.0f);
    EXPECT_EQ(stored.y, 2.0f);
    EXPECT_EQ(stored.z, 3.0f);
    // The row wants a Vector3. A Vector is a different script class, so the call is a script error
    // and the string fails to execute.
    EXPECT_FALSE(m_host.ExecuteString("scout:MPPropSetVec3(aim, Vector:Instance(4, 5, 6, 0))"));
}

// The packed word a mesh reports: its animation part goes to the first
// index given, its progress to the second.
TEST_F(EntityMultiplayerTest, EncAnimDataFillsTheTwoPropertiesNamed)
{
    // Animation 5, looping, blend 255/255, progress 51/255.
    Run("pose = scout:MPPropAddAnim(MPPROPTYPE_ANIM, 0, 'pose')\n"
        "phase = scout:MPPropAddFloat(0, MPPROPTYPE_FLOAT_ANIM_PROGRESS, 0, 0, 1, 0, 'phase')\n"
        "scout:MPPropSetEncAnimData(pose, phase, 5 + 0x80 + 0xFF00 + 0x330000)");
    // The pose is property 3 and the phase property 4. The packed word is 0x33FF85: the low byte
    // 0x85 is the looping bit 0x80 plus animation 5, the next byte 0xFF is a blend of 255/255 = 1,
    // and the byte above it, 0x33, is 51, so the progress is 51/255 = 0.2. The progress goes
    // through a float, hence the tolerance.
    ASSERT_EQ(m_set->GetCount(), 5);
    const MPAnimValue& anim = m_set->Get(3)->GetValue().Anim;
    EXPECT_EQ(anim.Index, 5);
    EXPECT_TRUE(anim.Looping);
    EXPECT_FLOAT_EQ(anim.Value, 1.0f);
    EXPECT_NEAR(Number("return scout:MPPropGetFloat(phase)"), 0.2, 1e-6);
}

// An entity property holds its entity weakly: once that entity is destroyed
// the getter answers nil instead of the freed object.
TEST_F(EntityMultiplayerTest, EntityPropertyForgetsADestroyedEntity)
{
    Spawn(MakeTemplate("Pebble"), "Pebble", "pebble");
    Run("target = scout:MPPropAddEntity(MPPROPTYPE_ENTITY, 0, 'target')\n"
        "scout:MPPropSetEntity(target, pebble)");
    EXPECT_EQ(Number("return scout:MPPropGetEntity(target) == pebble and 1 or 0"), 1.0);

    // The script's own global is dropped first, which leaves the property as the reference under
    // test when the entity is destroyed by name.
    Run("pebble = nil\nDestroyEntity('Pebble')");
    EXPECT_EQ(Number("return scout:MPPropGetEntity(target) == nil and 1 or 0"), 1.0);
}

TEST_F(EntityMultiplayerTest, ChangedMarksAnswerPerProperty)
{
    // Property 0 or 1 alone is enough to report a changed position, and property 2 reports a
    // changed rotation. Property 3 is the added bool and counts for neither. With -1 no index
    // matches, so every mark is cleared.
    const struct
    {
        i32 changed; // the one property marked, -1 none
        bool position;
        bool rotation;
    } cases[] = {{-1, false, false}, {0, true, false}, {1, true, false}, {2, false, true}, {3, false, false}};
    Run("scout:MPPropAddBool(false, MPPROPTYPE_BOOL, 0, 'open')");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.changed);
        for (i32 i = 0; i < m_set->GetCount(); ++i)
            m_set->Get(i)->ChangedThisUpdate = i == c.changed;
        for (i32 i = 0; i < m_set->GetCount(); ++i)
        {
            const std::string call = "return scout:MPPropHasChanged(" + std::to_string(i) + ") and 1 or 0";
            EXPECT_EQ(Number(call.c_str()), i == c.changed ? 1.0 : 0.0) << "property " << i;
        }
        EXPECT_EQ(Number("return scout:MPPropHasChangedPosition() and 1 or 0"), c.position ? 1.0 : 0.0);
        EXPECT_EQ(Number("return scout:MPPropHasChangedRotation() and 1 or 0"), c.rotation ? 1.0 : 0.0);
    }
}

// Each flag row changes only the flag words of the properties it names; the
// rows run in order and the flags add up.
TEST_F(EntityMultiplayerTest, FlagRowsChangeTheFlagWordsTheyName)
{
    // The property starts with flag 4. Raising 3 gives 4 | 3 = 7, and clearing 1 leaves 6. On the
    // position, raising 2 and then clearing 3 brings both words back to 0, so clearing a bit that
    // isn't set does no harm.
    Run("scout:MPPropAddInt(0, MPPROPTYPE_INT, MPPROPFLAG_OWNEDBYCLIENT, 0, 255, 'ammo')");
    const struct
    {
        const char* call;
        i32 flags[4]; // properties 0 to 3 afterwards
    } steps[] = {
        {"scout:MPPropRaiseFlag(3, MPPROPFLAG_CBNOLERP)", {0, 0, 0, 7}},
        {"scout:MPPropClearFlag(3, MPPROPFLAG_CALLBACK)", {0, 0, 0, 6}},
        {"scout:MPPropRaisePositionFlag(MPPROPFLAG_DISABLELERP)", {2, 2, 0, 6}},
        {"scout:MPPropRaiseRotationFlag(MPPROPFLAG_CALLBACK)", {2, 2, 1, 6}},
        {"scout:MPPropClearPositionFlag(MPPROPFLAG_CBNOLERP)", {0, 0, 1, 6}},
        {"scout:MPPropClearRotationFlag(MPPROPFLAG_CALLBACK)", {0, 0, 0, 6}},
        {"scout:MPPropRaiseFlag(4, 1); scout:MPPropRaiseFlag(-1, 1); scout:MPPropClearFlag(64, 7)",
         {0, 0, 0, 6}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.call);
        Run(step.call);
        for (i32 i = 0; i < 4; ++i)
            EXPECT_EQ(m_set->Get(i)->Flags, step.flags[i]) << "property " << i;
    }
    // The last step named indexes 4, -1 and 64, all outside the set, and the count shows that none
    // of them added a property.
    EXPECT_EQ(m_set->GetCount(), 4);
}

// On an entity without a set every row runs without a script error and
// leaves the entity as it was.
TEST_F(EntityMultiplayerTest, PropertyRowsWithoutASetChangeNothing)
{
    const char* const calls[] = {
        "rock:MPPropAddFloat(1, MPPROPTYPE_FLOAT, 0, 0, 1, 0.1, 'x')",
        "rock:MPPropAddInt(1, MPPROPTYPE_INT, 0, 0, 255, 'x')",
        "rock:MPPropAddBool(true, MPPROPTYPE_BOOL, 0, 'x')",
        "rock:MPPropAddVec(Vector:Instance(1, 2, 3, 1), MPPROPTYPE_VEC_POS, 0, 'x')",
        "rock:MPPropAddEntity(MPPROPTYPE_ENTITY, 0, 'x')",
        "rock:MPPropAddAnim(MPPROPTYPE_ANIM, 0, 'x')",
        "rock:MPPropSetFloat(0, 1, true)",
        "rock:MPPropSetInt(0, 1, true)",
        "rock:MPPropSetBool(0, true, true)",
        "rock:MPPropSetVec(0, Vector:Instance(1, 2, 3, 1), true)",
        "rock:MPPropSetEntity(0, scout)",
        "rock:MPPropSetEncAnimData(0, 1, 0x7F7F7F)",
        "rock:MPPropSetPosition(Vector:Instance(1, 2, 3, 1), true)",
        "rock:MPPropSetRotation(Vector:Instance(0, 90, 0, 0), true)",
        "rock:MPPropSetLocation(Matrix:Instance(), true)",
        "rock:MPPropSetType(0, MPPROPTYPE_INT)",
        "rock:MPPropRaiseFlag(0, 7)",
        "rock:MPPropClearFlag(0, 7)",
        "rock:MPPropRaisePositionFlag(7)",
        "rock:MPPropClearPositionFlag(7)",
        "rock:MPPropRaiseRotationFlag(7)",
        "rock:MPPropClearRotationFlag(7)",
        "rock:OnReplicatedAnim(nil, 0)",
        "rock:OnReplicatedAnimProgress(nil, 0)",
    };
    // The entity may already be listed from its creation, so the flag is compared with its earlier
    // value and not with false.
    const bool listedBefore = m_rock->ListedForUpdate;
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        Run(call);
        // The add rows must not create a set on demand: after each call the pointer is still null.
        EXPECT_EQ(m_rock->GetMPPropertySet(), nullptr);
        EXPECT_EQ(m_rock->GetReplicationData().NetworkChangedMask, 0u);
        EXPECT_EQ(m_rock->GetReplicationData().DirtyMask, 0u);
        EXPECT_EQ(m_rock->ListedForUpdate, listedBefore);
    }
}

// Rows given an index outside the set leave every property as it was.
TEST_F(EntityMultiplayerTest, IndexesOutsideTheSetChangeNothing)
{
    ClearChangeMasks(*m_scout);
    // The valid indexes are 0 to 2. The list takes one below them, the first one past them, the
    // first one past the bits of a 64-bit mask, and a larger one.
    for (const char* index : {"-1", "3", "64", "255"})
    {
        SCOPED_TRACE(index);
        const std::string rows =
            std::string("local i = ") + index +
            "\n"
            "scout:MPPropSetFloat(i, 1, true); scout:MPPropSetInt(i, 1, true)\n"
            "scout:MPPropSetBool(i, true, true); scout:MPPropSetVec(i, Vector:Instance(9, 9, 9, 1), true)\n"
            "scout:MPPropSetEntity(i, rock); scout:MPPropSetType(i, MPPROPTYPE_INT)\n"
            "scout:MPPropRaiseFlag(i, 7); scout:MPPropSetEncAnimData(i, i, 0x7F7F7F)\n"
            "scout:OnReplicatedAnim(nil, i)";
        Run(rows.c_str());
        EXPECT_EQ(m_set->GetCount(), 3);
        EXPECT_EQ(m_scout->GetReplicationData().NetworkChangedMask, 0u);
        for (i32 i = 0; i < 3; ++i)
            EXPECT_EQ(m_set->Get(i)->Flags, 0) << "property " << i;
        // Type 10 is the horizontal position, which has no script name, so it is compared as a
        // number. A type row that got through would have left MPPROPTYPE_INT here.
        EXPECT_EQ(m_set->Get(0)->Type, 10);
        EXPECT_EQ(m_set->Get(1)->Type, MPPROPTYPE_FLOAT_POSY);
        EXPECT_EQ(m_set->Get(2)->Type, MPPROPTYPE_VEC_ANGLEY);
        // The script tried to write 9 to each component, so an x of 1 is still the value from the
        // scout's spawn position.
        EXPECT_EQ(m_set->Get(0)->GetValue().Vec.x, 1.0f);
    }
}

TEST_F(EntityMultiplayerTest, OwnerIsHeldWeakly)
{
    auto player = std::make_unique<Player>(true, 0, 0);
    m_host.PushObject(player.get());
    lua_setglobal(m_state, "player");

    Run("scout:SetPlayerOwner(player)");
    EXPECT_EQ(m_scout->GetPlayerOwner().Get(), player.get());
    EXPECT_EQ(Number("return scout:GetPlayerOwner() == player and 1 or 0"), 1.0);
    EXPECT_EQ(Number("return tolua.type(scout:GetPlayerOwner()) == 'Player' and 1 or 0"), 1.0);

    Run("scout:SetPlayerOwner(nil)");
    EXPECT_EQ(m_scout->GetPlayerOwner().Get(), nullptr);
    EXPECT_EQ(Number("return scout:GetPlayerOwner() == nil and 1 or 0"), 1.0);

    // The owner is set again because the nil above removed it. The player global is then cleared
    // before the player is freed, so that the last line tests the entity's weak reference and no
    // script variable names a freed object.
    Run("scout:SetPlayerOwner(player)");
    lua_pushnil(m_state);
    lua_setglobal(m_state, "player");
    player.reset();
    EXPECT_EQ(Number("return scout:GetPlayerOwner() == nil and 1 or 0"), 1.0);
}

TEST_F(EntityMultiplayerTest, AvatarMeshAndTornOff)
{
    Run("scout:SetMPAvatarMesh(mesh)");
    EXPECT_EQ(m_scout->GetMPAvatarMesh(), m_mesh);
    Run("scout:SetMPAvatarMesh(nil)");
    EXPECT_EQ(m_scout->GetMPAvatarMesh(), nullptr);

    EXPECT_FALSE(m_scout->IsTornOff());
    Run("scout:SetTornOff()");
    EXPECT_TRUE(m_scout->IsTornOff());
}

// Only mesh kinds join the game's animation replicators.
TEST_F(EntityMultiplayerTest, ReplicateAnimRowsTakeMeshesOnly)
{
    // The count is taken first and the later checks are relative to it, so they don't depend on
    // what the scene already registered.
    const i32 before = m_game.GetReplicatedAnimEntityCount();
    Run("trigger:ReplicateAnimEnable(scout, 3, 4)");
    EXPECT_EQ(m_game.GetReplicatedAnimEntityCount(), before);
    Run("trigger:ReplicateAnimDisable()");
    EXPECT_EQ(m_game.GetReplicatedAnimEntityCount(), before);

    // The arguments are the same as for the trigger, so the kind of entity is what decides whether
    // the count rises.
    Run("mesh:ReplicateAnimEnable(scout, 3, 4)");
    EXPECT_EQ(m_game.GetReplicatedAnimEntityCount(), before + 1);
    // Leaving empties the entry; the game's next pass sweeps it.
    Run("mesh:ReplicateAnimDisable()");
    m_game._UpdateReplicatedAnimEntities();
    EXPECT_EQ(m_game.GetReplicatedAnimEntityCount(), before);
}

// The animation rows hand the entity its own set and the number as the
// property index; the value a script passes is not what is applied.
TEST_F(EntityMultiplayerTest, ReplicatedAnimRowsPassTheEntitysOwnSet)
{
    MPAnimValue anim;
    PushLuaObject(m_state, &anim, "ReplicatedAnim");
    lua_setglobal(m_state, "anim");

    // Index 3 lies outside the scout's three properties and still arrives unchanged, as does 4
    // below. These rows pass the number on without checking it against the set, so an override has
    // to cope with an index that names no property.
    Run("scout:OnReplicatedAnim(anim, 3)");
    EXPECT_EQ(m_scout->animSet, m_set);
    EXPECT_EQ(m_scout->animIndex, 3);
    Run("scout:OnReplicatedAnimProgress(nil, 4)");
    EXPECT_EQ(m_scout->progressSet, m_set);
    EXPECT_EQ(m_scout->progressIndex, 4);
    Run("scout:SetRootAnimProgress(0.25)");
    EXPECT_EQ(m_scout->rootProgress, 0.25f);

    Run("anim = nil");
}

TEST_F(EntityMultiplayerTest, SetAnimStoresTheReplicatedAnimValue)
{
    Run("pose = scout:MPPropAddAnim(MPPROPTYPE_ANIM, 0, 'pose')");
    MPAnimValue anim;
    anim.Index = 5;
    anim.Looping = true;
    anim.Value = 0.5f;
    PushLuaObject(m_state, &anim, "ReplicatedAnim");
    lua_setglobal(m_state, "anim");
    // Cleared after the property has been added, so the mark found below comes from MPPropSetAnim
    // alone.
    ClearChangeMasks(*m_scout);

    Run("scout:MPPropSetAnim(pose, anim)");
    ASSERT_EQ(m_set->GetCount(), 4);
    const MPAnimValue& stored = m_set->Get(3)->GetValue().Anim;
    EXPECT_EQ(stored.Index, 5);
    EXPECT_TRUE(stored.Looping);
    // The mask equals the single bit of property 3, which is 8, so no other property was marked.
    // The shift is done on a u64 because the mask is 64 bits wide and a plain int could not reach
    // its upper bits.
    EXPECT_EQ(m_scout->GetReplicationData().NetworkChangedMask, u64{1} << 3);

    Run("anim = nil");
}
} // namespace
