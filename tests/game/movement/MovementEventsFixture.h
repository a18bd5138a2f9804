#pragma once
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMovementState.h"
#include "game/movement/MovementComponentFixture.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>

// The component's own names the tests use (it keeps them to itself and
// its subclasses).
struct MovementNames : DravonNewMovementComponent
{
    static constexpr i32 WalkingPushAfterShot = kShotReactionWalkingPush;
};

// The movement's host events on the sample dweller, with item actions of a
// script class that lets itself be begun ("EventAction", through the real
// script host) on an owner item entity of the test.
class MovementEventsFixture : public MovementComponentFixture
{
protected:
    using State = DravonMovementState::Value;

    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("EventAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(R"(
afterLastAnimation = 0
function EventAction:IsEnabled(user) return true end
function EventAction:OnAfterLastAnimation(user) afterLastAnimation = afterLastAnimation + 1 end
)"));
        MovementComponentFixture::SetUp();
        m_dweller = SpawnDweller(Vector(2.0f, 1.0f, 4.0f, 1.0f));
        ASSERT_NE(m_dweller, nullptr);
        m_movement = MovementOf(*m_dweller);
        ASSERT_NE(m_movement, nullptr);
    }

    void TearDown() override
    {
        m_owner.reset();
        MovementComponentFixture::TearDown();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // An action of "EventAction" on a fresh owner placed by `placement`;
    // the owner lives until the test ends.
    VCDravonItemAction* MakeAction(const Matrix& placement = Matrix::ONE)
    {
        m_owner = std::make_unique<DravonItemEntity>();
        m_owner->SetGlobalLocationMatrix(placement);
        return m_owner->AddAction("EventAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    }

    static i32 ScriptCount(const char* global)
    {
        const std::string chunk = std::string("return ") + global;
        if (!g_luaWrapper.ExecuteString(chunk.c_str(), 1))
            return -1;
        const i32 value = static_cast<i32>(g_luaWrapper.ToNumber(-1));
        g_luaWrapper.Pop(1);
        return value;
    }

    // The event straight to the movement component, as its host delivers
    // it (other listeners of the dweller do not answer in between).
    void Send(i32 eventId, void* payload = nullptr, void* result = nullptr)
    {
        m_movement->HandleGameEvent(*m_dweller, eventId, payload, result);
    }
    // The answer to a question whose payload is one `T`, preset to `preset`.
    template <class T> T Ask(i32 eventId, T preset = T())
    {
        Send(eventId, &preset);
        return preset;
    }

    // Where the yaw is turning to (where it stands when no turn runs).
    float TurnTarget() const
    {
        const InterpolatedFloat& yaw = Access::yawInterpolator(*m_movement);
        return yaw.IsActive() ? yaw.GetTo() : yaw.GetCurrentValue();
    }

    // A route of points at these x (y 1, z 4) on node x + 100, each reached
    // by a `linkType` link of id x + 200.
    void SetRoute(std::initializer_list<std::pair<float, i32>> points)
    {
        Dynarray<DravonRoutePoint>& route = Access::route(*m_movement);
        route.Clear();
        for (const auto& [x, linkType] : points)
        {
            DravonRoutePoint point;
            point.Position = Vector(x, 1.0f, 4.0f, 1.0f);
            point.Node = static_cast<i32>(x) + 100;
            point.LinkIndex = static_cast<i32>(x) + 200;
            point.LinkType = linkType;
            route.Add(point);
        }
    }

    DravonGameEntity* m_dweller = nullptr;
    Movement* m_movement = nullptr;
    std::unique_ptr<DravonItemEntity> m_owner;
};
