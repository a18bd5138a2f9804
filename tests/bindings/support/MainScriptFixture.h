#pragma once
#include "app/game/Game.h"
#include "app/game/GameShellServices.h"
#include "bindings/EngineScriptBindings.h"
#include "bindings/support/MainScriptDelegate.h"
#include "filesystem/FileSystem.h"
#include "reflection/config/ProjectConfig.h"
#include "script/LuaWrapper.h"
#include "sequences/SequenceSystem.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

// The program's script host with the engine's globals and the sample data's
// mounts, for tests of the project's own main script as shipped; the
// delegate's game object is the fixture's.
class MainScriptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_delegate.SetGameObject(&m_game);
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", (testsupport::DataSourceDir() + "/common").c_str()));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", (testsupport::DataSourceDir() + "/scenes").c_str()));
        LuaWrapper::ResetErrorCounter();
    }
    // Runs after a failed assertion too, so later tests find the program's
    // host, mounts and sequence system as they were.
    void TearDown() override
    {
        SequenceSystem::GetInstance().Clear();
        SequenceSystem::GetInstance().Enable(false);
        FileSystem::Get().UnmountAll();
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
    }

    // A switch of the fixture's game to `scene` (with `variant`), its hooks
    // reaching the delegate; no data is loaded (not a standalone build).
    void SwitchScene(const char* scene, u8 variant = kNoSceneVariant)
    {
        class NoSceneData final : public GameShellServices
        {
        public:
            bool IsStandaloneBuild() override { return false; }
        } shell;
        m_game.SetDelegate(&m_delegate);
        m_game.SetShellServices(&shell);
        m_game.SwitchScene(scene, 0, variant);
        m_game.Update(true);
        m_game.SetShellServices(nullptr);
        m_game.SetDelegate(nullptr);
    }

    Game m_game;
    EngineScriptBindings m_bindings{m_game};
    MainScriptDelegate m_delegate;
};
