/*
 * Writes a one-compound scene into memory, reads it back through the manager and checks the parts
 * that result. Image produces the bytes and Read loads them; the record refers to the Bench
 * template by GUID, so SetUp has to register that template first. The stored colour, lightmap
 * entry and preset mapping must then reach parts that were never stored themselves. The last test
 * skips the round trip and checks the bounds that are refreshed before saving.
 */
#include "CompoundTestKit.h"

#include "scene/SceneEntity.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/BinarySceneWriter.h"
#include "support/LogCapture.h"

#include <set>

using namespace compoundkit;

namespace
{
// A compound read from a scene: the file stores the compound alone, whose
// parts are made while it is read, without GUIDs and rendering contexts.
class CompoundSceneLoad : public CompoundScene
{
protected:
    void SetUp() override
    {
        CompoundScene::SetUp();
        MakeMesh("Props/Seat");
        MakeMesh("Props/Leg");
        Bench = MakeCompound(
            "Props/Bench", {Element("Seat", "Props/Seat", At(0.0f, 1.0f), {Element("Cushion", "Props/Seat")}),
                            Element("Leg", "Props/Leg", At(2.0f))});
    }

    // One bench record named "Bench" with "Local color" `tint`, one
    // lightmap entry (id 7) and a preset mapping that gives the first child
    // "Clean".
    std::vector<u8> Image(const HDRColor& tint)
    {
        // The calls lay out the sections one after another, empty ones included, and
        // BeginEntities(1) announces the single record that follows.
        BinarySceneWriter writer;
        EntityLayerSystem layers;
        SceneEntity root;
        writer.WriteLayers(layers);
        writer.WriteRoot(root);
        writer.BeginEntities(1);
        // Made directly, not through the manager, so it has no template and no parts. It is given
        // up with Release once its record is written.
        CompoundEntity* stored = new CompoundEntity();
        stored->SetName("Bench");
        SimpleGUID guid;
        guid.m_bytes[0] = 0xBE;
        stored->SetGUID(guid);
        stored->SetLocalColor(tint);
        LightmapMapping placed;
        placed.m_uvMulAdd = Vector(0.5f, 0.5f, 0.25f, 0.0f);
        placed.m_lightmapId = 7;
        // Only one entry is stored although the bench has two direct children, so loading has to
        // fill in the second.
        stored->GetElementLightmapMappings().Add(placed);
        ShaderPresetElement entry;
        entry.m_meshName.Set("Seat");
        entry.m_shaderPreset.Set("Clean");
        stored->GetShaderPresetMapping().Add(entry);
        EXPECT_TRUE(writer.WriteEntity(Bench->GetGUID(), kSceneFilterBitsAll, stored));
        stored->Release();
        writer.BeginSets(0);
        writer.WriteWalkMap(nullptr);
        writer.WriteSequences(nullptr, 0);
        // Copied out because the writer is local and its buffer does not outlive this function.
        return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
    }

    bool Read(const std::vector<u8>& image)
    {
        return Manager.ReadBinaryScene(image.data(), static_cast<u32>(image.size()),
                                       kSceneLoadGame & ~kSceneLoadAppend, 0, kSceneFilterAll);
    }

    CompoundTemplate* Bench = nullptr;
};
} // namespace

