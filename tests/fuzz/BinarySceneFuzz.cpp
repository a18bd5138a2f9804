// Reads a "BinaryScene" image from arbitrary bytes into an entity manager
// whose template directory knows a plain template and a trigger template,
// first as a new scene and then appended with every load flag, so that the
// section framing, the entity, set, walk map and sequences blocks (read by
// the program's sequences reader into the sequence system) and the
// reference fix-ups all see what a damaged file can hold.
//
// With VX_FUZZ_WRITE_SEED set, writes a small scene (a parent after its
// child, a trigger, a set, a walk map, two sequences) to that path and exits.
#include "reflection/SolidStream.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/hooks/SceneTemplateHooks.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/BinarySceneWriter.h"
#include "scene/templates/TriggerTemplate.h"
#include "sequences/SceneSequencesReader.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
SimpleGUID GUIDOf(u8 last)
{
    SimpleGUID guid;
    guid.m_bytes[0] = last;
    guid.m_bytes[15] = 0xF0;
    return guid;
}

// The directory's stubs live as long as the process; held here as well, so
// that they stay reachable after the template manager's own exit clean-up.
EntityTemplateStub* s_stubs[2] = {};

void RegisterTemplate(EntityTemplate* entityTemplate, u8 last, int slot)
{
    auto* stub = new EntityTemplateStub();
    stub->SetGUID(GUIDOf(last));
    stub->AdoptTemplate(entityTemplate);
    TemplateManager::Get().RegisterStub(stub);
    s_stubs[slot] = stub;
}

void WriteSeed(const char* path)
{
    SceneTemplateHooks hooks;
    TemplateEntityHooks::Install(&hooks);
    EntityLayerSystem layers;
    SceneEntity root;
    Entity child;
    Entity parent;
    TriggerTemplate triggerTemplate;
    Entity* trigger = triggerTemplate.CreateEntity();
    SimpleGUID childGUID = GUIDOf(10);
    SimpleGUID parentGUID = GUIDOf(11);
    child.SetGUID(childGUID);
    parent.SetGUID(parentGUID);
    child.SetParent(&parent);
    EntitySet set;
    set.SetName("Pair");
    set.Add(&child);
    set.Add(&parent);

    BinarySceneWriter writer;
    writer.WriteLayers(layers);
    writer.WriteRoot(root);
    writer.BeginEntities(3);
    writer.WriteEntity(GUIDOf(1), kSceneFilterBitsAll, &child);
    writer.WriteEntity(GUIDOf(1), 0x8, &parent);
    writer.WriteEntity(GUIDOf(2), kSceneFilterBitsAll, trigger);
    writer.BeginSets(1);
    writer.WriteSet(set);
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const u8 tiles[6] = {1, 1, 0, 1, 1, 1};
    writer.WriteWalkMapBlock(3, 2, origin, 1.0f, tiles);
    SequenceSystem sequences;
    sequences.AddSequence(new Sequence("Intro"));
    sequences.AddSequence(new Sequence("Outro"));
    SolidWriter measure(nullptr, 0, 0);
    sequences.SolidSerializeProperties(measure);
    std::vector<u8> block(measure.GetSize());
    SolidWriter blockWriter(block.data(), static_cast<u32>(block.size()), 0);
    sequences.SolidSerializeProperties(blockWriter);
    writer.WriteSequences(block.data(), static_cast<u32>(block.size()));
    child.SetParent(nullptr);
    if (trigger)
        trigger->Release();

    FILE* file = std::fopen(path, "wb");
    if (file == nullptr || writer.HasFailed())
        std::exit(1);
    std::fwrite(writer.GetData(), 1, writer.GetSize(), file);
    std::fclose(file);
    std::exit(0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seed = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeed(seed);
    GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f),
                            10.0f);
    RegisterTemplate(new EntityTemplate(), 1, 0);
    RegisterTemplate(new TriggerTemplate(), 2, 1);
    SceneSequenceReader::Install(&GetSceneSequencesReader());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    EntityManager& manager = GetEntityManager();
    const u32 length = static_cast<u32>(size);
    manager.ReadBinaryScene(data, length, kSceneLoadWalkMap, 0, kSceneFilterAll);
    manager.ReadBinaryScene(data, length, kSceneLoadWalkMap | kSceneLoadSequences | kSceneLoadAppend, 0, 3);
    manager.NewScene();
    SequenceSystem::GetInstance().Clear();
    return 0;
}
