/*
 * Runs the field of vision's commands on the render thread, building a mask and laying it over the
 * picture. Each eye command draws a fan of triangles and the remover boxes into the mask as seen;
 * the first draw of a frame opens and clears it. Compose then draws the dark quads of the hidden
 * areas on top, closes the mask phase and draws one full-screen quad that reads the mask. The
 * m_maskOpen flag ties these commands together, and the pipeline states and the area mesh persist
 * between frames.
 */
#include "game/movement/DravonFieldOfVisionRenderSide.h"

#include "core/math/Matrix.h"
#include "game/movement/DravonFieldOfVision.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/screen/ScreenQuadPipelineState.h"
#include "renderer/screen/ScreenQuadVertex.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// The device's field-of-vision phase: the reduced-size target, closed back
// onto the scene colour target with the target on stage 0.
constexpr u32 kVisionMaskPhase = 26;
constexpr u32 kVisionBlendOpaque = 0;
constexpr u32 kVisionBlendAlpha = 1;
// One bit for each of red, green, blue and alpha.
constexpr u32 kVisionAllColourWrites = 15;
// Drawn over whatever is there, touching no depth; no culling.
constexpr u32 kVisionDepthAlways = 0;
constexpr u32 kVisionDepthNoWrites = 0;
constexpr u32 kVisionCullNone = 0;
// The fan's vertices are indexed by 16 bits.
constexpr u32 kVisionMaxFanSegments = (65535u - 1u) / 2u;

// "SimpleVertexPerDrawCall": its matrix is the camera's view-projection
// times the draw's object matrix.
struct VisionSimpleConstants
{
    Matrix ModelViewProjection;
    Vector MappingTransform;
    Vector Color;
};
// 64 bytes of matrix and two vectors of 16. The block is uploaded as raw bytes, so members can't
// be moved or added without changing the shader's block too.
static_assert(sizeof(VisionSimpleConstants) == 96);
constexpr u32 kVisionCameraAutoConstants[] = {1, 0, 0};

// "BlurCompositionPixelPerDrawCall": the window-to-mask mapping, then the
// saturation (unused by the plain variant).
struct VisionCompositionPixelConstants
{
    Vector ScreenPosToUV;
    Vector Saturation;
};
static_assert(sizeof(VisionCompositionPixelConstants) == 32);

// Seen, in the mask.
const Vector kVisionSeenColour(0.0f, 0.0f, 0.0f, 0.0f);

// One position as the vertex format below reads it. The fan's vertices are a plain list of floats,
// three per vertex, drawn with this same format, so the layout and the 12-byte size must hold for
// both.
struct VisionPoint
{
    float x;
    float y;
    float z;
};
static_assert(sizeof(VisionPoint) == 12);

// The 12 triangles of a box's 8 corners (corner i: bit 0 x, bit 1 y, bit 2
// z of the maximum).
constexpr u16 kVisionBoxIndices[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                       2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};

VertexDeclarationDesc VisionPositionFormat()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.stride0 = sizeof(VisionPoint);
    return description;
}

// Answers null when either half of the shader is missing. Callers store that null and ask again
// later, so a state that could not be made is retried and not treated as final.
RenderingPipelineStateBase* MakeVisionSimpleState(RenderingDeviceDirectXPC& device, u32 blendMode)
{
    const ShaderPair& simple = GetShaderManager().GetBuiltInShader(kShaderSimple);
    if (simple.vertexObject == nullptr || simple.pixelObject == nullptr)
        return nullptr;
    PipelineStateKey key;
    key.vertexShader = simple.vertexObject;
    key.pixelShader = simple.pixelObject;
    key.blendMode = blendMode;
    key.stateFlag = blendMode == kVisionBlendAlpha ? 1 : 0;
    key.SetColorWriteMask(kVisionAllColourWrites);
    return device.GetPipelineState(key, VisionPositionFormat(), "Simple");
}

