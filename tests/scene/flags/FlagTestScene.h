/*
 * Gives the flag tests a scene and small helpers for points, matrices and distances. The fixture
 * opens an entity manager before each test and closes it afterwards; in between, tests place
 * parents and flags from its two templates and join the flags with measured connections. Flag
 * positions are given as points and become unrotated placement matrices on the way.
 */
#pragma once
#include "core/math/Matrix.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/FlagEntity.h"
#include "scene/FlagPathTablePool.h"
#include "scene/templates/FlagTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace flagtest
{
// The using declaration makes SetResourceName callable from the fixture.
struct NamedFlagTemplate : FlagTemplate
{
    using Resource::SetResourceName;
};
struct NamedEntityTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};

inline Vector Point(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

// Identity axes with the position in row 3; w is written as 1 whatever the argument carries.
inline Matrix PlacedAt(const Vector& position)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = Point(position.x, position.y, position.z);
    return location;
}

inline float Distance3(const Vector& a, const Vector& b)
{
    return (a - b).Length3();
}

inline bool IsFinite(const Matrix& matrix)
{
    for (const Vector& row : matrix.rows)
    {
        for (int i = 0; i < 4; ++i)
        {
            if (!std::isfinite(row[i]))
                return false;
        }
    }
    return true;
}

// A scene with a flag template and, optionally, a plain "graph" parent;
// flags are placed in their parent's space. The table pool starts empty in
// every test.
class FlagScene : public ::testing::Test
{
protected:
    // A failed Init is fatal here, and googletest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -50.0f, -100.0f, 0.0f), Vector(100.0f, 50.0f, 100.0f, 0.0f), 10.0f));
        FlagKind.SetResourceName("Graph/GraphNode");
        FlagKind.SetTypeId(ENTITY_FLAG);
        PlainKind.SetResourceName("Plain");
        GetFlagPathTablePool().Reset();
    }
    void TearDown() override { Manager.Close(); }

    // Returns null and records a failure when no flag comes out, so callers assert the result
    // before using it.
    FlagEntity* PlaceFlag(const Vector& position, Entity* parent = nullptr)
    {
        Entity* entity =
            Manager._CreateEntity(&FlagKind, parent, PlacedAt(position), 0, SafePointer<Player>());
        FlagEntity* flag = dynamic_cast<FlagEntity*>(entity);
        EXPECT_NE(flag, nullptr);
        return flag;
    }

    // Takes a whole matrix, so a parent can be turned or scaled, unlike a flag from PlaceFlag.
    Entity* PlaceParent(const Matrix& location)
    {
        return Manager._CreateEntity(&PlainKind, nullptr, location, 0, SafePointer<Player>());
    }

    // `from` connected to `to` through `points` (parent space), measured.
    static FlagEntityConnection& Connect(FlagEntity* from, FlagEntity* to,
                                         std::initializer_list<Vector> points = {})
    {
        EXPECT_TRUE(from->ConnectTo(to));
        FlagEntityConnection& connection = *from->FindConnectionTo(to);
        for (const Vector& point : points)
        {
            FlagEntityConnectionControlPoint controlPoint;
            controlPoint.m_position = Vector3{point.x, point.y, point.z};
            connection.m_controlPoints.Add(controlPoint);
        }
        // Runs after the last control point is added, so the lengths cover the whole path.
        from->UpdateConnectionLengths();
        return *from->FindConnectionTo(to);
    }

    // Templates are declared first: entities hold uses of them.
    NamedFlagTemplate FlagKind;
    NamedEntityTemplate PlainKind;
    // Members are destroyed in reverse order, so the manager goes while both templates still
    // exist.
    EntityManager Manager;
};
} // namespace flagtest
