// Loading a scene of 10,000 entity records from memory, as the game's scene
// switch does (templates by GUID, creation under the root, payloads, the
// reference fix-ups, the grid); the baseline solid-reads the same payloads
// into free-standing entities and deletes them. Goal: within 2x.
#include "BenchRatio.h"
#include "reflection/SolidStream.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/BinarySceneWriter.h"

#include <string>
#include <vector>

namespace
{
// Builds one binary scene image in memory and times two ways of turning it back into entities.
// GeneratedScene writes the image once, outside the timed work, and notes the byte range of each
// entity's payload as it goes. The first timed lambda hands the whole image to the entity manager;
// the second walks the noted ranges and reads the same bytes itself. The template stub must be
// registered before the first load, since each record names its template by GUID.
constexpr u32 kRecords = 10000;

// Puts the low 24 bits of the value in the first three bytes, lowest first, so 10000 (0x2710)
// gives 0x10, 0x27, 0x00. Values from 2^24 up would repeat. The tag keeps the template's GUID
// apart from that of the first entity, which also has value 1.
SimpleGUID GUIDOf(u32 value, u8 tag)
{
    SimpleGUID guid;
    guid.m_bytes[0] = static_cast<u8>(value);
    guid.m_bytes[1] = static_cast<u8>(value >> 8);
    guid.m_bytes[2] = static_cast<u8>(value >> 16);
    guid.m_bytes[15] = tag;
    return guid;
}

struct Payload
{
    u32 offset;
    u32 size;
};

// The generated scene: every tenth entity is the parent of the nine after it.
struct GeneratedScene
{
    BinarySceneWriter Writer;
    std::vector<Payload> Payloads;

    GeneratedScene()
    {
        const SimpleGUID templateGUID = GUIDOf(1, 0xF0);
        EntityLayerSystem layers;
        SceneEntity root;
        Writer.WriteLayers(layers);
        Writer.WriteRoot(root);
        Writer.BeginEntities(kRecords);
        Entity* parent = nullptr;
        std::vector<Entity*> made;
        for (u32 i = 0; i < kRecords; ++i)
        {
            Entity* entity = new Entity();
            entity->SetGUID(GUIDOf(i + 1, 0xE0));
            entity->SetName(("Entity" + std::to_string(i)).c_str());
            Matrix location = Matrix::ONE;
            // Spreads the entities over a 100 by 100 grid from -50 to 49, inside the bounds given
            // to the manager. Entity 1234 lands at x = 34 - 50 = -16, z = 12 - 50 = -38.
            location[3] =
                Vector(static_cast<float>(i % 100) - 50.0f, 0.0f, static_cast<float>(i / 100) - 50.0f, 1.0f);
            entity->SetLocalLocationMatrix(location);
            // Entity 0 takes this branch, so the parent is set before any child needs it.
            if (i % 10 == 0)
                parent = entity;
            else
                entity->SetParentInPlace(parent);
            made.push_back(entity);
        }
        for (Entity* entity : made)
        {
            // The payload is taken to start 24 bytes into the record. This must follow the layout
            // WriteEntity produces, or the baseline reads from the wrong place.
            const u32 start = Writer.GetSize() + 24;
            Writer.WriteEntity(templateGUID, kSceneFilterBitsAll, entity);
            Payloads.push_back({start, Writer.GetSize() - start});
        }
        for (u32 i = 0; i < kRecords; i += 10)
            made[i]->Release();
        Writer.BeginSets(0);
        Writer.WriteWalkMap(nullptr);
        Writer.WriteSequences(nullptr, 0);
    }
};

void BM_LoadSceneFromMemory(benchmark::State& state)
{
    EntityManager& manager = GetEntityManager();
    manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f);
    auto* stub = new EntityTemplateStub();
    stub->SetGUID(GUIDOf(1, 0xF0));
    stub->AdoptTemplate(new EntityTemplate());
    TemplateManager::Get().RegisterStub(stub);
    GeneratedScene scene;
    const u8* image = scene.Writer.GetData();

    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            manager.ReadBinaryScene(image, scene.Writer.GetSize(), 0, 0, kSceneFilterAll);
            benchmark::DoNotOptimize(manager.GetRootEntity()->GetChildCount());
            // Emptying the scene is part of the timed work, to match the baseline's releases, and
            // gives the next load a fresh scene.
            manager.NewScene();
        },
        [&]
        {
            std::vector<Entity*> entities;
            entities.reserve(kRecords);
            for (const Payload& payload : scene.Payloads)
            {
                Entity* entity = new Entity();
                SolidReader reader(image + payload.offset, payload.size, 0);
                entity->SolidDeserializeProperties(reader);
                entities.push_back(entity);
            }
            benchmark::DoNotOptimize(entities.data());
            for (Entity* entity : entities)
            {
                if (!entity->GetParent())
                    entity->Release();
            }
        });
    manager.Close();
}
BENCHMARK(BM_LoadSceneFromMemory)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
