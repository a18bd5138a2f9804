#pragma once
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonDeveloperStock.h"
#include "game/shelter/DravonGameStateEntityContainer.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The home shelter's scene state over the sample data: a scene object that
// has not started yet (as one is after a scene file loaded), entities made
// by the real entity manager from sample templates, and layer groups built
// into the manager's layer system.
//   savable game entities: "Shelter/SearchBox", "Shelter/Stove"
//   a game entity nobody saves: "Shelter/PlacementPoint"
//   a plain mesh entity: "Shelter/Crate"
namespace homescenetest
{
inline constexpr const char* kBox = "Shelter/SearchBox";
inline constexpr const char* kStove = "Shelter/Stove";
inline constexpr const char* kPlacement = "Shelter/PlacementPoint";
inline constexpr const char* kCrate = "Shelter/Crate";
inline constexpr u32 kAway = DravonGameStateEntityState::kFlagAway;
// Layer ids of the set-up groups the tests build.
inline constexpr u8 kDefaultLayer = 40;
inline constexpr u8 kWinterLayer = 41;

inline NameString N(const char* text)
{
    return NameString(text);
}

class HomeScene : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        GetDravonGlobalState().Clear();
        m_savedSetupParent = GetDravonScenariosConfig().m_shelterInitialSetupLayerParent;
        m_savedConsoleMode = GameConsole::GetConsoleMode();
        DravonScene::DestroyRunning();
        m_scene = std::make_unique<DravonScene>();
    }
    void TearDown() override
    {
        m_scene.reset();
        RenderTaskStream::FlushTasks(true);
        GetDravonGlobalState().Clear();
        GetDravonScenariosConfig().m_shelterInitialSetupLayerParent = m_savedSetupParent;
        GameConsole::SetConsoleMode(m_savedConsoleMode);
        SetDeveloperStartingStock(false);
        BuiltDataFixture::TearDown();
    }

    Entity* Spawn(const char* templatePath, u8 layer = 0, Entity* parent = nullptr)
    {
        Entity* entity = Manager.CreateEntityInGame(templatePath, parent, Matrix::ONE, 0);
        EXPECT_NE(entity, nullptr) << templatePath << "\n" << m_log.All();
        if (entity != nullptr && layer != 0)
            entity->SetLayer(layer);
        return entity;
    }
    static SimpleGUID TemplateOf(const Entity* entity)
    {
        return entity != nullptr && entity->GetTemplate() != nullptr ? entity->GetTemplate()->GetGUID() : kNullGUID;
    }
    // A child group of `parent` (the layer root when null).
    EntityLayerGroup* AddGroup(const char* name, EntityLayerGroup* parent = nullptr)
    {
        auto* group = new EntityLayerGroup();
        group->SetName(name);
        (parent != nullptr ? *parent : Manager.GetLayerSystem()->GetRoot()).AddChild(group);
        return group;
    }
    EntityLayer* AddLayer(EntityLayerGroup& group, const char* name, u8 id)
    {
        auto* layer = new EntityLayer();
        layer->SetName(name);
        layer->SetId(id);
        group.AddLayer(layer);
        return layer;
    }
    // The scene's game entities by their GUIDs' first byte, for readable
    // expectations: each test names its entities by that byte.
    static void Mark(Entity* entity, u8 id)
    {
        SimpleGUID guid;
        guid.m_bytes[0] = id;
        guid.m_bytes[15] = 0xA5;
        entity->SetGUID(guid);
    }
    static SimpleGUID Marked(u8 id)
    {
        SimpleGUID guid;
        guid.m_bytes[0] = id;
        guid.m_bytes[15] = 0xA5;
        return guid;
    }
    Entity* Find(u8 id) { return Manager.FindEntityByGUID(Marked(id)); }
    static std::vector<u8> StateIds(const DynarraySafe<DravonGameStateEntityState>& states)
    {
        std::vector<u8> ids;
        for (const DravonGameStateEntityState& state : states)
            ids.push_back(state.m_guid.m_bytes[0]);
        return ids;
    }

    static void Append(DynarraySafe<DravonGameStateEntityState>& states, DravonGameStateEntityState&& state)
    {
        const i32 index = states.Grow(1, true);
        ASSERT_GE(index, 0);
        states[index] = std::move(state);
    }

    DravonGameStateEntityContainer& Home() { return GetDravonGlobalState().m_homeEntities; }

    std::unique_ptr<DravonScene> m_scene;
    LogCapture m_log;
    NameString m_savedSetupParent;
    ConsoleMode m_savedConsoleMode = ConsoleMode::Off;
};
} // namespace homescenetest
