// Editor drawing of a mesh template: the preset choice by name, the flags
// that reach the draw tasks, and nothing without current mesh data.
#include "MeshTemplateTestKit.h"

namespace meshtemplatetest
{
namespace
{
Matrix Placed()
{
    Matrix world;
    world.LoadTranslation(3.0f, 0.0f, -2.0f);
    return world;
}

TEST(MeshTemplateDebugDraw, WithoutMeshDataNothingIsDrawn)
{
    InstalledMeshDrawQueue installed;
    MeshTemplate mesh;
    EXPECT_FALSE(mesh.DrawDebug(Placed(), HDRColor(255, 0, 0, 255, 1.0f), 0, "Default", nullptr));
    EXPECT_FALSE(mesh.DrawDebugSimple(Placed(), 0));
    EXPECT_TRUE(installed.Queue.Draws.empty());
}

TEST(MeshTemplateDebugDraw, PicksPresetsByNameAndPassesTheFlag)
{
    struct Case
    {
        const char* shader;
        const char* skinning;
        u32 flags;
        i32 shaderPreset;
        i32 skinningPreset;
        u8 flag;
    };
    const Case cases[] = {
        {"Blue", nullptr, 0, 1, -1, 0},
        {"bLUE", "Skin", 0x4, 1, 0, 1},
        {"Green", "Bones", 0x2, 0, -1, 0}, // no such presets: 0 and -1
        {nullptr, "Skin", 0x5, 0, 0, 1},
    };
    InstalledMeshDrawQueue installed;
    MeshTemplate mesh;
    mesh.SetMeshData(0, MakeMeshData());
    ASSERT_TRUE(mesh.SetPropertyFromString("Static bounding box", "-1 0 -1 1 1 2 1 1"));
    for (const Case& c : cases)
    {
        installed.Queue.Draws.clear();
        EXPECT_TRUE(mesh.DrawDebug(Placed(), HDRColor(255, 255, 255, 255, 1.0f), c.flags, c.shader,
                                   const_cast<char*>(c.skinning)));
        ASSERT_EQ(installed.Queue.Draws.size(), 1u);
        const RecordingMeshDrawQueue::Draw& draw = installed.Queue.Draws[0];
        EXPECT_FALSE(draw.Wireframe);
        EXPECT_EQ(draw.Mesh, mesh.GetCurrentMeshData());
        EXPECT_EQ(draw.World, Placed());
        EXPECT_EQ(draw.Second, Matrix::ONE);
        EXPECT_EQ(draw.Bounds.max, Vector(1.0f, 2.0f, 1.0f, 1.0f));
        EXPECT_EQ(draw.Colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(draw.ShaderPreset, c.shaderPreset) << (c.shader ? c.shader : "null");
        EXPECT_EQ(draw.SkinningPreset, c.skinningPreset) << (c.skinning ? c.skinning : "null");
        EXPECT_EQ(draw.Flag, c.flag) << c.flags;
    }
}

TEST(MeshTemplateDebugDraw, TheWireframeIsWhiteWithFlagTwoElseTheWireframeColour)
{
    InstalledMeshDrawQueue installed;
    MeshTemplate mesh;
    mesh.SetMeshData(0, MakeMeshData());
    mesh.SetWireframeColor(HDRColor(0, 0, 255, 255, 1.0f));
    EXPECT_TRUE(mesh.DrawDebugSimple(Placed(), 0x2));
    EXPECT_TRUE(mesh.DrawDebugSimple(Placed(), 0x1));
    ASSERT_EQ(installed.Queue.Draws.size(), 2u);
    EXPECT_TRUE(installed.Queue.Draws[0].Wireframe);
    EXPECT_EQ(installed.Queue.Draws[0].Mesh, mesh.GetCurrentMeshData());
    EXPECT_EQ(installed.Queue.Draws[0].World, Placed());
    EXPECT_EQ(installed.Queue.Draws[0].Colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    Vector blue;
    HDRColor(0, 0, 255, 255, 1.0f).ToLinearVector(blue);
    EXPECT_EQ(installed.Queue.Draws[1].Colour, blue);
}
} // namespace
} // namespace meshtemplatetest