// Leaves the matrix at zero and hands the camera constants and `object` to the device along with
// the block. Vertices already in world space pass Matrix::ONE; a remover box passes its placement.
void VisionUploadSimple(RenderingDeviceDirectXPC& device, const Vector& colour, const Matrix& object)
{
    VisionSimpleConstants constants{};
    constants.Color = colour;
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants),
                                    kVisionCameraAutoConstants, object);
}
} // namespace

// Takes the address every command starts with, which leaves the reader at the sub-command's own
// data for Execute.
void DravonFieldOfVisionDispatch(u32 subCommand, RenderTaskReader& reader)
{
    DravonFieldOfVision* vision = reader.ReadPointer<DravonFieldOfVision>();
    if (vision == nullptr)
        return;
    vision->_GetRenderSide().Execute(subCommand, reader);
}

DravonFieldOfVisionRenderSide::~DravonFieldOfVisionRenderSide()
{
    // The program's releases ran before the device closed; what is left
    // belongs to a device that is gone and is only forgotten.
    m_positionFormat = nullptr;
    m_fanState = nullptr;
    m_compositionFormat = nullptr;
    m_compositionState = nullptr;
    m_areaStates[0] = m_areaStates[1] = nullptr;
    m_areaBuffer = nullptr;
}

// Each case must read the same types in the same order as the matching writer on the game thread
// put them, since the data carries no description of itself.
void DravonFieldOfVisionRenderSide::Execute(u32 subCommand, RenderTaskReader& reader)
{
    switch (subCommand)
    {
    case kVisionCommandInitResources:
        CreateResources();
        break;
    case kVisionCommandReleaseResources:
        ReleaseResources();
        break;
    case kVisionCommandSetEnabled:
        m_enabled = reader.Read<u8>();
        break;
    case kVisionCommandReleaseAreaMesh:
        ReleaseAreaMesh();
        break;
    // Nothing to do: the mask is opened by the first command that draws into it, not by the start
    // of the frame.
    case kVisionCommandBeginFrame:
        break;
    case kVisionCommandCompose:
    {
        const Vector blur = reader.Read<Vector>();
        const Vector dark = reader.Read<Vector>();
        Compose(blur, dark);
        break;
    }
    case kVisionCommandDrawEye:
        DrawEye(reader);
        break;
    case kVisionCommandSetHiddenAreas:
    {
        const u32 count = reader.Read<u32>();
        // Ours from here on, whatever else happens.
        std::unique_ptr<DravonHiddenAreaQuad[]> quads(reader.ReadPointer<DravonHiddenAreaQuad>());
        // A null array counts as no quads and so releases the mesh. SetHiddenAreas copies the
        // corners into its own vertices, so the array can be freed at the end of this block.
        SetHiddenAreas(quads != nullptr ? count : 0, quads.get());
        break;
    }
    case kVisionCommandClearRemovers:
        m_removers.clear();
        break;
    case kVisionCommandAddRemover:
    {
        DravonRemoverBox remover;
        reader.Read(&remover.Box, sizeof(remover.Box));
        reader.Read(&remover.Placement, sizeof(remover.Placement));
        // A command cut short would leave the box or matrix partly unread, so it adds no box.
        if (!reader.IsOverrun())
            m_removers.push_back(remover);
        break;
    }
    default:
        break;
    }
}

// Makes only what is still null, so it can run repeatedly: OpenMask calls it again when a state is
// missing. Without a device it changes nothing.
void DravonFieldOfVisionRenderSide::CreateResources()
{
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    if (!device.HasDevice())
        return;
    if (m_positionFormat == nullptr)
        m_positionFormat = device.GetVertexDeclaration(VisionPositionFormat());
    if (m_fanState == nullptr)
        m_fanState = MakeVisionSimpleState(device, kVisionBlendOpaque);
    if (m_compositionFormat == nullptr)
        m_compositionFormat = device.GetVertexDeclaration(ScreenQuadDeclarationDescription());
    // Alpha blending lets the composition lie over the picture instead of replacing it.
    if (m_compositionState == nullptr)
        m_compositionState = MakeScreenQuadPipelineState(device, kShaderBlurComposition, kVisionBlendAlpha,
                                                         true, "BlurComposition");
}

