#pragma once
#include "core/clock/GameTimer.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/EntityConstants.h"
#include "scene/mesh/MeshEntityScene.h"
#include "scene/spatial/VerySimpleCharacterController.h"

#include <memory>
#include <string>

namespace controllertest
{
inline Vector Point(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

inline Vector Direction(float x, float y, float z)
{
    return Vector(x, y, z, 0.0f);
}

// "min.x min.y min.z min.w max.x max.y max.z max.w" of a box property.
inline std::string BoxText(const Vector& min, const Vector& max)
{
    return std::to_string(min.x) + " " + std::to_string(min.y) + " " + std::to_string(min.z) + " 1 " +
           std::to_string(max.x) + " " + std::to_string(max.y) + " " + std::to_string(max.z) + " 1";
}

// A mesh scene with the smooth game timer stepping 0.1 s per frame, box
// obstacles made from templates in memory, and a walker entity (a mesh that
// collides with nothing) a controller of radius 0.25 moves.
class ControllerScene : public meshtest::MeshScene
{
protected:
    static constexpr float kFrame = 0.1f;
    static constexpr float kRadius = 0.25f;

    void SetUp() override
    {
        MeshScene::SetUp();
        m_smoothGame.Tick(kFrame);
    }

    // A template colliding as `type` (0 None, 1 Box, 2 Face) whose two
    // collision boxes are min..max.
    MeshTemplate* MakeObstacleTemplate(const Vector& min, const Vector& max, u32 type = 1)
    {
        MeshTemplate* made = MakeTemplate(meshtest::MakeMeshData({"Default"}), "Obstacle");
        const std::string box = BoxText(min, max);
        EXPECT_TRUE(made->SetPropertyFromString("Player collision type", std::to_string(type).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Collision bounding box", box.c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Collision bounding box non source", box.c_str()));
        return made;
    }

    // A box obstacle spanning min..max in world space.
    MeshEntity* PlaceBox(const Vector& min, const Vector& max)
    {
        const Vector centre = (min + max) * 0.5f;
        const Vector half = (max - min) * 0.5f;
        return Place(MakeObstacleTemplate(Vector(0, 0, 0, 1) - half.XYZ0(), Vector(0, 0, 0, 1) + half.XYZ0()),
                     Point(centre.x, centre.y, centre.z));
    }

    MeshEntity* PlaceWalker(const Vector& position)
    {
        if (!m_walkerTemplate)
            m_walkerTemplate = MakeTemplate(meshtest::MakeMeshData({"Default"}), "Walker");
        return Place(m_walkerTemplate, position);
    }

    GameTimer m_smoothGame;
    ScopedAnimationClocks m_clocks{AnimationClockSet{nullptr, nullptr, &m_smoothGame, nullptr, nullptr}};
    MeshTemplate* m_walkerTemplate = nullptr;
};
} // namespace controllertest
