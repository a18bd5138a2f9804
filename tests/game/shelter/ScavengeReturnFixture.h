#pragma once
// Scavengers who really left: sample dwellers of the data build's
// "Characters/DwellerEntity" (an item entity with inventory, parameters and
// the dweller controller), recorded by the real scavenge-return system, their
// home states kept with the away mark, then gone from the scene, so that a
// return rebuilds them from the template and the saved state.
//
// SampleTemplates mounts the built sample data with its resource and
// template managers for fixtures that run their own entity manager (the
// day-flow tests); the shelter's own tests use SampleSceneFixture.
#include "DataBuild.h"
#include "core/math/Matrix.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "support/SharedDataBuilds.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <string>

namespace scavengereturntest
{
inline constexpr const char* kDwellerTemplate = "Characters/DwellerEntity";

// The sample data's containers, resources and templates, for a fixture
// whose entity manager is its own. Mount in SetUp; Unmount after the
// entity manager has closed.
class SampleTemplates
{
public:
    // False, with the reason in `error`, when the data cannot be had.
    bool Mount(std::string& error)
    {
        PhysicalFileReader::Get().Start();
        const std::string built =
            testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
        if (built.empty())
            return false;
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + built + "/" + spec.containerName + ".dat";
            if (!FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                  kContainerHashMultiplier, 8))
            {
                error = "cannot mount " + path;
                return false;
            }
        }
        m_mounted = true;
        if (!ResourceManager::Get().Init(true) || !TemplateManager::Get().Init())
        {
            error = "the resource or template manager did not start";
            return false;
        }
        return true;
    }
    // Flushes what the entities queued, then releases the templates and the
    // containers.
    void Unmount()
    {
        if (!m_mounted)
            return;
        m_mounted = false;
        RenderTaskStream::FlushTasks(true);
        TemplateManager::Get().UnloadAll();
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

private:
    bool m_mounted = false;
};

// A sample dweller in `scene` at `x`, or null (failed, the reason logged by
// the entity manager).
inline DravonGameEntity* NewSampleDweller(DravonScene& scene, float x)
{
    DravonGameEntity* dweller = DravonGameEntity::From(
        GetEntityManager().CreateEntityInGame(kDwellerTemplate, nullptr, Matrix::ONE, 0));
    if (dweller == nullptr)
        return nullptr;
    dweller->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
    scene.AddEntity(dweller);
    return dweller;
}

// `dweller` sets out as the night set-up sends him: recorded by the
// scavenge return with what he carries, his home state kept with the away
// mark; unless `staysInScene` he then leaves the scene. His GUID.
inline SimpleGUID SendOut(DravonScene& scene, DravonGameEntity& dweller, bool staysInScene = false)
{
    const SimpleGUID guid = dweller.GetGUID();
    GetDravonScavengeReturnSystem().AddScavenger(&dweller);
    DravonGameStateEntityState state;
    state.Capture(&dweller);
    state.m_flags = DravonGameStateEntityState::kFlagAway;
    GetDravonGlobalState().m_homeEntities.AddState(state);
    if (!staysInScene)
        scene.RemoveEntityNow(&dweller);
    return guid;
}

// The live entity of `guid` as a game entity; null when none.
inline DravonGameEntity* LiveDweller(const SimpleGUID& guid)
{
    return DravonGameEntity::From(GetEntityManager().FindEntityByGUID(guid));
}
} // namespace scavengereturntest