// Leaves the hidden-area mesh, its two states and the remover boxes alone; the mesh and states go
// through ReleaseAreaMesh. Clearing the flag makes the next OpenMask begin a fresh phase.
void DravonFieldOfVisionRenderSide::ReleaseResources()
{
    ReleaseStateObject(m_fanState);
    ReleaseStateObject(m_compositionState);
    ReleaseStateObject(m_positionFormat);
    ReleaseStateObject(m_compositionFormat);
    m_maskOpen = false;
}

void DravonFieldOfVisionRenderSide::ReleaseAreaMesh()
{
    ReleaseDeviceBuffer(m_areaBuffer);
    ReleaseStateObject(m_areaStates[0]);
    ReleaseStateObject(m_areaStates[1]);
    m_areaQuadCount = 0;
}

// With quads to show, only the old buffer is dropped and the two states are kept for the new mesh;
// a count of 0 releases all of them. The quad count is set to 0 first and raised again only once
// the new buffer exists, so after an early return Compose draws no areas.
void DravonFieldOfVisionRenderSide::SetHiddenAreas(u32 count, const DravonHiddenAreaQuad* quads)
{
    if (count == 0)
    {
        ReleaseAreaMesh();
        return;
    }
    ReleaseDeviceBuffer(m_areaBuffer);
    m_areaQuadCount = 0;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    if (!device.HasDevice())
        return;
    std::vector<VisionPoint> vertices;
    // Six vertices per quad, as the mesh is drawn without indices: 10 quads make 60 vertices, or
    // 720 bytes.
    vertices.reserve(size_t(count) * 6);
    const float y = kFanDepth;
    for (u32 q = 0; q < count; ++q)
    {
        const float* c = quads[q].Corners;
        const VisionPoint corners[4] = {{c[0], y, c[1]}, {c[2], y, c[3]}, {c[4], y, c[5]}, {c[6], y, c[7]}};
        // Corners 0, 1, 2 and 0, 2, 3 share the diagonal from 0 to 2. For (0,0), (4,0), (4,3),
        // (0,3) the triangles lie on either side of the line from (0,0) to (4,3).
        for (const u32 corner : {0u, 1u, 2u, 0u, 2u, 3u})
            vertices.push_back(corners[corner]);
    }
    m_areaBuffer = renderer.CreateVertexBuffer(static_cast<u32>(vertices.size() * sizeof(VisionPoint)), 0, 0,
                                               vertices.data());
    if (m_areaBuffer == nullptr)
        return;
    m_areaQuadCount = count;
    // Both blend variants are made here because the dark colour's alpha, which decides between
    // them, only arrives with the compose command.
    if (m_areaStates[0] == nullptr)
        m_areaStates[0] = MakeVisionSimpleState(device, kVisionBlendOpaque);
    if (m_areaStates[1] == nullptr)
        m_areaStates[1] = MakeVisionSimpleState(device, kVisionBlendAlpha);
}

// Answers whether the mask can be drawn into, opening it on the first call of a frame. Later calls
// must return before the clear, which would wipe out the fans of the eyes already drawn.
bool DravonFieldOfVisionRenderSide::OpenMask()
{
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (!device.HasDevice())
        return false;
    if (m_fanState == nullptr || m_compositionState == nullptr)
        CreateResources();
    // The composition state is required even for drawing an eye: a mask that could not be laid
    // over the picture is not started. Checked on each call, also while the mask is open.
    if (m_fanState == nullptr || m_compositionState == nullptr || m_positionFormat == nullptr ||
        device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetReduced0) == nullptr)
        return false;
    if (m_maskOpen)
        return true;
    device.BeginRenderPhase(kVisionMaskPhase, nullptr, 0);
    // The mask starts at 1 everywhere, meaning not seen, and the fans and remover boxes write 0
    // into it.
    device.ClearFrame(1.0f, 1.0f, 1.0f, 1.0f);
    device.SelectDepthStencilState(kVisionDepthAlways, kVisionDepthNoWrites);
    device.SetCullMode(kVisionCullNone);
    m_maskOpen = true;
    return true;
}

