// The mesh element's draws on the real renderer with a draw recorder on its
// device: the element draws through the mesh's own draw submission with the
// context's link, into the scene pass and the shadow map, with mirrored
// culling for a mirrored placement; without a link it draws nothing.
#include "effects/sfx/elements/SFXMeshElement.h"
#include "renderer/meshes/MeshDrawFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace sfxmeshelementdraw
{
using SFXMeshElementDraw = meshdrawtest::MeshDrawTest;
} // namespace sfxmeshelementdraw

using namespace sfxmeshelementdraw;

TEST_F(SFXMeshElementDraw, DrawsThroughTheMeshesOwnDrawsWithTheContextsLink)
{
    MeshShaderPreset& preset = meshdrawtest::AddPreset(*m_mesh, "Default");
    MeshMaterial& material = AddMaterial(preset, kMeshMaterialCategoryGBuffer);
    material.m_cullMode = 1;
    preset.m_outlineMask = 0x2;

    SFXMeshElementDefinition element;
    element.Validate(true);
    std::unique_ptr<SFXMeshElementContext> context(
        static_cast<SFXMeshElementContext*>(element.CreateContext()));
    Matrix mirrored = Matrix::ONE;
    mirrored[0].x = -1.0f;
    SFXDrawArguments arguments;
    arguments.passBits = kMeshDrawGBuffer;
    const Vector white(1.0f, 1.0f, 1.0f, 1.0f);

    u32 unlinkedMask = 1;
    u32 linkedMask = 0;
    OnRenderThread(
        [&]
        {
            element.Draw(Matrix::ONE, white, *context, arguments);
            element.DrawShadow(Matrix::ONE, *context);
            unlinkedMask = element.GetOutlineMask(*context);
        });
    EXPECT_TRUE(m_recorder.Draws.empty()) << "no link: nothing drawn";
    EXPECT_EQ(0u, unlinkedMask);

    OnRenderThread(
        [&]
        {
            context->_Link(m_mesh);
            element.Draw(Matrix::ONE, white, *context, arguments);
            element.Draw(mirrored, white, *context, arguments);
            element.DrawShadow(Matrix::ONE, *context);
            linkedMask = element.GetOutlineMask(*context);
        });
    EXPECT_EQ(DrawnRoles(), (std::vector<u8>{kPlain, kPlain, kShadow}));
    ASSERT_EQ(3u, m_recorder.Draws.size());
    EXPECT_NE(m_recorder.Draws[0].State.CullMode, m_recorder.Draws[1].State.CullMode)
        << "a mirrored placement swaps the winding";
    EXPECT_EQ(0x2u, linkedMask) << "the shader preset's outline channels";

    m_recorder.Clear();
    arguments.passBits = kMeshDrawForward;
    OnRenderThread([&] { element.Draw(Matrix::ONE, white, *context, arguments); });
    EXPECT_TRUE(m_recorder.Draws.empty()) << "a G-buffer material stays out of the forward pass";
    OnRenderThread([&] { context.reset(); });
}
