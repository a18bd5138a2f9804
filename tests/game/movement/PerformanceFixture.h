#pragma once
// The sample dweller standing on G1 of the two-storey graph, for the tests
// of its body performances (simple animations, suffering, repositioning,
// turns): its movement, its body, and frames that run the body's
// animations after the movement, as the scene's update does.
#include "game/movement/RouteLinkFixture.h"

#include <gtest/gtest.h>

#include <functional>

class PerformanceFixture : public RouteLinkFixture
{
protected:
    void SetUp() override
    {
        RouteLinkFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_walker = SpawnAtNode(G[1]);
        ASSERT_NE(m_walker.movement, nullptr);
        m_body = m_walker.entity->GetCollidableChild();
        ASSERT_NE(m_body, nullptr);
    }

    Movement& M() const { return *m_walker.movement; }
    i32 State() const { return Access::movementState(M()); }
    // The event through the character's host, as every sender sends it.
    void Send(i32 eventId, void* payload) { m_walker.entity->SendGameEvent(eventId, payload, true); }

    // One frame: the movement, then the body's animations.
    void Frame(float seconds = kFrame)
    {
        Step(seconds);
        m_body->Animate();
    }
    // Frames until `done` holds (asked before each frame), at most
    // `maxFrames`; answers whether it held.
    bool FramesUntil(const std::function<bool()>& done, i32 maxFrames, float seconds = kFrame)
    {
        for (i32 frame = 0; frame < maxFrames; ++frame)
        {
            if (done())
                return true;
            Frame(seconds);
        }
        return done();
    }

    Walker m_walker;
    MeshEntity* m_body = nullptr;
};