// Turns one eye's boundary into a triangle fan: vertex 0 is the eye, and each segment adds its two
// ends and one triangle. A boundary split over several commands gives several fans into the same
// open mask.
void DravonFieldOfVisionRenderSide::DrawEye(RenderTaskReader& reader)
{
    const Vector eye = reader.Read<Vector>();
    const u32 count = reader.Read<u32>();
    // A count past the bytes there keeps only the whole segments there.
    const u32 available = reader.GetRemaining() / sizeof(DravonVisionSegment);
    // The upper limit keeps the indices within 16 bits: 32767 segments need 65535 vertices, the
    // last with index 65534.
    const u32 segments = std::min(std::min(count, available), kVisionMaxFanSegments);
    m_fanVertices.clear();
    m_fanIndices.clear();
    m_fanVertices.reserve(size_t(segments) * 6 + 3);
    m_fanIndices.reserve(size_t(segments) * 3);
    m_fanVertices.insert(m_fanVertices.end(), {eye.x, kFanDepth, eye.z});
    for (u32 i = 0; i < segments; ++i)
    {
        DravonVisionSegment s;
        reader.Read(&s, sizeof(s));
        float dx = s.x1 - s.x0;
        float dz = s.z1 - s.z0;
        const float length = std::sqrt(dx * dx + dz * dz);
        // Both ends are pushed outwards along the segment by kFanPush, so neighbouring triangles
        // overlap instead of leaving a thin gap. From (0,0) to (3,4) the length is 5, so each end
        // moves by 0.6 of kFanPush in x and 0.8 in z. A segment of length 0 is not pushed, which
        // avoids dividing by zero.
        if (length > 0.0f)
        {
            dx *= kFanPush / length;
            dz *= kFanPush / length;
        }
        m_fanVertices.insert(m_fanVertices.end(),
                             {s.x0 - dx, kFanDepth, s.z0 - dz, s.x1 + dx, kFanDepth, s.z1 + dz});
        // Segment 0 uses the vertices 0, 1, 2 and segment 1 uses 0, 3, 4, in the order the ends
        // were added above.
        m_fanIndices.insert(m_fanIndices.end(),
                            {0, static_cast<u16>(2 * i + 1), static_cast<u16>(2 * i + 2)});
    }
    if (m_enabled == 0 || !OpenMask())
        return;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    device.ApplyPipelineState(m_fanState);
    if (segments > 0)
    {
        VisionUploadSimple(device, kVisionSeenColour, Matrix::ONE);
        device.SetClientGeometry(m_positionFormat, m_fanVertices.data(), m_fanIndices.data());
        // Three segments are drawn as 7 vertices and 3 triangles.
        device.DrawIndexed(d3d::kTriangleList, 2 * segments + 1, 0, segments);
    }
    // Runs for an eye without segments too. Repeating it after every eye changes nothing, as the
    // boxes write the same opaque value each time.
    DrawRemoverBoxes();
}

