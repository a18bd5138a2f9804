#pragma once
// The program's renderer with a draw recorder on its device, a cube mesh
// made by the creation jobs, and one pipeline state per role that the draw
// operations choose from, each told apart by its flag byte (all with the
// plain built-in shader pair, so every draw is really made).
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "support/RunningRenderer.h"

#include <functional>
#include <vector>

namespace meshdrawtest
{
class MeshDrawTest : public RendererWithShaders
{
protected:
    // The roles of the test's states.
    enum Role : u8
    {
        kPlain = 1,
        kSkinned,
        kRefraction,
        kRefractionSkinned,
        kShadow,
        kShadowSkinned,
        kBlended, // plain, blend mode 1
        kOutline1,
        kSkinnedOutline1 = kOutline1 + 4,
        kWireframe = kSkinnedOutline1 + 4,
        kSkinnedWireframe,
        kRoleEnd,
    };

    void SetUp() override
    {
        if (!StartRenderer("vx-mesh-draw", 320, 180))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        m_mesh = NewMesh(CubeGeometry(), 2);
        const ShaderPair& simple = GetShaderManager().GetBuiltInShader(kShaderSimple);
        ASSERT_TRUE(simple.IsReady()) << m_log.All();
        OnRenderThread(
            [&]
            {
                const VertexDeclarationDesc layout = MeshDeclaration();
                for (u8 role = kPlain; role < kRoleEnd; ++role)
                    m_states[role] = MakeState(layout, simple.vertexObject, simple.pixelObject,
                                               role == kBlended ? 1 : 0, role);
                Renderer().GetDevice().SetDrawObserver(&m_recorder);
            });
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            OnRenderThread([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
            for (MeshTemplateRenderingData* mesh : m_meshes)
                RetireMesh(mesh);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    for (RenderingPipelineStateBase*& state : m_states)
                    {
                        if (state != nullptr)
                            state->Release();
                        state = nullptr;
                    }
                });
        }
        StopRenderer();
    }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // Mesh data retired by the fixture.
    MeshTemplateRenderingData* NewMesh(const MeshGeometry& geometry, u32 boneCount)
    {
        m_meshes.push_back(BuildMesh(geometry, boneCount));
        return m_meshes.back();
    }

    // A material of the cube (the whole of it unless told) with the six
    // states of its roles.
    MeshMaterial& AddMaterial(MeshShaderPreset& preset, u32 flags, u32 firstTriangle = 0, u32 triangles = 12)
    {
        MeshMaterial material = MakeMaterial(flags, firstTriangle * 3, triangles);
        material.m_states[kMeshStatePlain] = m_states[kPlain];
        material.m_states[kMeshStateSkinned] = m_states[kSkinned];
        material.m_states[kMeshStateRefraction] = m_states[kRefraction];
        material.m_states[kMeshStateRefractionSkinned] = m_states[kRefractionSkinned];
        material.m_states[kMeshStateShadow] = m_states[kShadow];
        material.m_states[kMeshStateShadowSkinned] = m_states[kShadowSkinned];
        preset.m_materials.Add(material);
        return preset.m_materials[preset.m_materials.Size() - 1];
    }

    // The role of a recorded draw's state (0 for none or a state of others).
    static u8 RoleOf(const screentest::RecordedDraw& draw)
    {
        return draw.State.PipelineState != nullptr ? draw.State.PipelineState->GetKey().stateFlag : 0;
    }

    // The roles of the draws recorded, in order.
    std::vector<u8> DrawnRoles() const
    {
        std::vector<u8> roles;
        for (const screentest::RecordedDraw& draw : m_recorder.Draws)
            roles.push_back(RoleOf(draw));
        return roles;
    }

    // The last upload to (stage, class) before draw `index`, or null.
    const screentest::RecordedConstants* ConstantsBefore(size_t index, bool pixelStage, u32 blockClass) const
    {
        const screentest::RecordedConstants* found = nullptr;
        size_t draws = 0;
        size_t constants = 0;
        for (screentest::RecordingDrawObserver::Event event : m_recorder.Events)
        {
            if (event == screentest::RecordingDrawObserver::Event::Draw)
            {
                if (draws++ == index)
                    return found;
            }
            else if (event == screentest::RecordingDrawObserver::Event::Constants)
            {
                const screentest::RecordedConstants& upload = m_recorder.Constants[constants++];
                if (upload.PixelStage == pixelStage && upload.BlockClass == blockClass)
                    found = &upload;
            }
        }
        return nullptr;
    }

    // The 4-float vector `vector` of a recorded block.
    static Vector VectorOf(const screentest::RecordedConstants& block, u32 vector)
    {
        Vector value(0.0f, 0.0f, 0.0f, 0.0f);
        if ((vector + 1) * 16 <= block.Bytes.size())
            std::memcpy(static_cast<void*>(&value), block.Bytes.data() + vector * 16, sizeof(value));
        return value;
    }
    static Matrix MatrixOf(const screentest::RecordedConstants& block)
    {
        Matrix value = Matrix::ZERO;
        if (block.Bytes.size() >= sizeof(Matrix))
            std::memcpy(static_cast<void*>(&value), block.Bytes.data(), sizeof(value));
        return value;
    }

    RenderingPipelineStateBase* m_states[kRoleEnd] = {};
    MeshTemplateRenderingData* m_mesh = nullptr;
    std::vector<MeshTemplateRenderingData*> m_meshes;
    screentest::RecordingDrawObserver m_recorder;
};

inline bool NearlyEqual(const Matrix& a, const Matrix& b, float tolerance = 1.0e-4f)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (std::fabs(a[row][column] - b[row][column]) > tolerance)
                return false;
    return true;
}
} // namespace meshdrawtest
