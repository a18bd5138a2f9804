#pragma once
// The post-processing chain on the program's renderer with its shaders (a
// 320 x 180 device at quality 4, see LightPassFixture): the chain's shaders
// loaded and its states and lookup textures made, a scene colour the test
// paints with flat shapes in linear HDR colour, and the chain run over it
// into the back buffer, which is read back as the window would show it.
#include "core/math/Matrix.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/passes/LightPassFixture.h"
#include "renderer/post/PostProcessor.h"
#include "support/image/Goldens.h"
#include "support/image/RgbaImage.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace postchaintest
{
using lightpasstest::kHeight;
using lightpasstest::kWidth;

// Render phase 2: the scene colour, cleared with the given colour.
constexpr u32 kClearedScenePhase = 2;

// A flat shape of the scene: triangles in clip space (x right, y up) and
// one linear colour.
struct Shape
{
    std::vector<float> xy; // x, y pairs, three per triangle
    Vector colour;
};

// Triangles given as x, y pairs in pixels (top-left origin), in clip space.
inline Shape PixelTriangles(std::initializer_list<float> pixelXY, const Vector& colour)
{
    Shape shape{{}, colour};
    bool isX = true;
    for (float p : pixelXY)
    {
        shape.xy.push_back(isX ? p / kWidth * 2.0f - 1.0f : 1.0f - p / kHeight * 2.0f);
        isX = !isX;
    }
    return shape;
}

// An axis-aligned rectangle in pixels.
inline Shape PixelRect(float left, float top, float right, float bottom, const Vector& colour)
{
    return PixelTriangles({left, top, right, top, right, bottom, left, top, right, bottom, left, bottom},
                          colour);
}

// A triangle in pixels.
inline Shape PixelTriangle(float x0, float y0, float x1, float y1, float x2, float y2, const Vector& colour)
{
    return PixelTriangles({x0, y0, x1, y1, x2, y2}, colour);
}

class PostChainFixture : public lightpasstest::LightPassFixture
{
protected:
    void SetUp() override
    {
        LightPassFixture::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Renderer().IsRunning())
            return;
        // The shader fixture has loaded the chain's shaders and made its
        // states and lookup textures as the engine does; the fixture adds
        // the state its shapes draw with.
        OnRenderThread(
            [&]
            {
                const ShaderPair& simple = GetShaderManager().GetBuiltInShader(kShaderSimple);
                if (!simple.IsReady())
                    return;
                VertexDeclarationDesc layout;
                layout.Init();
                layout.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
                layout.stride0 = 12;
                PipelineStateKey key;
                key.vertexShader = simple.vertexObject;
                key.pixelShader = simple.pixelObject;
                key.SetColorWriteMask(15);
                m_shapeState = Renderer().GetDevice().GetPipelineState(key, layout, "PostChainShapes");
                m_shapeDeclaration = Renderer().GetDevice().GetVertexDeclaration(layout);
            });
        ASSERT_NE(m_shapeState, nullptr);
        m_scene->Reset();
        ApplyScene();
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().UnbindAllTextures();
                    if (m_shapeState != nullptr)
                        m_shapeState->Release();
                    m_shapeState = nullptr;
                    if (m_shapeDeclaration != nullptr)
                        m_shapeDeclaration->Release();
                    m_shapeDeclaration = nullptr;
                    Renderer().GetDevice().PurgeUnusedStateObjects();
                });
        }
        LightPassFixture::TearDown();
    }

    // The chain's entries this test needs are loaded and have states.
    bool EntriesReady(std::initializer_list<u32> entries)
    {
        bool ready = true;
        OnRenderThread(
            [&]
            {
                for (u32 entry : entries)
                    ready = ready && GetPostProcessor().IsEntryReady(entry);
            });
        return ready;
    }

    // One frame: the scene colour cleared to `background` and painted with
    // `shapes`, the chain run with `flags`, the back buffer read back (rows
    // from the top, alpha opaque).
    testsupport::RgbaImage RunChain(const Vector& background, const std::vector<Shape>& shapes, u32 flags)
    {
        testsupport::RgbaImage picture(kWidth, kHeight);
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginFrame(nullptr);
                BeforeScene();
                const float clear[4] = {background.x, background.y, background.z, background.w};
                device.BeginRenderPhase(kClearedScenePhase, clear, 0);
                DrawShapes(shapes);
                device.EndRenderPhase(kClearedScenePhase);
                GetPostProcessor().Render(flags);
                glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
                glReadBuffer(GL_COLOR_ATTACHMENT0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
                device.EndFrame();
            });
        for (size_t i = 3; i < picture.pixels.size(); i += 4)
            picture.pixels[i] = 255;
        return picture;
    }

    // Red, green and blue of a pixel summed.
    static int Brightness(const testsupport::RgbaImage& picture, u32 x, u32 y)
    {
        const u8* p = picture.At(x, y);
        return int(p[0]) + int(p[1]) + int(p[2]);
    }

    RenderingPipelineStateBase* m_shapeState = nullptr;
    VertexDeclarationBase* m_shapeDeclaration = nullptr;

    // Render thread, in RunChain's frame before the scene colour is
    // painted: what a test draws elsewhere first.
    virtual void BeforeScene() {}

    // Render thread, inside an open phase or target: the shapes' colours
    // as they are (no blending).
    void DrawShapes(const std::vector<Shape>& shapes)
    {
        RenderingDeviceDirectXPC& device = Renderer().GetDevice();
        device.ApplyPipelineState(m_shapeState);
        device.SetCullMode(0);
        device.SelectDepthStencilState(0, 0);
        for (const Shape& shape : shapes)
        {
            Vector constants[6] = {Vector(1, 0, 0, 0), Vector(0, 1, 0, 0), Vector(0, 0, 1, 0),
                                   Vector(0, 0, 0, 1), Vector(1, 1, 0, 0), shape.colour};
            device.SetVertexShaderConstants(kShaderBlockPerDrawCall, constants, sizeof(constants), nullptr,
                                            Matrix::ONE);
            const u32 vertexCount = static_cast<u32>(shape.xy.size() / 2);
            std::vector<float> vertices;
            std::vector<u16> indices;
            for (u32 i = 0; i < vertexCount; ++i)
            {
                vertices.insert(vertices.end(), {shape.xy[i * 2], shape.xy[i * 2 + 1], 0.0f});
                indices.push_back(static_cast<u16>(i));
            }
            device.SetClientGeometry(m_shapeDeclaration, vertices.data(), indices.data());
            device.DrawIndexed(d3d::kTriangleList, vertexCount, 0, vertexCount / 3);
        }
    }
};
} // namespace postchaintest
