/*
 * Provides a small world in which scene passes can be run and observed. Place builds entities that
 * write each pass callback into one shared log, while the scene observer records what reaches the
 * renderer. Tests run passes on the manager and then compare the log, the submissions or the
 * visible names. The fixture owns the placed entities and deletes them at teardown, before the
 * manager closes. Camera and quality level are set on global renderer state, so SetUp sets them
 * anew for each test.
 */
#pragma once
#include "rendercore/RenderTaskStream.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityPickListener.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "scene/rendering/SceneRenderPasses.h"
#include "support/RecordingSceneObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace passtest
{
// An entity that records what the passes do to it; with `drawable` it has a
// rendering context, else it draws nothing.
class PassEntity : public Entity
{
public:
    PassEntity(std::string name, std::vector<std::string>& log, bool drawable)
        : Name(std::move(name)), Log(log)
    {
        // Must be set before a context is requested, because CreateRenderingContext reads it;
        // Place asks for the context only once construction is complete.
        Drawable = drawable;
    }
    EntityRenderingContext* CreateRenderingContext() override
    {
        return Drawable ? new EntityRenderingContext(GetReusableId(), this, 0) : nullptr;
    }
    bool OnNotRendered(u32 flags) override
    {
        // For an entity named A and flags 3 the entry reads "A.NotRendered:3".
        Log.push_back(Name + ".NotRendered:" + std::to_string(flags));
        return true;
    }
    // "<name>.Animate:<rendering flags>,<draw flags>".
    void Animate(u32 renderingFlags, u32 drawFlags) override
    {
        Log.push_back(Name + ".Animate:" + std::to_string(renderingFlags) + "," + std::to_string(drawFlags));
    }
    void DrawEditorHelpers(u32 flags) override { Log.push_back(Name + ".Helpers:" + std::to_string(flags)); }

    std::string Name;
    // Held by reference, so the vector must outlive the entity. Sharing one log keeps the order of
    // calls across entities.
    std::vector<std::string>& Log;
    bool Drawable = false;
};

class CountingListener : public EntityPickListener
{
public:
    void OnPicked(Entity* entity) override { Picked.push_back(entity); }
    std::vector<Entity*> Picked;
};

// Six planes around an axis-aligned box, facing in.
inline MainSideCamera CameraOver(const BoundingBox4& frustum, const BoundingBox4& ground)
{
    MainSideCamera camera;
    // A point is inside when normal times point plus w is not negative. With max.x = 45 the second
    // plane gives 5 at x = 40 and -5 at x = 50.
    camera.FrustumPlanes[0] = Vector(1.0f, 0.0f, 0.0f, -frustum.min.x);
    camera.FrustumPlanes[1] = Vector(-1.0f, 0.0f, 0.0f, frustum.max.x);
    camera.FrustumPlanes[2] = Vector(0.0f, 1.0f, 0.0f, -frustum.min.y);
    camera.FrustumPlanes[3] = Vector(0.0f, -1.0f, 0.0f, frustum.max.y);
    camera.FrustumPlanes[4] = Vector(0.0f, 0.0f, 1.0f, -frustum.min.z);
    camera.FrustumPlanes[5] = Vector(0.0f, 0.0f, -1.0f, frustum.max.z);
    // The ground box is independent of the planes, so it may cover an area that the planes then
    // reject, such as 45 to 50 in PassScene.
    camera.FrustumBox = ground;
    return camera;
}

inline BoundingBox4 Box(float x0, float z0, float x1, float z1)
{
    return BoundingBox4{Vector(x0, -10.0f, z0, 1.0f), Vector(x1, 10.0f, z1, 1.0f)};
}

// A manager over a 200 x 200 world of 10 x 10 cells; the camera sees x and z
// from 0 to 45 inside a ground rectangle of 0 to 50. Entities placed here
// are deleted before the manager closes.
class PassScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        GetVornexRenderer().SetMainCamera(
            CameraOver(Box(0.0f, 0.0f, 45.0f, 45.0f), Box(0.0f, 0.0f, 50.0f, 50.0f)));
        RenderFrontEnd::SetQualityLevel(4);
    }
    void TearDown() override
    {
        // The lists hold plain entity pointers, so they are emptied before the entities are
        // deleted. The flush then runs the remaining render tasks before the manager closes.
        Manager.ClearFrameLists();
        for (Entity* entity : Placed)
            delete entity;
        RenderTaskStream::FlushTasks(true);
        Manager.Close();
    }

    PassEntity* Place(const char* name, float x, float z, float halfSize = 1.0f, bool drawable = true,
                      EntityTemplate* entityTemplate = nullptr)
    {
        PassEntity* entity = new PassEntity(name, Log, drawable);
        // Context creation is held back here because the call below makes it for entities with and
        // without a template alike.
        if (entityTemplate != nullptr)
            entity->InitFromTemplate(entityTemplate, ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
        entity->RecreateRenderingContext(false);
        // The box is relative to the entity: with x = 12 and the default half size it spans 11 to
        // 13 in the world.
        entity->SetLocalBoundingBox(
            BoundingBox4{Vector(-halfSize, -1.0f, -halfSize, 1.0f), Vector(halfSize, 1.0f, halfSize, 1.0f)});
        Matrix location = Matrix::ONE;
        location.rows[3] = Vector(x, 0.0f, z, 1.0f);
        entity->SetGlobalLocationMatrix(location);
        Placed.push_back(entity);
        return entity;
    }
    std::vector<std::string> VisibleNames()
    {
        std::vector<std::string> names;
        for (Entity* entity : Manager.GetVisibleEntities())
            names.push_back(static_cast<PassEntity*>(entity)->Name);
        return names;
    }

    EntityManager Manager;
    std::vector<Entity*> Placed;
    std::vector<std::string> Log;
    // What the passes hand the renderer.
    testsupport::RecordingSceneObserver Scene;
};
} // namespace passtest
