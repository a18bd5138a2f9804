/*
 * Tests the skinning of a mesh's collision vertices, first by calling SkinCollisionVertices
 * directly, then through the line-of-sight test of a placed entity. The direct tests build mesh
 * data and a bone palette and compare the output with positions worked out apart from it, by
 * weighted sums or a reference evaluator. The fixture's tests fire horizontal segments at a wall
 * bound to one bone: the height that blocks tells which pose was tested, and the scratch arena's
 * offset and the cached count tell whether vertices were skinned again. Order matters there, since
 * a query fills a cache that lasts until the frame or the scratch moves on.
 */
#include "MeshAnimationTestKit.h"
#include "MeshCollisionDataKit.h"

#include "rendercore/device/D3DNumbers.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/passes/FrameScratchArena.h"
#include "scene/SkinCollisionVertices.h"
#include "scene/animation/XSIAnimation.h"
#include "scene/spatial/LOSResult.h"
#include "support/ReferenceAnimationEvaluator.h"

#include <string>

using namespace meshcollisionkit;

namespace meshskintest
{
// Three rows of a translation by (x, y, z), as palettes hold them.
void AppendTranslation(std::vector<float>& palette, float x, float y, float z)
{
    // The translation sits in the fourth column, so each row times (p, 1) gives one output
    // coordinate. Every bone adds exactly twelve floats, which Skin relies on to count bones.
    const float rows[12] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z};
    palette.insert(palette.end(), rows, rows + 12);
}

// A plain weighted sum that does not normalise: weights adding up to less than 1 give a point
// drawn towards the origin.
Vector Mix(std::initializer_list<std::pair<float, Vector>> terms)
{
    Vector sum;
    for (const auto& [weight, point] : terms)
        sum += point * weight;
    return sum;
}

// Bones and weights pair up by index, and a weight is a fraction of 255: {128, 127} means about
// 0.502 and 0.498. The order of the pairs matters, because a zero weight after the first ends the
// list.
CollisionVertex Skinned(float x, float y, float z, std::array<u8, 4> bones, std::array<u8, 4> weights)
{
    CollisionVertex vertex{x, y, z};
    std::copy(bones.begin(), bones.end(), vertex.bones);
    std::copy(weights.begin(), weights.end(), vertex.weights);
    return vertex;
}

// The skinned positions of `data`'s copy with `palette`.
std::vector<Vector> Skin(const MeshTemplateRenderingData& data, const std::vector<float>& palette)
{
    // Filled with a value no case expects, so a vertex left unwritten fails its comparison instead
    // of passing as a plausible zero.
    std::vector<float> out(data.m_collisionVertexCount * 3, -99.0f);
    // The bone count passed is the palette's size over 12, so two translations (24 floats) allow
    // bone indices 0 and 1.
    EXPECT_TRUE(SkinCollisionVertices(data.m_collisionVertexFormat, data.m_collisionVertices,
                                      data.m_collisionVertexStride, data.m_collisionVertexCount,
                                      palette.data(), static_cast<u32>(palette.size() / 12),
                                      data.m_positionOffset, data.m_positionScale, out.data()));
    std::vector<Vector> points;
    for (size_t i = 0; i + 3 <= out.size(); i += 3)
        points.emplace_back(out[i], out[i + 1], out[i + 2], 0.0f);
    return points;
}

