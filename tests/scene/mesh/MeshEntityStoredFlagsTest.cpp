#include "scene/compound/CompoundTestKit.h"
#include "scene/entities/EntityConstants.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/BinarySceneWriter.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "scene/SceneEntity.h"

#include <string>
#include <vector>

// Mesh entities read from a scene file: their stored "Flags" word was written
// by a tool that never bound the template, so it knows nothing of the
// skeleton. The animated flag must follow the entity's own hierarchy
// instance, or the scene pass never animates a skeletal mesh placed in a
// scene.
namespace
{
class MeshEntityStoredFlags : public compoundkit::CompoundSceneOf<meshanimkit::MeshAnimationScene>
{
protected:
    struct Record
    {
        const char* name;
        const EntityTemplate* entityTemplate;
        u32 storedFlags;
    };

    // A scene image with one record per entry, each payload written by a
    // fresh, unbound mesh entity carrying the name and the stored flags.
    static std::vector<u8> Image(const std::vector<Record>& records)
    {
        BinarySceneWriter writer;
        EntityLayerSystem layers;
        SceneEntity root;
        writer.WriteLayers(layers);
        writer.WriteRoot(root);
        writer.BeginEntities(static_cast<u32>(records.size()));
        u8 serial = 0;
        for (const Record& record : records)
        {
            MeshEntity* stored = new MeshEntity();
            stored->SetName(record.name);
            SimpleGUID guid;
            guid.m_bytes[0] = 0x5E;
            guid.m_bytes[15] = ++serial;
            stored->SetGUID(guid);
            stored->SetPropertyFromString("Flags", std::to_string(record.storedFlags).c_str());
            EXPECT_EQ(stored->GetFlags(), record.storedFlags);
            EXPECT_TRUE(writer.WriteEntity(record.entityTemplate->GetGUID(), kSceneFilterBitsAll, stored));
            stored->Release();
        }
        writer.BeginSets(0);
        writer.WriteWalkMap(nullptr);
        writer.WriteSequences(nullptr, 0);
        return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
    }

    bool Read(const std::vector<u8>& image)
    {
        return Manager.ReadBinaryScene(image.data(), static_cast<u32>(image.size()),
                                       kSceneLoadGame & ~kSceneLoadAppend, 0, kSceneFilterAll);
    }

    MeshEntity* Find(const char* name) { return MeshEntity::From(Manager.FindEntityByName(name)); }
};

TEST_F(MeshEntityStoredFlags, TheAnimatedFlagFollowsTheSkeletonNotTheStoredWord)
{
    MeshTemplate* skeletal = MakeSkeletalTemplate("Characters/Walker");
    List("Characters/Walker", skeletal);
    MeshTemplate* plain = MakeMesh("Props/Crate");

    ASSERT_TRUE(Read(Image({
        {"Walker", skeletal, 0u},
        {"HiddenWalker", skeletal, ENTITYFLAG_HIDDEN},
        {"Crate", plain, kEntityFlagAnimatedByScene},
    })));

    struct Expectation
    {
        const char* name;
        bool skeleton;
        u32 flags; // the bits that must match exactly
    };
    const Expectation cases[] = {
        {"Walker", true, kEntityFlagAnimatedByScene},
        {"HiddenWalker", true, kEntityFlagAnimatedByScene | ENTITYFLAG_HIDDEN},
        {"Crate", false, 0u},
    };
    for (const Expectation& expected : cases)
    {
        SCOPED_TRACE(expected.name);
        MeshEntity* mesh = Find(expected.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetHierarchyInstance() != nullptr, expected.skeleton);
        EXPECT_EQ(mesh->GetFlags() & (kEntityFlagAnimatedByScene | ENTITYFLAG_HIDDEN), expected.flags);
    }
}
} // namespace