// Expects the mask to be open and the fan's pipeline state to be applied, as DrawEye leaves them;
// it sets only the constants and the geometry.
void DravonFieldOfVisionRenderSide::DrawRemoverBoxes()
{
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    for (const DravonRemoverBox& remover : m_removers)
    {
        const Vector& lo = remover.Box.min;
        const Vector& hi = remover.Box.max;
        VisionPoint corners[8];
        // The corner numbering must match kVisionBoxIndices: corner 5 is binary 101, so it takes
        // the maximum x, the minimum y and the maximum z.
        for (u32 i = 0; i < 8; ++i)
            corners[i] = {(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z};
        VisionUploadSimple(device, kVisionSeenColour, remover.Placement);
        device.SetClientGeometry(m_positionFormat, corners, kVisionBoxIndices);
        device.DrawIndexed(d3d::kTriangleList, 8, 0, 12);
    }
}

// Opens the mask itself when no eye did, so a frame without dwellers is composed with everything
// unseen.
void DravonFieldOfVisionRenderSide::Compose(const Vector& blur, const Vector& dark)
{
    if (m_enabled == 0 || !OpenMask())
    {
        m_maskOpen = false;
        return;
    }
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    // A dark colour with alpha below 1 is blended over what the mask holds; otherwise it replaces
    // it. The quads come after the fans, so an area no one has entered is darkened even where a
    // fan reaches into it.
    const bool blended = dark.w < 1.0f;
    RenderingPipelineStateBase* areaState = m_areaStates[blended ? 1 : 0];
    if (m_areaBuffer != nullptr && m_areaQuadCount > 0 && areaState != nullptr)
    {
        device.ApplyPipelineState(areaState);
        VisionUploadSimple(device, dark, Matrix::ONE);
        device.SetMeshGeometry(m_positionFormat, m_areaBuffer, nullptr, nullptr);
        // Two triangles for each quad, matching the six vertices SetHiddenAreas wrote.
        device.DrawPrimitives(d3d::kTriangleList, 0, 2 * m_areaQuadCount);
    }
    // The phase has to end before the quad below is drawn, since that quad reads the mask as a
    // texture. With the flag cleared, the next frame's first draw clears the mask again.
    device.EndRenderPhase(kVisionMaskPhase);
    m_maskOpen = false;

    // The mask over the picture: clip space, the mask read at the window
    // position over the scene target's size.
    const RenderingDeviceBase::FrameConfiguration& frame = device.GetFrameConfiguration();
    // A size of 0 is taken as 1, so the reciprocals below stay finite.
    const float width = frame.renderWidth > 0 ? static_cast<float>(frame.renderWidth) : 1.0f;
    const float height = frame.renderHeight > 0 ? static_cast<float>(frame.renderHeight) : 1.0f;
    ScreenQuadVertex quad[4];
    const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (u32 i = 0; i < 4; ++i)
    {
        const float colour[4] = {blur.x, blur.y, blur.z, blur.w};
        // The blur colour travels in the vertices, the same for all four corners, and not in the
        // pixel constants.
        std::memcpy(quad[i].colour, colour, sizeof(colour));
        quad[i].position[0] = corners[i][0];
        quad[i].position[1] = corners[i][1];
        quad[i].position[2] = 0.0f;
    }
    // The corners are already given in clip space from -1 to 1, so the vertex shader gets the
    // identity matrix.
    Matrix clipSpace = Matrix::ONE;
    VisionCompositionPixelConstants pixel{};
    // Scales a window position to the 0 to 1 range of the mask: at a width of 1280, x 640 reads
    // the mask at 0.5. This works whatever the mask's own size is.
    pixel.ScreenPosToUV = Vector(1.0f / width, 1.0f / height, 0.0f, 0.0f);
    pixel.Saturation = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    device.SelectDepthStencilState(kVisionDepthAlways, kVisionDepthNoWrites);
    device.SetCullMode(kVisionCullNone);
    device.ApplyPipelineState(m_compositionState);
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &clipSpace, sizeof(clipSpace), nullptr,
                                    Matrix::ONE);
    device.SetPixelShaderConstants(kShaderBlockPerDrawCall, &pixel, sizeof(pixel), nullptr, Matrix::ONE);
    device.SetClientQuadGeometry(m_compositionFormat, quad);
    device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
}