// Leaves w out: Skin sets it to 0, while the expected points may carry a weighted w of their own.
void ExpectNear(const Vector& actual, const Vector& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace meshskintest

using namespace meshskintest;

// Bone 0 moves by (1, 0, 0), bone 1 by (0, 2, 0); every vertex sits at
// p = (1, 1, 1).
TEST(MeshCollisionSkinning, InfluencesAddUpByWeight)
{
    std::vector<float> palette;
    AppendTranslation(palette, 1.0f, 0.0f, 0.0f);
    AppendTranslation(palette, 0.0f, 2.0f, 0.0f);
    const Vector p(1.0f, 1.0f, 1.0f, 0.0f);
    const Vector byFirst = p + Vector(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector bySecond = p + Vector(0.0f, 2.0f, 0.0f, 0.0f);

    struct Case
    {
        const char* what;
        std::array<u8, 4> bones, weights;
        Vector expected;
    };
    // Traced for "two bones": 128/255 x (2, 1, 1) + 127/255 x (1, 3, 1) is about (1.502, 1.996,
    // 1). In "all four" each bone appears twice, so the weights group into 120 and 135. In the
    // last case the missing bone's share is not handed to the other bone, so the result is only
    // 128/255 of bySecond.
    const Case cases[] = {
        {"one bone", {1, 0, 0, 0}, {255, 0, 0, 0}, bySecond},
        {"two bones",
         {0, 1, 0, 0},
         {128, 127, 0, 0},
         Mix({{128 / 255.0f, byFirst}, {127 / 255.0f, bySecond}})},
        {"all four",
         {0, 1, 0, 1},
         {60, 60, 60, 75},
         Mix({{120 / 255.0f, byFirst}, {135 / 255.0f, bySecond}})},
        {"the first counts even at weight 0", {0, 1, 0, 0}, {0, 255, 0, 0}, bySecond},
        {"a zero weight ends the influences", {0, 1, 1, 1}, {255, 0, 200, 200}, byFirst},
        {"a bone beyond the palette adds nothing", {1, 9, 0, 0}, {128, 127, 0, 0}, bySecond * (128 / 255.0f)},
    };
    // Both vertex layouts have to give the same positions, so one table of expected values serves
    // the two passes.
    for (bool packed : {false, true})
    {
        // The two vectors passed to the kit below, (0, -1, 0.5) and (1, 2, 0.5), add up to 1 on
        // every axis, which is why a packed value of 1 lands on p without rounding.
        std::vector<CollisionVertex> vertices;
        for (const Case& c : cases)
            vertices.push_back(Skinned(p.x, p.y, p.z, c.bones, c.weights));
        // Packed: (1, 1, 1) decodes exactly from the top of the range.
        std::unique_ptr<MeshTemplateRenderingData> data(MakeCollisionMeshData(
            vertices, {}, packed, true, Vector(0.0f, -1.0f, 0.5f, 1.0f), Vector(1.0f, 2.0f, 0.5f, 1.0f)));
        const std::vector<Vector> skinned = Skin(*data, palette);
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            SCOPED_TRACE(std::string(cases[i].what) + (packed ? ", packed" : ""));
            ExpectNear(skinned[i], cases[i].expected, 1e-5f);
        }
    }
}

TEST(MeshCollisionSkinning, OnlyCopiesWithBlendDataAreSkinned)
{
    // One valid bone, so that a refusal below cannot be blamed on the palette.
    std::vector<float> palette;
    AppendTranslation(palette, 1.0f, 0.0f, 0.0f);
    std::unique_ptr<MeshTemplateRenderingData> data(
        MakeCollisionMeshData({{1.0f, 2.0f, 3.0f}}, {}, false, false));
    float out[3] = {-7.0f, -7.0f, -7.0f};
    EXPECT_FALSE(SkinCollisionVertices(data->m_collisionVertexFormat, data->m_collisionVertices, 12, 1,
                                       palette.data(), 1, data->m_positionOffset, data->m_positionScale,
                                       out));
    // Blend data claimed by a stride too short to hold it.
    EXPECT_FALSE(SkinCollisionVertices(kMeshCollisionPositionsFloat3 | kMeshCollisionBlendData,
                                       data->m_collisionVertices, 12, 1, palette.data(), 1,
                                       data->m_positionOffset, data->m_positionScale, out));
    // Looked at once, after both calls, so a write by either refused call would show.
    EXPECT_EQ(out[0], -7.0f);
}

// A three-bone chain (Root, Child one up, Tip one to the side of Child) with
// true inverse-bind palette entries plays a turn of Child and a move of Root
// on the runtime and on the plain reference evaluator; the skinned positions
// are those of p x inverse bind x model by the reference's model matrices.
TEST(MeshCollisionSkinning, SkinnedPositionsFollowTheReferenceEvaluator)
{
    using namespace testsupport;
    // These names have to match the track names in the key table below, or the clip would move
    // nothing.
    const char* names[3] = {"Root", "Child", "Tip"};
    MeshBone bones[3];
    Matrix binds[3] = {Matrix::ONE, Matrix::ONE, Matrix::ONE};
    Matrix inverseBinds[3] = {Matrix::ONE, Matrix::ONE, Matrix::ONE};
    for (int i = 0; i < 3; ++i)
    {
        bones[i].name.Set(names[i]);
        bones[i].parent = i == 0 ? MeshBone::kNoParent : static_cast<u8>(i - 1);
        // Bone i uses palette entry i, which lets the check below index both the inverse binds and
        // the reference's model matrices with the vertex's bone number.
        bones[i].paletteIndex = static_cast<i8>(i);
    }
    // Binds are relative to the parent, while the inverse binds undo the whole chain: Tip is (1,
    // 0, 0) from Child and Child (0, 1, 0) from Root, so Tip's inverse is (-1, -1, 0).
    binds[1].LoadTranslation(0.0f, 1.0f, 0.0f);
    binds[2].LoadTranslation(1.0f, 0.0f, 0.0f);
    inverseBinds[1].LoadTranslation(0.0f, -1.0f, 0.0f);
    inverseBinds[2].LoadTranslation(-1.0f, -1.0f, 0.0f);
    MeshHierarchy hierarchy;
    ASSERT_TRUE(hierarchy.SetSkeleton(bones, binds, 3, inverseBinds, 3));

    // Each key is a time followed by its value. Over one second Child turns 90 degrees about z
    // (the quaternion 0, 0, 0.7071068, 0.7071068) and Root moves to (2, 0, 1).
    const std::string keys = "track Child\nrotation 0 0 0 0 1\nrotation 1 0 0 0.7071068 0.7071068\n"
                             "track Root\nposition 0 0 0 0\nposition 1 2 0 1\n";
    std::unique_ptr<ResourceAnimation> clip = referencekit::ResourceFromKeyTable("Bend", keys);
    const ReferenceClip referenceClip(clip->GetAnimationData());

    TestAnimationClocks clocks;
    // Sized from the hierarchy's counts, so SetSkeleton has to have succeeded first.
    MeshHierarchyInstance instance(hierarchy.GetPaletteCount(), hierarchy.GetTreeNodeCount(), nullptr);
    AnimationParams params;
    auto* animation = new XSIAnimation(params, clip.get(), 1.0f, 0.0f, nullptr, 0, {}, 0.0f, 0.0f);
    ASSERT_TRUE(instance.StartAnimation(hierarchy, NameString("root"), animation, 1.0f, 1.0f));
    ReferenceEvaluator reference(hierarchy, 1.0f, 1.0f);
    ReferencePlayback playback;
    playback.clip = &referenceClip;
    // Taken from the same parameters as the runtime animation, so both sides blend in alike and
    // the early steps can be compared.
    playback.attackTime = params.AttackTime;
    reference.Add(playback);

    // The last vertex has a zero weight in the middle: Child's 100 after it must not count, and
    // the loop below breaks at the same place.
    const std::vector<CollisionVertex> vertices = {
        Skinned(0.0f, 2.0f, 0.0f, {1, 0, 0, 0}, {255, 0, 0, 0}),
        Skinned(0.5f, 1.0f, 0.0f, {0, 1, 0, 0}, {128, 127, 0, 0}),
        Skinned(1.5f, 1.0f, 0.5f, {2, 1, 0, 0}, {200, 55, 0, 0}),
        Skinned(1.0f, 0.0f, 0.0f, {0, 2, 1, 0}, {255, 0, 100, 0}),
    };
    std::unique_ptr<MeshTemplateRenderingData> data(MakeCollisionMeshData(vertices, {}, false, true));

    for (int step = 1; step <= 4; ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        clocks.TickAll(0.25f);
        instance.Evaluate(MeshEvaluationWorkspace::Get(), hierarchy, 1.0f, nullptr);
        // The clocks are advanced by a step, but the reference takes the total time: step 3 is
        // 0.75. Step 4 lands on the last keys.
        reference.Evaluate(step * 0.25);
        const std::vector<float> palette(instance.GetSkinningMatrices(),
                                         instance.GetSkinningMatrices() + instance.GetPaletteCount() * 12);
        const std::vector<Vector> skinned = Skin(*data, palette);
        for (size_t v = 0; v < vertices.size(); ++v)
        {
            Vector expected;
            for (int k = 0; k < 4; ++k)
            {
                const CollisionVertex& vertex = vertices[v];
                // Repeats the skinning's own rule: the first influence is taken whatever its
                // weight, and a later zero ends the list.
                if (k > 0 && vertex.weights[k] == 0)
                    break;
                // Needs w = 1 for the translations to apply. The inverse bind must come before the
                // model matrix: (0, 2, 0) on Child first becomes (0, 1, 0) in Child's space and is
                // then posed.
                Vector point(vertex.x, vertex.y, vertex.z, 1.0f);
                point.Transform3D(hierarchy.GetPaletteMatrix(vertex.bones[k]));
                point.Transform3D(reference.GetModelMatrix(vertex.bones[k]));
                expected += point * (vertex.weights[k] / 255.0f);
            }
            SCOPED_TRACE("vertex " + std::to_string(v));
            ExpectNear(skinned[v], expected, 1e-4f);
        }
    }
}

namespace meshskintest
{
const Vector kSkinnedPlace(10.0f, 0.0f, 10.0f, 1.0f);

// The skeletal kit's template whose level-0 mesh data is a wall at local
// x = 0.5 bound wholly to "Arm". The kit's palette entries are identity
// matrices, so the wall skins to Arm's model matrix: two up at the bind
// pose.
class SkinnedMeshLOS : public meshanimkit::MeshAnimationScene
{
protected:
    void SetUp() override
    {
        meshanimkit::MeshAnimationScene::SetUp();
        // Room for many copies of the wall, which takes 48 bytes each time it is skinned.
        ASSERT_TRUE(FrameScratchArena::Init(4096));
        MeshTemplate* meshTemplate = MakeSkeletalTemplate();
        std::vector<CollisionVertex> vertices;
        const std::vector<u16> wall = AddWall(vertices, 0.5f, meshanimkit::kBoneArm);
        meshTemplate->SetMeshData(0, MakeCollisionMeshData(vertices, {{wall}}, false, true));
        ASSERT_TRUE(meshTemplate->SetPropertyFromString("Rough LOS collision type", "2"));
        Mesh = PlaceSkeletal(meshTemplate, kSkinnedPlace);
        ASSERT_NE(Mesh, nullptr);
        // Poses the mesh once, so the skinning matrices hold the bind pose before a test fires its
        // first segment.
        Evaluate(Mesh);
    }
    void TearDown() override
    {
        FrameScratchArena::Free();
        meshanimkit::MeshAnimationScene::TearDown();
    }

    // Whether a segment along +x at height `y` through z = 10.2 is blocked,
    // at the wall.
    bool BlockedAt(float y)
    {
        // TestLOS returns true for a clear line, hence the inversion. The wall's local x of 0.5
        // plus the mesh's x of 10 gives 10.5, so a hit on anything else is reported.
        LOSResult result;
        if (Mesh->TestLOS(Vector(0.0f, y, 10.2f, 1.0f), Vector(20.0f, y, 10.2f, 1.0f), 0, 0, result))
            return false;
        EXPECT_NEAR(result.Point.x, 10.5f, 1e-4f);
        return true;
    }

    // The number of skinned vertices still valid for this frame; 0 means the next query has to
    // skin again.
    u32 CachedCount() const
    {
        u32 count = 0;
        Mesh->GetHierarchyInstance()->GetSkinnedPositionCache(count);
        return count;
    }

    MeshEntity* Mesh = nullptr;
};
} // namespace meshskintest

TEST_F(SkinnedMeshLOS, TheSkinnedCopyServesTheFrameAndIsRedoneTheNext)
{
    EXPECT_TRUE(BlockedAt(2.0f));
    EXPECT_FALSE(BlockedAt(0.0f)) << "the unskinned wall is not where the mesh is";
    // Two queries have run but only one copy was made; a second would bring the offset to 96.
    EXPECT_EQ(FrameScratchArena::GetOffset(), 48u) << "four vertices of 12 bytes";
    EXPECT_EQ(CachedCount(), 4u);

    // A new pose in the same frame: the copy of this frame stands.
    ASSERT_TRUE(Mesh->StartAnimation("root", "Wave", nullptr));
    Step(0.5f);
    Evaluate(Mesh);
    // Model matrices keep their translation in the fourth row, unlike the palette's rows, which
    // keep it in the fourth column.
    const float armHeight = BoneModel(Mesh, meshanimkit::kBoneArm).rows[3].y;
    // Fatal, because with an arm that had hardly moved both heights could meet the same wall and
    // the checks below would tell nothing apart.
    ASSERT_GT(armHeight, 2.6f) << "the wave lifts the arm";
    EXPECT_TRUE(BlockedAt(2.0f));
    EXPECT_FALSE(BlockedAt(armHeight));
    EXPECT_EQ(FrameScratchArena::GetOffset(), 48u) << "nothing skinned again";

    // The next frame skins the new pose.
    RenderFrontEnd::AdvanceFrame();
    // Advancing the frame only makes the old copy stale; the new one is made by the query that
    // follows.
    EXPECT_EQ(CachedCount(), 0u);
    EXPECT_TRUE(BlockedAt(armHeight));
    EXPECT_FALSE(BlockedAt(2.0f));
    // The second copy lies behind the first, as advancing the render frame does not rewind the
    // arena.
    EXPECT_EQ(FrameScratchArena::GetOffset(), 96u);
}

TEST_F(SkinnedMeshLOS, ACopyWhoseScratchWasResetIsNeverRead)
{
    EXPECT_TRUE(BlockedAt(2.0f));
    // Another step of the same frame resets the scratch: its memory may be
    // someone else's now.
    FrameScratchArena::NextFrame();
    EXPECT_EQ(CachedCount(), 0u);
    EXPECT_TRUE(BlockedAt(2.0f));
    // Back at 48 rather than 96: the arena was rewound and the wall skinned afresh, although the
    // frame number had not changed.
    EXPECT_EQ(FrameScratchArena::GetOffset(), 48u);
}

TEST_F(SkinnedMeshLOS, WithoutScratchTheUnskinnedCopyIsTested)
{
    // An arena too small for the copy, then none at all.
    FrameScratchArena::Free();
    // The copy needs 48 bytes, so 32 cannot hold it and the query falls back to the unskinned wall
    // at height 0.
    ASSERT_TRUE(FrameScratchArena::Init(32));
    EXPECT_TRUE(BlockedAt(0.0f));
    EXPECT_FALSE(BlockedAt(2.0f));
    // TearDown frees the arena once more, so Free has to accept that there is none.
    FrameScratchArena::Free();
    EXPECT_TRUE(BlockedAt(0.0f));
    EXPECT_EQ(CachedCount(), 0u);
}

// The copy the mesh data keeps of a packed, skinned vertex layout (a normal,
// SHORT4N positions, bone indices, weights) is what the entity skins and
// tests.
TEST_F(SkinnedMeshLOS, TheCopyBuiltFromVertexDataIsSkinnedAndTested)
{
    VertexDeclarationDesc declaration;
    declaration.Init();
    declaration.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsageNormal);
    declaration.elements[1] = VertexElement::Make(0, 12, d3d::kDeclShort4N, d3d::kUsagePosition);
    declaration.elements[2] = VertexElement::Make(0, 20, d3d::kDeclUByte4, d3d::kUsageBlendIndices);
    declaration.elements[3] = VertexElement::Make(0, 24, d3d::kDeclUByte4N, d3d::kUsageBlendWeight);
    // The offsets follow from the sizes: 12 bytes of normal, 8 of position, 4 of indices and 4 of
    // weights make 28. The byte writes below use the same offsets and must change with them.
    declaration.stride0 = 28;

    // The wall at x = 0.5 in the decode pair around it.
    std::vector<CollisionVertex> corners;
    const std::vector<u16> wall = AddWall(corners, 0.5f);
    const Vector offset(0.5f, 0.0f, 0.0f, 1.0f);
    // Zero-filled, so the weights after the first stay 0 and Arm is the only influence.
    std::vector<u8> vertexData(corners.size() * declaration.stride0, 0);
    for (size_t i = 0; i < corners.size(); ++i)
    {
        u8* vertex = vertexData.data() + i * declaration.stride0;
        // Only the offset is taken out before packing, so the corners decode to their places only
        // with a position scale of one.
        const i16 position[4] = {QuantiseShort(corners[i].x - offset.x), QuantiseShort(corners[i].y),
                                 QuantiseShort(corners[i].z), 0};
        std::memcpy(vertex + 12, position, sizeof(position));
        vertex[20] = static_cast<u8>(meshanimkit::kBoneArm);
        vertex[24] = 255;
    }
    std::vector<CollisionVertex> none;
    auto* data = MakeCollisionMeshData(none, {{wall}});
    // Cleared so that the format asserted below can only come from the build.
    data->m_collisionVertexFormat = 0;
    data->m_positionOffset = offset;
    data->_BuildCollisionVertices(declaration, vertexData.data(), static_cast<u32>(corners.size()));
    ASSERT_EQ(data->m_collisionVertexFormat, kMeshCollisionPositionsShort4N | kMeshCollisionBlendData);
    // Replaces the wall from SetUp. No segment has been fired yet in this test, so no skinned copy
    // of the old data is cached.
    Mesh->GetMeshTemplate()->SetMeshData(0, data);

    EXPECT_TRUE(BlockedAt(2.0f));
    EXPECT_FALSE(BlockedAt(0.0f));
    // Shows that the hit came from a skinned copy, not from the fallback to unskinned vertices.
    EXPECT_EQ(CachedCount(), 4u);
}