TEST_F(CompoundSceneLoad, PartsGetFreshGUIDsContextsAndTheStoredColour)
{
    const HDRColor tint(200, 100, 50, 255, 1.0f);
    LogCapture log;
    ASSERT_TRUE(Read(Image(tint))) << log.All();
    CompoundEntity* bench = CompoundEntity::From(Manager.FindEntityByName("Bench"));
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->GetLocalColor(), tint);

    const Dynarray<Entity*> parts = PartsOf(bench);
    ASSERT_EQ(Names(parts), (std::vector<std::string>{"~Seat", "~Leg", "~Cushion"}));
    // Starts with the compound's own GUID, so a part that repeats it fails as well. insert reports
    // false in `second` for a value already in the set.
    std::set<std::string> guids{bench->GetGUID().ToStringUnsafe()};
    for (Entity* part : parts)
    {
        EXPECT_FALSE(part->GetGUID().IsNull()) << part->GetName().c_str();
        EXPECT_TRUE(guids.insert(part->GetGUID().ToStringUnsafe()).second) << "GUIDs are unique";
        // A GUID on the part alone is not enough; the manager must also find the part by it.
        EXPECT_EQ(Manager.FindEntityByGUID(part->GetGUID()), part);
        // Parts are made without contexts during reading, so this shows that loading creates them
        // afterwards, for the nested cushion too.
        EXPECT_NE(part->GetRenderingContext(), nullptr) << part->GetName().c_str();
        EXPECT_EQ(MeshEntity::From(part)->GetLocalColor(), tint) << part->GetName().c_str();
    }
    for (const LogCapture::Line& line : log.Lines())
        EXPECT_LT(line.severity, 4) << line.text;
}

TEST_F(CompoundSceneLoad, StoredLightmapsAndPresetsGoToTheChildrenByIndex)
{
    ASSERT_TRUE(Read(Image(HDRColor())));
    CompoundEntity* bench = CompoundEntity::From(Manager.FindEntityByName("Bench"));
    ASSERT_NE(bench, nullptr);

    // One entry per child: the stored one, then an entry that places nothing.
    const DynarraySafe<LightmapMapping>& lightmaps = bench->GetElementLightmapMappings();
    // Entries are counted per direct child: seat and leg. The cushion is a part but gets no entry.
    ASSERT_EQ(lightmaps.Size(), 2);
    EXPECT_EQ(lightmaps[0].m_lightmapId, 7u);
    // An id of 0xFFFFFFFF with a zero transform marks a child without a lightmap; the leg below
    // receives the same id.
    EXPECT_EQ(lightmaps[1].m_lightmapId, 0xFFFFFFFFu);
    EXPECT_EQ(lightmaps[1].m_uvMulAdd, Vector(0.0f, 0.0f, 0.0f, 0.0f));

    const MeshEntity* seat = MeshEntity::From(bench->GetChild(0));
    const MeshEntity* leg = MeshEntity::From(bench->GetChild(1));
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(seat->GetLightmapMapping().m_lightmapId, 7u);
    EXPECT_EQ(seat->GetLightmapMapping().m_uvMulAdd, Vector(0.5f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(leg->GetLightmapMapping().m_lightmapId, 0xFFFFFFFFu);
    EXPECT_EQ(seat->GetShaderPresetName(), NameString("Clean"));
    // Index 2 is where "Clean" resolves in these mesh templates.
    EXPECT_EQ(seat->GetShaderPresetIndex(), 2);
    EXPECT_EQ(bench->GetShaderPresetMapping().Size(), 1) << "the stored mapping replaces the built one";
}

TEST_F(CompoundSceneLoad, SavingTakesTheBoxOfTheParts)
{
    CompoundEntity* bench = Create(Bench);
    ASSERT_NE(bench, nullptr);
    // Puts the box back to the unit cube, so the values below can only come from OnPreSerialize.
    bench->SetLocalBoundingBox(BoundingBox4::UNITCUBE3D);
    bench->OnPreSerialize(0);
    // Seat at y = 1 and leg at x = 2, unit boxes; the cushion is not direct.
    EXPECT_FLOAT_EQ(bench->GetLocalBounds().min.y, -1.0f);
    // The leg gives 2 + 1 = 3 in x and the seat 1 + 1 = 2 in y. The lower y of -1 comes from the
    // leg, because the seat's box starts at 0.
    EXPECT_FLOAT_EQ(bench->GetLocalBounds().max.x, 3.0f);
    EXPECT_FLOAT_EQ(bench->GetLocalBounds().max.y, 2.0f);
}
