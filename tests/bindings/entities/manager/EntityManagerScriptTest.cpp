#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "core/random/Rand.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/entities/EntityConstants.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/spatial/LOSResult.h"
#include "scene/templates/FlagTemplate.h"
#include "script/binding/LuaConversions.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>
#include <string>

// The entity manager and its query classes through the real host, over a
// scene made from two templates listed in the template directory: "Props/Box"
// (a plain entity) and "Graph/Flag" (a flag). The cases live in
// entities/manager/*.lua; the functions below give them what the Entity
// class does not offer them here.
namespace
{
Entity* EntityArgument(lua_State* state, int index)
{
    return luabind::RequireObject<Entity>(state, index, false);
}

// NameOf(entity) -> the entity's name.
int NameOf(lua_State* state)
{
    lua_pushstring(state, EntityArgument(state, 1)->GetName().c_str());
    return 1;
}

// PositionOf(entity) -> x, y, z of its global position.
int PositionOf(lua_State* state)
{
    const Vector& position = EntityArgument(state, 1)->GetGlobalLocationMatrix().rows[3];
    for (float component : {position.x, position.y, position.z})
        lua_pushnumber(state, component);
    return 3;
}

// ParentOf(entity) -> its parent, pushed under its class.
int ParentOf(lua_State* state)
{
    Entity* parent = EntityArgument(state, 1)->GetParent();
    return luabind::Result<Entity*>::Push(state, parent, 0);
}

// TemplateIdOf(entity) -> the template identifier, as Entity pushes it.
int TemplateIdOf(lua_State* state)
{
    const SimpleGUID& guid = EntityArgument(state, 1)->GetTemplate()->GetGUID();
    PushLuaView(state, AsLuaTemplateIdentifier(guid), "const", 1);
    return 1;
}

// GuidOf(entity) -> a view of the entity's own identifier.
int GuidOf(lua_State* state)
{
    const SimpleGUID& guid = EntityArgument(state, 1)->GetGUID();
    PushLuaView(state, const_cast<SimpleGUID*>(&guid), "SimpleGUID", 1);
    return 1;
}

// SetGroup(entity, mask), SetMID(entity, id), SeedRandom(seed), Flags(entity).
int SetGroup(lua_State* state)
{
    EntityArgument(state, 1)->SetGroup(static_cast<u32>(lua_tonumber(state, 2)));
    return 0;
}

int SetMID(lua_State* state)
{
    EntityArgument(state, 1)->SetMultiplayerId(static_cast<u16>(lua_tonumber(state, 2)));
    return 0;
}

int SeedRandom(lua_State* state)
{
    SeedRand(static_cast<u32>(lua_tonumber(state, 1)));
    return 0;
}

int RandomIdOf(lua_State* state)
{
    lua_pushnumber(state, EntityArgument(state, 1)->GetRandomId());
    return 1;
}

// AddToSet(name, entity): the scene's set of that name, made when missing.
int AddToSet(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    EntityManager& manager = GetEntityManager();
    EntitySet* set = manager.FindSet(name);
    if (!set)
    {
        set = manager.CreateSet();
        set->SetName(name);
    }
    set->Add(EntityArgument(state, 2));
    return 0;
}

// LayerVisibleInGame(name) -> the layer's switch.
int LayerVisibleInGame(lua_State* state)
{
    EntityLayer* layer = GetEntityManager().GetLayerSystem()->GetRoot().FindLayer(luaL_checkstring(state, 1));
    lua_pushboolean(state, layer && layer->IsVisibleInGame());
    return 1;
}

struct NamedFlagTemplate : FlagTemplate
{
    using Resource::SetResourceName;
};

// Blocks every line of sight that reaches it (the scene grid hands it to the
// query only along segments that cross its cells).
class Wall : public Entity
{
public:
    bool TestLOS(const Vector&, const Vector&, u32, u32, LOSResult& result) override
    {
        result.Result = LOSRESULT_ENTITY;
        result.Entity = this;
        result.Point = GetGlobalLocationMatrix().rows[3];
        return false;
    }
};

struct WallTemplate : EntityTemplate
{
    Entity* CreateEntity() override { return new Wall(); }
};
} // namespace

class EntityManagerScriptTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        ASSERT_TRUE(TemplateManager::Get().Init());
        List("Props/Box", MakeTemplate("Props/Box"));
        auto flag = std::make_unique<NamedFlagTemplate>();
        flag->SetResourceName("Graph/Flag");
        flag->SetTypeId(ENTITY_FLAG);
        List("Graph/Flag", KeepTemplate(std::move(flag)));
        List("Props/Wall", KeepTemplate(std::make_unique<WallTemplate>()));
        for (const luaL_Reg& helper :
             {luaL_Reg{"NameOf", &NameOf}, luaL_Reg{"PositionOf", &PositionOf},
              luaL_Reg{"ParentOf", &ParentOf}, luaL_Reg{"TemplateIdOf", &TemplateIdOf},
              luaL_Reg{"GuidOf", &GuidOf}, luaL_Reg{"SetGroup", &SetGroup}, luaL_Reg{"SetMID", &SetMID},
              luaL_Reg{"SeedRandom", &SeedRandom}, luaL_Reg{"RandomIdOf", &RandomIdOf},
              luaL_Reg{"AddToSet", &AddToSet}, luaL_Reg{"LayerVisibleInGame", &LayerVisibleInGame}})
            lua_register(m_state, helper.name, helper.func);
    }
    void TearDown() override
    {
        // Entities first: a template in use stays loaded.
        m_manager.Close();
        TemplateManager::Get().UnloadAll();
        EntityScriptScene::TearDown();
    }

    // Lists `entityTemplate` at `path` ("Folder/Name") with a GUID of its own;
    // the directory's stub holds one reference until it is unloaded.
    void List(const char* path, EntityTemplate* entityTemplate)
    {
        const std::string text(path);
        const size_t separator = text.find('/');
        TemplateFolder* root = TemplateManager::Get().GetRootFolder();
        const std::string folderName = text.substr(0, separator);
        TemplateFolder* folder = root->FindSubfolder(folderName.c_str(), static_cast<u32>(folderName.size()));
        if (!folder)
        {
            folder = new TemplateFolder(folderName.c_str(), root);
            ASSERT_TRUE(root->AddSubfolder(folder));
        }
        SimpleGUID guid;
        guid.m_bytes[0] = 0xE3;
        guid.m_bytes[15] = static_cast<u8>(++m_listed);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(text.substr(separator + 1).c_str());
        stub->SetGUID(guid);
        stub->SetTypeId(entityTemplate->GetTypeId());
        entityTemplate->SetGUID(guid);
        entityTemplate->AddRef();
        stub->AdoptTemplate(entityTemplate);
        ASSERT_TRUE(folder->AddStub(stub));
        ASSERT_TRUE(TemplateManager::Get().RegisterStub(stub));
    }

    u8 m_listed = 0;
};

TEST_F(EntityManagerScriptTest, CreationLookupAndDestruction)
{
    RunCases("entities/manager/EntityManagerCases.lua");
}

TEST_F(EntityManagerScriptTest, NearestFlagAndLineOfSight)
{
    RunCases("entities/manager/SpatialQueryCases.lua");
}

TEST_F(EntityManagerScriptTest, SetIteratorsGatherersAndMonitors)
{
    RunCases("entities/manager/EntityListCases.lua");
}

// Index rows answer nil past their lists and say why; failed template
// lookups are logged.
TEST_F(EntityManagerScriptTest, MissesAreLogged)
{
    Run("box = gEntityManager:CreateEntityInGame('Props/Box') "
        "gatherer = NearEntitiesGatherer:Instance() monitor = EntitiesVicinityMonitor:Instance()");
    LogCapture log;
    const struct
    {
        const char* call;
        const char* line;
    } cases[] = {
        {"gEntityManager:GetNamedEntityByIndex(gEntityManager:GetNamedEntityCount())",
         "[EntityManager::GetNamedEntityByIndex] index "},
        {"gatherer:GetEntity(0)", "[NearEntitiesGatherer::GetEntity] index 0 is outside the list of 0"},
        {"monitor:GetEntityChangedToNear(-1)", "[EntitiesVicinityMonitor::GetEntityChangedToNear] index -1"},
        {"monitor:GetEntityChangedToFar(3)", "[EntitiesVicinityMonitor::GetEntityChangedToFar] index 3"},
        {"gEntityManager:CreateEntityInGame('Props/Missing')", "Unable to find template: Props/Missing"},
        {"gEntityManager:CreateEntityInGame(GuidOf(box), nil)", "Unable to find template by guid: "},
    };
    for (const auto& c : cases)
    {
        log.Clear();
        EXPECT_EQ(Number((std::string("return (") + c.call + ") == nil and 1 or 0").c_str()), 1.0) << c.call;
        EXPECT_TRUE(log.Contains(c.line)) << c.call << "\n" << log.All();
    }
}
