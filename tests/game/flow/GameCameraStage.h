#pragma once
#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "game/entities/DravonCameraLimiterTemplate.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameCameraScene.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

// The game's real camera controller at a window size, the game's clocks from
// zero, and (on request) the least running scene: an empty world whose one
// camera limiter gives the scene its camera box. On leaving, the scene and
// the controller go, the window size is put back, and the game's own camera
// lets go of the controller.
class GameCameraStage
{
public:
    GameCameraStage(u32 width, u32 height)
        : m_width(GetGame().GetClientWidth()), m_height(GetGame().GetClientHeight())
    {
        DravonScene::DestroyRunning();
        GetGame().SetClientSize(width, height);
        m_controller = GetGame().CreateCameraController(width, height, nullptr);
        ResetClocks();
        EXPECT_TRUE(m_manager.Init(Vector(-500.0f, -50.0f, -500.0f, 1.0f),
                                   Vector(500.0f, 50.0f, 500.0f, 1.0f), 10.0f));
    }
    ~GameCameraStage()
    {
        DravonScene::DestroyRunning();
        m_manager.Close();
        GetGame().DestroyCameraController();
        GetGame().SetClientSize(m_width, m_height);
        ResetClocks();
        GetDravonGameCamera().Setup();
    }
    GameCameraStage(const GameCameraStage&) = delete;
    GameCameraStage& operator=(const GameCameraStage&) = delete;

    GameCameraController& Controller() { return *m_controller; }

    // Starts the running scene with the camera box x minX..maxX, z
    // minZ..maxZ (y -1..1).
    DravonScene& StartScene(float minX, float maxX, float minZ, float maxZ)
    {
        Entity* limiter = m_limiter.CreateEntity();
        limiter->InitFromTemplate(&m_limiter, 0);
        limiter->SetParent(m_manager.GetRootEntity());
        Matrix placement;
        placement.LoadScale(Vector(0.5f * (maxX - minX), 1.0f, 0.5f * (maxZ - minZ), 1.0f));
        placement[3] = Vector(0.5f * (minX + maxX), 0.0f, 0.5f * (minZ + maxZ), 1.0f);
        limiter->SetGlobalLocationMatrix(placement);
        return DravonScene::StartNew();
    }

    // An entity of the world that is no part of the scene's set-up (the
    // scene's camera box stays), at the origin.
    Entity* AddMarker()
    {
        Entity* marker = m_limiter.CreateEntity();
        marker->InitFromTemplate(&m_limiter, 0);
        marker->SetParent(m_manager.GetRootEntity());
        return marker;
    }

    // One frame of `seconds`: the game clocks move on, the controller
    // updates its subcontroller and recomputes its matrices.
    void Frame(float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        GetGame().GetSmoothGameTimer().Tick(seconds);
        UpdateGameCameraMatrices(*m_controller);
    }
    // The controller's view as its subcontroller stands now.
    void Refresh() { UpdateGameCameraMatrices(*m_controller); }

private:
    static void ResetClocks()
    {
        GetGame().GetGameTimer().Reset();
        GetGame().GetSmoothGameTimer().Reset();
    }

    u32 m_width;
    u32 m_height;
    GameCameraController* m_controller = nullptr;
    EntityManager& m_manager = GetEntityManager();
    DravonCameraLimiterTemplate m_limiter;
};
