#pragma once
#include "core/math/Matrix.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/EntityManager.h"
#include "scene/FlagEntity.h"
#include "scene/GraphEntity.h"
#include "scene/GraphGeometry.h"
#include "scene/rendering/GraphEntityRenderingContext.h"
#include "scene/templates/FlagTemplate.h"
#include "scene/templates/GraphTemplate.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace graphtest
{
struct NamedGraphTemplate : GraphTemplate
{
    using Resource::SetResourceName;
};

struct NamedFlagTemplate : FlagTemplate
{
    using Resource::SetResourceName;
};

inline Vector Point(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

// A scene with one graph entity made from an in-memory graph template, and
// flags placed under it from an in-memory flag template. Render tasks run on
// this thread at each flush.
class GraphScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        Graph.SetResourceName("Graph");
        Flag.SetResourceName("GraphNode");
        Entity* made = Manager._CreateEntity(&Graph, nullptr, Matrix::ONE, 0, SafePointer<Player>());
        GraphUnderTest = GraphEntity::From(made);
        ASSERT_NE(GraphUnderTest, nullptr);
    }
    void TearDown() override
    {
        Manager.Close();
        RenderTaskStream::FlushTasks(true);
    }

    FlagEntity* AddFlag(const Vector& position)
    {
        Matrix location = Matrix::ONE;
        location.rows[3] = position;
        Entity* made = Manager._CreateEntity(&Flag, GraphUnderTest, location, 0, SafePointer<Player>());
        FlagEntity* flag = GraphEntity::AsFlag(made);
        EXPECT_NE(flag, nullptr);
        return flag;
    }

    // Connects `from` to `to` through the graph, then gives the new
    // connection `controlPoints` (distances are measured by the rebuild).
    FlagEntityConnection& Connect(FlagEntity* from, FlagEntity* to,
                                  std::initializer_list<Vector> controlPoints = {})
    {
        GraphUnderTest->ConnectFlags(from, to);
        FlagEntityConnection* connection = from->FindConnectionTo(to);
        EXPECT_NE(connection, nullptr);
        for (const Vector& point : controlPoints)
        {
            FlagEntityConnectionControlPoint controlPoint;
            controlPoint.m_position = Vector3{point.x, point.y, point.z};
            connection->m_controlPoints.Add(controlPoint);
        }
        return *connection;
    }

    // Rebuilds the graph and answers the geometry its new context holds.
    const GraphGeometry& Rebuild()
    {
        GraphUnderTest->RequestRebuild();
        GraphUnderTest->Animate();
        RenderTaskStream::FlushTasks(true);
        auto* context = static_cast<GraphEntityRenderingContext*>(GraphUnderTest->GetRenderingContext());
        EXPECT_NE(context, nullptr);
        EXPECT_NE(context->GetGeometry(), nullptr);
        return context != nullptr && context->GetGeometry() != nullptr ? *context->GetGeometry() : m_empty;
    }

    // Declared first, destroyed last: entities hold uses of the templates.
    NamedGraphTemplate Graph;
    NamedFlagTemplate Flag;
    EntityManager Manager;
    GraphEntity* GraphUnderTest = nullptr;

private:
    GraphGeometry m_empty;
};

inline void ExpectNear(const Vector& actual, const Vector& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace graphtest
