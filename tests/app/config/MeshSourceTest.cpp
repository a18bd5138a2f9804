/*
 * Checks the reader of mesh source text: what its statements put into a MeshSource and which
 * message a bad one gives. The tests pass text through Read, with a skeleton where bones are
 * looked up, and then inspect parts, vertices, indices, presets and materials, or the error
 * string. For winding, Front gives a triangle's front side and ExpectFacingOutwards compares it
 * with the direction away from the shape's centre; the box and cylinder builders are called
 * directly for this, without text. Cull modes are compared through the device's table, since a
 * material holds an index and not the device's value.
 */
#include "MeshSource.h"
#include "MeshShapes.h"
#include "SkeletonConversion.h"

#include "rendercore/device/D3DNumbers.h"
#include "rendercore/states/DeviceStateTables.h"
#include "scene/animation/MeshHierarchy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace meshsource_test
{
// A hips bone with a spine and a prop that skins nothing.
constexpr const char* kSkeleton = "Hips  -     0 1  0 1 0     0 0 0 1\n"
                                  "Spine Hips  1 0  0 0.5 0   0 0 0 1\n"
                                  "Prop  Spine - 0  0.25 0 0  0 0 0 1\n";

// The palette has two entries although there are three bones, as Prop has "-" in the palette
// column. A failed ASSERT leaves only this function, so callers have to check for it.
void LoadSkeleton(MeshHierarchy& skeleton)
{
    std::string error;
    ASSERT_TRUE(databuild::ReadSkeletonSource(kSkeleton, "S.skeleton", skeleton, error)) << error;
}

// The skeleton is null unless given, which suits sources that name no bones. "M.mesh" is the name
// the error messages start with.
bool Read(const std::string& text, databuild::MeshSource& source, std::string& error,
          const MeshHierarchy* skeleton = nullptr)
{
    return databuild::ReadMeshSource(text, "M.mesh", skeleton, source, error);
}

struct Vec3
{
    float x, y, z;
};
Vec3 Sub(const float* a, const float* b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
// The order of the operands sets the sign: Cross(b, a) points the opposite way and would turn the
// winding checks round.
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// (Q - P) x (R - P) of triangle t: the side its corners run clockwise from.
Vec3 Front(const databuild::MeshSource& source, size_t t)
{
    // Example: the corners (0, 0, 0), (0, 1, 0) and (1, 1, 0) give (0, 1, 0) x (1, 1, 0) = (0, 0,
    // -1), the normal that the pane's vertices carry below. Swapping two corners flips the sign.
    const float* p = source.vertices[source.triangles[3 * t]].position;
    const float* q = source.vertices[source.triangles[3 * t + 1]].position;
    const float* r = source.vertices[source.triangles[3 * t + 2]].position;
    return Cross(Sub(q, p), Sub(r, p));
}

// Every triangle's front faces away from `centre` (a convex shape).
void ExpectFacingOutwards(const databuild::MeshSource& source, const float centre[3])
{
    for (size_t t = 0; t < source.triangles.size() / 3; ++t)
    {
        // The mean of the three corners lies on the triangle. Seen from a centre inside the shape
        // it is on the outer side, so its offset and an outward front have a positive dot product.
        // The comparison is strict, so a triangle without area, whose front is zero, fails as
        // well.
        float middle[3] = {};
        for (int corner = 0; corner < 3; ++corner)
        {
            for (int axis = 0; axis < 3; ++axis)
                middle[axis] += source.vertices[source.triangles[3 * t + corner]].position[axis] / 3.0f;
        }
        EXPECT_GT(Dot(Front(source, t), Sub(middle, centre)), 0.0f) << "triangle " << t;
    }
}
} // namespace meshsource_test

using namespace meshsource_test;

TEST(MeshSource, PartsPresetsMaterialsAndSwitches)
{
    // Crate leaves shader, category and cull mode at their defaults while Pane sets them, so both
    // ways are covered. The comments, the empty line and the run of blanks between the options are
    // input to the reader too.
    const std::string text = "# a crate and a pane\n"
                             "part Crate\n"
                             "box -1 0 -1  1 2 1\n"
                             "part Pane   # two raw triangles\n"
                             "v 0 0 0  0 0 -1  0 1\n"
                             "v 0 1 0  0 0 -1  0 0\n"
                             "v 1 1 0  0 0 -1  1 0\n"
                             "v 1 0 0  0 0 -1  1 1\n"
                             "tri 0 1 2\n"
                             "tri 0 2 3\n"
                             "edge 0 2\n"
                             "\n"
                             "preset Default\n"
                             "material Crate\n"
                             "  options SHADOWMAP   ENV_MAP\n"
                             "  texture 0 Checker_16x16.dds\n"
                             "  texture 2 Gradient_32x8.dds clamp trilinear linear\n"
                             "  color 0.5 0.25 1 1\n"
                             "  pixel 10 1 2 3 4\n"
                             "  exponent 8\n"
                             "  outline 2\n"
                             "material Pane\n"
                             "  shader Glass\n"
                             "  category forward\n"
                             "  blend alpha\n"
                             "  cull none\n"
                             "  depthwrite off\n"
                             "  flags noshadow 0x40000\n"
                             "  uvdrift 0.5 0\n"
                             "  frames 4 2 0.25\n"
                             "preset Plain\n"
                             "material Crate\n"
                             "  category solid\n"
                             "skinning Half 0 1\n"
                             "outlines on\n"
                             "shadows off\n";
    databuild::MeshSource source;
    std::string error;
    ASSERT_TRUE(Read(text, source, error)) << error;

    ASSERT_EQ(2u, source.parts.size());
    EXPECT_EQ(0u, source.parts[0].firstIndex);
    EXPECT_EQ(12u, source.parts[0].triangleCount);
    EXPECT_EQ(36u, source.parts[1].firstIndex);
    EXPECT_EQ(2u, source.parts[1].triangleCount);
    // 24 vertices of the box and 4 of the pane. The pane's vertex 0 is therefore 24 overall, and
    // its "tri 0 2 3" becomes 24, 26, 27.
    ASSERT_EQ(28u, source.vertices.size());
    // Raw corners count from the part's first vertex.
    EXPECT_EQ((std::vector<u16>{24, 25, 26, 24, 26, 27}),
              std::vector<u16>(source.triangles.begin() + 36, source.triangles.end()));
    EXPECT_EQ(26u, source.edges.size()) << "the box's twelve edges and the pane's one";
    // The list has two vertex numbers per edge: 24 entries of the box, then the pane's "edge 0 2"
    // moved up by 24.
    EXPECT_EQ(24, source.edges[24]);
    EXPECT_EQ(26, source.edges[25]);

    ASSERT_EQ(2u, source.presets.size());
    ASSERT_EQ(2u, source.presets[0].materials.size());
    const databuild::MeshSourceMaterial& crate = source.presets[0].materials[0];
    EXPECT_EQ(0, crate.part);
    EXPECT_EQ("MeshSolid", crate.shaderName);
    EXPECT_EQ("SHADOWMAP ENV_MAP", crate.options) << "words joined by single spaces";
    EXPECT_EQ(u32{kMeshMaterialCategoryGBuffer}, crate.material.m_flags) << "the default category";
    // The mode is an index, so it must be known to lie inside the table before the next check uses
    // it.
    ASSERT_LT(crate.material.m_cullMode, devicestates::kCullTableSize);
    EXPECT_EQ(d3d::kCullCcw, devicestates::kCullTable[crate.material.m_cullMode])
        << "back faces dropped by default";
    // The textures and their names are parallel lists in the order of the statements. The stage is
    // a field of its own, which is why entry 1 has stage 2.
    ASSERT_EQ(2, crate.material.m_textures.Size());
    EXPECT_EQ((std::vector<std::string>{"Checker_16x16.dds", "Gradient_32x8.dds"}), crate.textureNames);
    EXPECT_EQ(0, crate.material.m_textures[0].stage);
    // The low two bits hold the addressing, 0 for wrapped and 3 for clamped, and the bits above
    // them the filter, 1 for bilinear and 2 for trilinear. That makes 1 << 2 = 4 here and 3 + 8 =
    // 11 for the second texture.
    EXPECT_EQ(4u, crate.material.m_textures[0].samplerMode) << "wrapped, bilinear";
    EXPECT_EQ(0, crate.material.m_textures[0].linearColor);
    EXPECT_EQ(2, crate.material.m_textures[1].stage);
    EXPECT_EQ(3u | (2u << 2), crate.material.m_textures[1].samplerMode) << "clamped, trilinear";
    EXPECT_EQ(1, crate.material.m_textures[1].linearColor);
    // "color" fills vertex constant 2, and y is the second of its four numbers.
    EXPECT_FLOAT_EQ(0.25f, crate.material.m_vertexConstants[2].y);
    float pixel[4];
    // The offset is in bytes and a vector of four floats takes 16, so vector 10 starts at 160.
    // Copying the bytes out avoids reading them through a float pointer.
    std::memcpy(pixel, crate.material.m_pixelConstants + 160, sizeof(pixel));
    EXPECT_FLOAT_EQ(3.0f, pixel[2]);
    // For exponent 8 the first term is about 12.66, the second is its negative and the third is
    // the exponent as written.
    EXPECT_FLOAT_EQ(8.0f * 1.4426950f + 1.1180886f, crate.material.m_exponentTerms[0]);
    EXPECT_FLOAT_EQ(-crate.material.m_exponentTerms[0], crate.material.m_exponentTerms[1]);
    EXPECT_FLOAT_EQ(8.0f, crate.material.m_exponentTerms[2]);
    EXPECT_EQ(2, crate.material.m_outlineIndex);

    const databuild::MeshSourceMaterial& pane = source.presets[0].materials[1];
    EXPECT_EQ("Glass", pane.shaderName);
    // The flags line takes names and raw numbers and combines them. The drift flag isn't on that
    // line: the uvdrift statement sets it. The G-buffer bit must be absent, since "category"
    // replaces the default instead of adding to it.
    EXPECT_EQ(kMeshMaterialCategoryForward | kMeshMaterialNoShadow | 0x40000u | kMeshMaterialDrift,
              pane.material.m_flags);
    // The words are stored as small numbers: alpha is blend mode 1, none is cull index 0 and off
    // is depth write mode 1.
    EXPECT_EQ(1, pane.material.m_blendMode);
    EXPECT_EQ(0, pane.material.m_cullMode);
    EXPECT_EQ(1u, pane.material.m_depthWriteMode);
    EXPECT_FLOAT_EQ(0.5f, pane.material.m_mappingDrift.x);
    EXPECT_EQ(4, pane.material.m_framesAcross);
    EXPECT_EQ(2, pane.material.m_framesDown);
    EXPECT_FLOAT_EQ(0.25f, pane.material.m_frameTime);
    EXPECT_EQ(0u, pane.material.m_flags & kMeshMaterialFrameAnimation) << "the loader turns frames on";
    // The same part has a material of its own in the second preset, with its own category.
    EXPECT_EQ(u32{kMeshMaterialCategorySolid}, source.presets[1].materials[0].material.m_flags);

    ASSERT_EQ(1u, source.skinningPresets.size());
    EXPECT_EQ("Half", source.skinningPresets[0].name);
    EXPECT_EQ((std::vector<u8>{0, 1}), source.skinningPresets[0].switches);
    EXPECT_EQ(1, source.hasOutlines);
    EXPECT_EQ(0, source.castsShadows);
    // The text has no probes statement, so this is the default.
    EXPECT_EQ(0, source.litByLightProbes);
    EXPECT_EQ(0u, source.boneCount) << "an unskinned layout has no bones";
}

TEST(MeshSource, SkinnedLayoutsBindEveryVertexToPaletteBones)
{
    MeshHierarchy skeleton;
    ASSERT_NO_FATAL_FAILURE(LoadSkeleton(skeleton));
    const std::string text = "layout position skin texcoord\n"
                             "part Body\n"
                             "box 0 0 0  1 1 1  bone Spine\n"
                             "v 0 0 0  0 1 0  0 0  bone Hips 0.3 Spine 0.7\n"
                             "v 1 0 0  0 1 0  0 0  bone Hips 0.5 Spine 0.5\n"
                             "v 1 0 1  0 1 0  0 0  bone Hips 0.333 Spine 0.333 \n"
                             "preset Default\n"
                             "material Body\n"
                             "material Body\n"
                             "  attach Spine\n";
    databuild::MeshSource source;
    std::string error;
    EXPECT_FALSE(Read(text, source, error, &skeleton));
    EXPECT_NE(error.find("M.mesh:6: the bone weights must sum to 1"), std::string::npos) << error;

    std::string fixed = text;
    // 22 is the length of the text searched for, so only the two bones with their weights are
    // exchanged.
    fixed.replace(fixed.find("Hips 0.333 Spine 0.333"), 22, "Hips 0.333 Spine 0.667");
    ASSERT_TRUE(Read(fixed, source, error, &skeleton)) << error;
    EXPECT_EQ(2u, source.boneCount) << "the skeleton's palette";
    // The MeshSource of the failed read is used again. 24 box vertices and 3 raw ones make 27, so
    // nothing of the first attempt may be left in it.
    ASSERT_EQ(27u, source.vertices.size());
    for (const databuild::MeshSourceVertex& vertex : source.vertices)
    {
        EXPECT_TRUE(vertex.skinned);
        // The bytes must sum to exactly 255 whatever the rounding does; a sum of 254 would scale
        // the blended position down slightly.
        EXPECT_EQ(255, vertex.weights[0] + vertex.weights[1] + vertex.weights[2] + vertex.weights[3]);
    }
    EXPECT_EQ(1, source.vertices[0].bones[0]) << "Spine's palette index";
    // A single bone without a number takes the full weight, and the box passes it on to its
    // vertices.
    EXPECT_EQ(255, source.vertices[0].weights[0]);
    struct Expected
    {
        u8 bones[2];
        u8 weights[2];
    };
    // From weight * 255: 0.3 gives 76.5, stored as 77, which leaves 178. 0.5 twice gives 127.5
    // each, stored as 127 and 128, because two values of 128 would make 256. 0.333 gives 84.9,
    // stored as 85, which leaves 170.
    const Expected expected[] = {{{0, 1}, {77, 178}}, {{0, 1}, {127, 128}}, {{0, 1}, {85, 170}}};
    for (size_t i = 0; i < 3; ++i)
    {
        // The raw vertices come after the box's 24.
        const databuild::MeshSourceVertex& vertex = source.vertices[24 + i];
        EXPECT_EQ(expected[i].bones[0], vertex.bones[0]) << i;
        EXPECT_EQ(expected[i].bones[1], vertex.bones[1]) << i;
        EXPECT_EQ(expected[i].weights[0], vertex.weights[0]) << i;
        EXPECT_EQ(expected[i].weights[1], vertex.weights[1]) << i;
    }
    const databuild::MeshSourcePreset& preset = source.presets[0];
    EXPECT_EQ(kMeshMaterialSkinned, preset.materials[0].material.m_flags & kMeshMaterialSkinned);
    // "attach" stores the bone's palette index, 1 for Spine, as the vertices do.
    EXPECT_EQ(1, preset.materials[1].material.m_boneIndex);
    EXPECT_EQ(0u, preset.materials[1].material.m_flags & kMeshMaterialSkinned) << "attached: rigid";
}

TEST(MeshSource, BadStatementsAreClearErrors)
{
    MeshHierarchy skeleton;
    ASSERT_NO_FATAL_FAILURE(LoadSkeleton(skeleton));
    const std::string box = "part P\nbox 0 0 0 1 1 1\n";
    const std::string skin = "layout position skin\npart P\n";
    const std::string material = box + "preset D\nmaterial P\n";
    struct Case
    {
        std::string text;
        std::string fragment;
        // With false the reader gets a null skeleton and has to refuse a bone name instead of
        // looking it up.
        bool withSkeleton = true;
    };
    std::string manyVertices = "part P\n";
    for (int i = 0; i < 2731; ++i)
        manyVertices += "box 0 0 0 1 1 1\n";
    // Several limits are tried one step past their end: 65 bones, names of 260 bytes, texture
    // stage 16, pixel vector 11, blend mode 11. Errors in a statement carry its line. Faults that
    // show only once the whole text is read, such as a part without triangles, name the file
    // alone, except that a wrong bone count points to the "bones" line if there is one.
    const std::vector<Case> cases = {
        {"frobnicate 1\n", "M.mesh:1: unknown statement \"frobnicate\""},
        {"layout position colour\n", ":1: unknown vertex element \"colour\""},
        {"layout normal\n", ":1: the layout needs \"position\""},
        {"layout position position\n", ":1: vertex element \"position\" is given twice"},
        {box + "layout position\n", ":3: the layout comes before the geometry"},
        {"bones 65\n", ":1: \"bones\" is a count from 0 to 64"},
        {"bones 2\nbones 2\n", ":2: the bone count is given twice"},
        {"box 0 0 0 1 1 1\n", ":1: \"box\" belongs to a part"},
        {"part P\nbox 0 0 0 1 1\n", ":2: \"box\" needs min x y z and max x y z"},
        {"part P\nbox 0 0 0 1 0 1\n", ":2: a box's max must lie above its min"},
        {"part P\ncylinder 0 0 0 1 1 2\n", ":2: \"cylinder\" needs base x y z, radius, height and sides"},
        {"part P\ncylinder 0 0 0 -1 1 8\n", ":2: a cylinder's radius and height must lie above 0"},
        {"part P\nv 0 0 0 0 1 0 0 nan\n", ":2: \"v\" needs x y z, normal x y z and u v"},
        {"part P\nv 0 0 0 0 1 0 0 0\ntri 0 0 1\n", ":3: vertex 1 is not defined (the part has 1 so far)"},
        {"part P\nv 0 0 0 0 1 0 0 0\nedge 0\n", ":3: \"edge\" needs 2 vertex numbers"},
        {box + "part P\n", ":3: part \"P\" is defined twice"},
        {box + "box 0 0 0 1 1 1 bone Hips\n", ":3: bones need \"skin\" in the layout"},
        {skin + "box 0 0 0 1 1 1\n", ":3: a vertex of a layout with \"skin\" needs a bone"},
        {skin + "box 0 0 0 1 1 1 bone Tail\n", ":3: \"Tail\" is no bone of the skeleton"},
        {skin + "box 0 0 0 1 1 1 bone Prop\n", ":3: bone \"Prop\" skins nothing"},
        {skin + "box 0 0 0 1 1 1 bone Hips\n", ":3: bone \"Hips\": the template has no skeleton", false},
        {skin + "box 0 0 0 1 1 1 bone Hips 0.5 Hips 0.5\n", ":3: bone \"Hips\" is given twice"},
        {skin + "box 0 0 0 1 1 1 bone Hips 0.5 Spine\n", ":3: each of several bones needs its weight"},
        {skin + "box 0 0 0 1 1 1 bone Hips 0 Spine 1\n", ":3: a bone weight is a number above 0"},
        {skin + "box 0 0 0 1 1 1 bones Hips\n", ":3: after the shape's numbers only \"bone NAME"},
        {manyVertices, ":2732: more than 65,536 vertices"},
        {box + "material P\n", ":3: a material belongs to a preset"},
        {box + "preset D\nmaterial Q\n", ":4: part \"Q\" is not defined on an earlier line"},
        {box + "preset D\npreset D\n", ":4: preset \"D\" is defined twice"},
        {box + "preset D\nshader MeshSolid\n", ":4: \"shader\" belongs to a material"},
        {material + "shader A B\n", ":5: \"shader\" needs one shader name"},
        {material + "shader " + std::string(260, 'S') + "\n", ":5: shader names have at most 259 bytes"},
        {material + "options " + std::string(260, 'O') + "\n", ":5: the options have at most 259 bytes"},
        {material + "category deferred\n", ":5: \"category\" is forward, gbuffer or solid"},
        {material + "flags shiny\n", ":5: unknown flag \"shiny\""},
        {material + "blend 11\n", ":5: \"blend\" is a blend mode name or a number from 0 to 10"},
        {material + "cull back\n", ":5: \"cull\" is ccw, cw or none"},
        {material + "depthwrite maybe\n", ":5: \"depthwrite\" is auto, off or on"},
        {material + "texture 16 A.dds\n", ":5: \"texture\" needs a stage from 0 to 15"},
        {material + "texture 0 A.dds\ntexture 0 B.dds\n", ":6: stage 0 has a texture already"},
        {material + "texture 0 A.dds mirror\n", ":5: unknown texture option \"mirror\""},
        {material + "texture 0 " + std::string(260, 'T') + "\n", ":5: texture names have at most 259 bytes"},
        {material + "pixel 11 0 0 0 0\n", ":5: \"pixel\" needs a vector number from 0 to 10"},
        {material + "color 1 1 1\n", ":5: \"color\" needs r g b a"},
        {material + "frames 0 2 1\n", ":5: \"frames\" needs frames across and down"},
        {material + "frames 2 2 0\n", ":5: \"frames\" needs frames across and down"},
        {material + "outline 5\n", ":5: \"outline\" is a channel from 0 to 4"},
        {material + "attach Prop\n", ":5: bone \"Prop\" skins nothing"},
        {"skinning S\n", ":1: \"skinning\" needs a name and one switch per material"},
        {"skinning S 0\nskinning S 1\n", ":2: skinning preset \"S\" is defined twice"},
        {"skinning S 256\n", ":1: a skinning switch is a number from 0 to 255"},
        {"shadows maybe\n", ":1: \"shadows\" is on or off"},
        // The whole source.
        {"# nothing\n", "M.mesh: no triangles"},
        {box + "part Q\n", "M.mesh: part \"Q\" has no triangles"},
        {box, "M.mesh: no shader preset"},
        {box + "preset D\n", "M.mesh: preset \"D\" has no materials"},
        {"bones 1\n" + skin + "box 0 0 0 1 1 1 bone Spine\npreset D\nmaterial P\n",
         "M.mesh:1: palette index 1 is used, but the mesh has 1 bones"},
        // More matrices than the entity's palette: it would draw unskinned.
        {"bones 3\n" + skin + "box 0 0 0 1 1 1 bone Spine\npreset D\nmaterial P\n",
         "M.mesh:1: the mesh has 3 bones, but the skeleton's palette has 2 entries"},
        {material + "attach Spine\n", "M.mesh: palette index 1 is used, but the mesh has 0 bones"},
    };
    for (const Case& c : cases)
    {
        // New for each case, so a message left over from the case before can't satisfy the search
        // below.
        databuild::MeshSource source;
        std::string error;
        EXPECT_FALSE(Read(c.text, source, error, c.withSkeleton ? &skeleton : nullptr)) << c.fragment;
        // A search and not a comparison of whole strings, since many fragments leave out the file
        // name or the end of the message.
        EXPECT_NE(error.find(c.fragment), std::string::npos)
            << "expected \"" << c.fragment << "\", got \"" << error << "\"";
    }
}

TEST(MeshSource, ShapesFaceOutwardsWithTheirEdges)
{
    databuild::MeshSource box;
    const float min[3] = {-1.0f, 0.0f, 2.0f};
    const float max[3] = {1.0f, 3.0f, 2.5f};
    databuild::AppendBox(box, min, max, databuild::MeshSourceVertex());
    // Each face has its own normal and so its own four vertices: 6 * 4 = 24. Two triangles a face
    // make 12, which is 36 indices.
    ASSERT_EQ(databuild::kBoxVertexCount, box.vertices.size());
    ASSERT_EQ(36u, box.triangles.size());
    // Halfway between min and max, for example (2 + 2.5) / 2 = 2.25 on z.
    const float boxCentre[3] = {0.0f, 1.5f, 2.25f};
    ExpectFacingOutwards(box, boxCentre);
    // Each face's normal is its front.
    for (size_t t = 0; t < 12; ++t)
    {
        // The first corner's normal stands for its triangle. This finds a face that is wound
        // correctly but lit from the inside, which the check on the centre can't notice.
        const float* normal = box.vertices[box.triangles[3 * t]].normal;
        EXPECT_GT(Dot(Front(box, t), {normal[0], normal[1], normal[2]}), 0.0f) << t;
    }
    // Twelve edges, each between two corners one axis apart.
    ASSERT_EQ(24u, box.edges.size());
    for (size_t e = 0; e < 12; ++e)
    {
        const Vec3 d =
            Sub(box.vertices[box.edges[2 * e]].position, box.vertices[box.edges[2 * e + 1]].position);
        // Each comparison adds 0 or 1. A face diagonal would give 2, a line through the box 3 and
        // an edge with equal ends 0.
        const int axesApart = (d.x != 0.0f) + (d.y != 0.0f) + (d.z != 0.0f);
        EXPECT_EQ(1, axesApart) << e;
    }

    databuild::MeshSource cylinder;
    const float base[3] = {2.0f, 1.0f, 0.0f};
    databuild::AppendCylinder(cylinder, base, 0.5f, 2.0f, 8, databuild::MeshSourceVertex());
    // Eight sides with two triangles each and two caps of eight sectors make 32 triangles, or 96
    // indices. Two rims of eight edges make 32 entries in the edge list.
    EXPECT_EQ(databuild::CylinderVertexCount(8), cylinder.vertices.size());
    EXPECT_EQ(3u * (2 * 8 + 2 * 8), cylinder.triangles.size()) << "two a side, one a cap sector";
    EXPECT_EQ(2u * 2 * 8, cylinder.edges.size()) << "both rims";
    // The base point is the middle of the bottom cap, so the centre lies half the height above it:
    // 1 + 2 / 2 = 2.
    const float cylinderCentre[3] = {2.0f, 2.0f, 0.0f};
    ExpectFacingOutwards(cylinder, cylinderCentre);
}

// The material's cull mode is an index of the device's cull table: the words
// name the winding whose triangles are dropped.
TEST(MeshSource, CullWordsSelectTheDevicesCullModes)
{
    struct Case
    {
        const char* statement;
        u32 deviceMode;
    };
    // The empty statement stands for a material without a cull line, which must act like "cull
    // ccw".
    const Case cases[] = {
        {"", d3d::kCullCcw},
        {"cull ccw\n", d3d::kCullCcw},
        {"cull cw\n", d3d::kCullCw},
        {"cull none\n", d3d::kCullNone},
    };
    for (const Case& c : cases)
    {
        databuild::MeshSource source;
        std::string error;
        // Stops the test on a failed read, because the lines below take the first preset and its
        // first material without asking whether they exist.
        ASSERT_TRUE(
            Read(std::string("part P\nbox 0 0 0 1 1 1\npreset D\nmaterial P\n") + c.statement, source, error))
            << error;
        const u8 mode = source.presets[0].materials[0].material.m_cullMode;
        ASSERT_LT(mode, devicestates::kCullTableSize) << c.statement;
        EXPECT_EQ(c.deviceMode, devicestates::kCullTable[mode]) << c.statement;
    }
}
