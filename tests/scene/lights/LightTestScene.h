/*
 * Shared helpers for the light tests set up a scene with one light template and record light
 * shapes in memory instead of drawing them. The fixture opens the entity manager before each test
 * and closes it afterwards, and PlaceLight sets the template's type before creating an entity from
 * it.
 */
#pragma once
#include "core/math/Matrix.h"
#include "scene/EntityManager.h"
#include "scene/LightEntity.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/templates/LightTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace lighttest
{
// The using-declaration makes the resource name settable from the fixture.
struct NamedLightTemplate : LightTemplate
{
    using Resource::SetResourceName;
};

inline Vector Point(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

// Row 3 is the translation; the other rows stay those of the identity.
inline Matrix PlacedAt(const Vector& position)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = position;
    return location;
}

// Records the light gizmos it is asked to draw.
class RecordingLightQueue : public DebugDrawQueue
{
public:
    // Matrix and colour are copied, while Shape points at a string literal, so a record stays
    // valid after the draw call returns.
    struct Gizmo
    {
        const char* Shape;
        Matrix World;
        Vector Colour;
        std::vector<float> Sizes;
    };
    void DrawDebugBoxEx(const Vector&, const Vector&, const Matrix&, const Vector&, u8, u8) override {}
    void DrawDebugPointLight(const Matrix& world, const Vector& colour, float inner, float outer) override
    {
        Gizmos.push_back({"point", world, colour, {inner, outer}});
    }
    void DrawDebugSpotLight(const Matrix& world, const Vector& colour, float inner, float outer,
                            float widthDegrees) override
    {
        Gizmos.push_back({"spot", world, colour, {inner, outer, widthDegrees}});
    }
    void DrawDebugTubeLight(const Matrix& world, const Vector& colour, float inner, float outer,
                            float halfLength) override
    {
        Gizmos.push_back({"tube", world, colour, {inner, outer, halfLength}});
    }
    void DrawDebugAmbientLight(const Matrix& world, const Vector& colour) override
    {
        Gizmos.push_back({"ambient", world, colour, {}});
    }
    std::vector<Gizmo> Gizmos;
};

// The global queue pointer refers to the member, and the destructor clears it before that member
// is destroyed. Two of these must not overlap, since the first to go clears the pointer for both.
class InstalledLightQueue
{
public:
    InstalledLightQueue() { SetDebugDrawQueue(&Queue); }
    ~InstalledLightQueue() { SetDebugDrawQueue(nullptr); }
    RecordingLightQueue Queue;
};

// A scene with one light template whose type each test chooses.
class LightScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -50.0f, -100.0f, 0.0f), Vector(100.0f, 50.0f, 100.0f, 0.0f), 10.0f));
        Kind.SetResourceName("Lights/TestLight");
    }
    void TearDown() override { Manager.Close(); }

    LightEntity* PlaceLight(u32 type, const Vector& position)
    {
        // The template is shared, so this also changes the type of lights placed earlier.
        Kind.SetLightType(type);
        Entity* entity = Manager._CreateEntity(&Kind, nullptr, PlacedAt(position), 0, SafePointer<Player>());
        LightEntity* light = LightEntity::From(entity);
        // ASSERT_NE cannot be used in a function that returns a value, so callers repeat the null
        // check as an assertion.
        EXPECT_NE(light, nullptr);
        return light;
    }

    // The template is declared first: entities hold a use of it.
    NamedLightTemplate Kind;
    // Members are destroyed in reverse order, so the manager goes before the template.
    EntityManager Manager;
};
} // namespace lighttest
