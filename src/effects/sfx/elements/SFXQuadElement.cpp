// The textured quad element: its properties, what Validate resolves (the
// texture, the shader variants, the pipeline states) and its context's
// frames. Drawing is in SFXQuadElementDraw.cpp.
#include "effects/sfx/elements/SFXQuadElement.h"

#include "core/log/GameConsole.h"
#include "reflection/SerializationMode.h"
#include "reflection/records/EnvelopeRecords.h"
#include "rendercore/device/BufferCreationJobs.h"
#include "rendercore/device/RenderJobs.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/ShaderManager.h"
#include "renderer/passes/PipelineStateSets.h"
#include "renderer/shaders/ResourceShader.h"
#include "resources/ResourceManager.h"
#include "resources/texture/ResourceTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

static const RTTIRegistration<SFXQuadElementDefinition> s_quadElementRegistration;

namespace sfxquadelement
{
// The array is handed to the property without a length, so the closing nullptr marks its end. The
// same goes for the two lists below.
const char* const kBlendingModeNames[] = {"None",      "Alpha",    "Add",      "Add+Alpha",
                                          "Inv alpha", "Subtract", "Modulate", "Modulate inv",
                                          "Min",       "Max",      nullptr};
const char* const kAlphaTestModeNames[] = {"None", "Greater", "Less", nullptr};
const char* const kRefractionLevelNames[] = {"Ultra low", "Low", "Medium", "High", "Very high", nullptr};

// Editor hint: a file chosen from a mount.
constexpr u32 kPropertyFileChooserHint = 0x800;
constexpr const char* kTextureChooserMount = "Textures";
// The four option words used here take 49 characters with their trailing spaces, so they fit
// together with the terminator.
constexpr u32 kShaderOptionsCapacity = 256;
// The pipeline state's flag and colour writes: all set.
constexpr u8 kQuadStateByte = 1;

// The buffer must already hold a terminated string, since the write position comes from strlen. A
// word that does not fit is cut and still terminated: \"SOFTNESS \" into an empty buffer of 8
// leaves \"SOFTNES\". With room for the terminator alone, nothing is written.
void Append(char* out, u32 capacity, const char* word)
{
    const size_t used = std::strlen(out);
    if (used + 1 < capacity)
        std::snprintf(out + used, capacity - used, "%s", word);
}

// Takes the pointer by reference so the caller's own variable ends up null; a second call on it
// then does nothing.
void ReleaseResource(Resource*& resource)
{
    if (resource != nullptr)
        resource->Release();
    resource = nullptr;
}

// The resource must be a ResourceShader, as the cast does not check. Null passes through, so
// MakeQuadState can deal with a missing shader in one place.
ShaderObject* VertexObjectOf(Resource* shader)
{
    return shader != nullptr ? static_cast<ResourceShader*>(shader)->GetVertexShaderObject() : nullptr;
}

ShaderObject* PixelObjectOf(Resource* shader)
{
    return shader != nullptr ? static_cast<ResourceShader*>(shader)->GetPixelShaderObject() : nullptr;
}

// A pipeline state of the quad's vertex layout made on the render thread;
// null without a device or either shader object.
RenderingPipelineStateBase* MakeQuadState(ShaderObject* vertex, ShaderObject* pixel, u32 blendMode)
{
    if (vertex == nullptr || pixel == nullptr)
        return nullptr;
    PipelineStateKey key;
    key.vertexShader = vertex;
    key.pixelShader = pixel;
    key.blendMode = blendMode;
    key.stateFlag = kQuadStateByte;
    key.writeRed = key.writeGreen = key.writeBlue = key.writeAlpha = kQuadStateByte;
    const VertexDeclarationDesc declaration =
        PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPositionTexture);
    VornexRendererPipelineStateCreationJob job(SFXQuadElementDefinition::kShaderFamily, &key, &declaration);
    // The job, its key and the declaration are locals and the result is read on the next line, so
    // the post has to wait until the job has run.
    job.Post(true);
    return job.GetPipelineState();
}
} // namespace sfxquadelement
using namespace sfxquadelement;

void SFXQuadElementDefinition::RegisterRTTI(RTTIClassBuilder<SFXQuadElementDefinition>& builder)
{
    using T = SFXQuadElementDefinition;
    builder.Add("Texture file name", &T::m_textureFileName, kPropertyFileChooserHint, nullptr,
                kTextureChooserMount);
    builder.AddSG<u32>("Texture frames X", &T::GetFramesXValue, &T::SetFramesXValue);
    builder.AddSG<u32>("Texture frames Y", &T::GetFramesYValue, &T::SetFramesYValue);
    builder.Add("Random frame timeout", &T::m_randomFrameTimeout);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Frame animation curve", 0, nullptr),
                      &T::m_frameCurve);
    builder.Add("Blending mode", &T::m_blendingMode, kPropertyEnumerated, nullptr, kBlendingModeNames);
    builder.Add("Alpha test mode", &T::m_alphaTestMode, kPropertyEnumerated, nullptr, kAlphaTestModeNames);
    builder.Add("Alpha reference value", &T::m_alphaReferenceValue);
    builder.Add("Refraction power", &T::m_refractionPower);
    builder.Add("Refraction granularity", &T::m_refractionGranularity);
    builder.Add("Refraction level", &T::m_refractionLevel, kPropertyEnumerated, nullptr,
                kRefractionLevelNames);
    builder.Add("UV center", &T::m_uvCenter);
    builder.Add("Softness", &T::m_softness);
    builder.Add("2-sided", &T::m_twoSided);
    builder.Add("Depth read", &T::m_depthRead);
    builder.AddGroup("Lens flare", 2);
    builder.Add("Render as lens flare", &T::m_renderAsLensFlare);
    builder.Add("Flare distance", &T::m_flareDistance);
}

SFXQuadElementDefinition::SFXQuadElementDefinition() : m_textureFileName("SFX/glow.dds")
{
    // The curve's value is the frame position itself: not combined.
    SetUpEnvelope(m_frameCurve, Vector(0.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantNone);
}

SFXQuadElementDefinition::~SFXQuadElementDefinition()
{
    // The members are raw pointers holding references, so nothing would give them back without
    // this call.
    ReleaseResources(false);
}

void SFXQuadElementDefinition::SetFramesX(u32 frames)
{
    m_framesX = frames;
    // The frame count and the UV scale are derived from both grid sides, so a change to either one
    // recomputes them at once.
    RecomputeFrames();
}

void SFXQuadElementDefinition::SetFramesY(u32 frames)
{
    m_framesY = frames;
    RecomputeFrames();
}

void SFXQuadElementDefinition::RecomputeFrames()
{
    // Grids from data may be of any size: the count must not wrap.
    const u64 frames = static_cast<u64>(m_framesX) * m_framesY;
    // A 4 by 2 grid gives 8 frames. 65536 by 65536 is 2^32, which would wrap to 0 in 32 bits and
    // is capped at 0xFFFFFFFF instead. An empty grid counts as one frame, so the count is never 0.
    m_frameCount = frames == 0 ? 1u : static_cast<u32>(std::min<u64>(frames, 0xFFFFFFFFu));
    // A grid side of 0 draws the whole texture rather than dividing by 0.
    const float x = 1.0f / static_cast<float>(std::max(m_framesX, 1u));
    const float y = 1.0f / static_cast<float>(std::max(m_framesY, 1u));
    // One frame's share of the texture, stored twice: a 4 by 2 grid gives (0.25, 0.5, 0.25, 0.5).
    m_uvScale = Vector(x, y, x, y);
}

void SFXQuadElementDefinition::BuildShaderOptions(char* out, u32 capacity) const
{
    if (out == nullptr || capacity == 0)
        return;
    // Started as an empty string because Append looks for the terminator. Each word ends in a
    // space, which lets LoadShaders add one more word to the finished string.
    out[0] = '\0';
    if (m_softness)
        Append(out, capacity, "SOFTNESS ");
    if (m_frameCount > 1)
        Append(out, capacity, "TEXTURE_ANIMATION ");
    if (m_alphaTestMode != kSFXQuadAlphaTestNone)
        Append(out, capacity, "ALPHA_TEST ");
}

void SFXQuadElementDefinition::Validate(bool blocking)
{
    SFXElementDefinition::Validate(blocking);
    AddAnimatedEnvelope(m_frameCurve, kSFXSlotKindFirst);
    // The loaders below overwrite the resource pointers, so the references from an earlier
    // validation have to be given back first. The order after that matters too: the pipeline
    // states are built from the shaders that LoadShaders fetches.
    ReleaseResources(false);
    m_alphaTest = SFXQuadAlphaTestFor(m_alphaTestMode, m_alphaReferenceValue);
    LoadTexture(blocking);
    LoadShaders(blocking);
    MakePipelineStates();
}

void SFXQuadElementDefinition::LoadTexture(bool blocking)
{
    if (m_textureFileName.IsEmpty())
        return;
    // The texture pool maps the authored name to the built texture file (its
    // extension is replaced), so "SFX/glow.dds" finds the shipped glow.
    m_texture = ResourceManager::Get().GetResource(kResourceTexture, m_textureFileName.GetText(), 0, true, 0);
    if (m_texture == nullptr)
        return;
    m_texture->Load(!blocking);
    // A load that did not block may still be under way here. The render texture then stays null,
    // and nothing in this function waits for it, so it takes another validation to pick it up.
    m_renderTexture = m_texture->GetLoadState() == kResourceLoaded
                          ? static_cast<ResourceTexture*>(m_texture)->GetRenderTexture()
                          : nullptr;
    // The quad's own reference: the render side keeps the texture until the
    // quad posts its deletion, whatever the pool does with the resource.
    if (m_renderTexture != nullptr)
        RenderJobs::PostTextureAddRef(m_renderTexture, true);
}

void SFXQuadElementDefinition::LoadShaders(bool blocking)
{
    char options[kShaderOptionsCapacity];
    BuildShaderOptions(options, kShaderOptionsCapacity);
    ShaderManager& shaders = GetShaderManager();
    shaders.GetShader(kShaderFamily, options, m_vertexShader, m_pixelShader, !blocking, blocking, 0);
    if (m_refractionPower > 0.0f)
    {
        // The refraction variant is the same option string plus one word, so softness, frame
        // animation and alpha test stay in step with the normal pass.
        Append(options, kShaderOptionsCapacity, "REFRACTION ");
        Resource* vertex = nullptr;
        Resource* pixel = nullptr;
        shaders.GetShader(kShaderFamily, options, vertex, pixel, !blocking, blocking, 0);
        // Both pipeline states are built with m_vertexShader, so the refraction pixel shader is
        // usable only if its variant came with that same vertex shader. Otherwise it is released,
        // m_refractionPixelShader stays null and no refraction state is made.
        if (vertex == m_vertexShader)
            m_refractionPixelShader = pixel;
        else
        {
            GameConsole::PrintErrorMessage(kChannelRenderer, "%s", kRefractionMessage);
            ReleaseResource(pixel);
        }
        // The second request returned a vertex reference of its own, even when the pointer equals
        // m_vertexShader. It is given back on both paths, while the member keeps the reference
        // from the first request.
        ReleaseResource(vertex);
    }
    for (Resource* shader : {m_vertexShader, m_pixelShader, m_refractionPixelShader})
    {
        if (shader != nullptr)
            shader->Load(!blocking);
    }
}

void SFXQuadElementDefinition::MakePipelineStates()
{
    // Shaders still loading on the worker (a validation that did not block)
    // have no objects yet: the quad then draws nothing until validated again.
    for (Resource* shader : {m_vertexShader, m_pixelShader, m_refractionPixelShader})
    {
        // A null shader does not hold the others up; MakeQuadState returns null for a pair with a
        // part missing. One shader that is not loaded stops both states from being made.
        if (shader != nullptr && shader->GetLoadState() != kResourceLoaded)
            return;
    }
    ShaderObject* vertex = VertexObjectOf(m_vertexShader);
    m_pipelineState = MakeQuadState(vertex, PixelObjectOf(m_pixelShader), m_blendingMode);
    // The refraction state uses blend mode 0 whatever m_blendingMode says.
    if (m_refractionPixelShader != nullptr)
        m_refractionPipelineState = MakeQuadState(vertex, PixelObjectOf(m_refractionPixelShader), 0);
}

// Each pointer is null afterwards, so Validate and the destructor can both call this in any state,
// including before anything was loaded. The now argument reaches the texture deletion only; the
// pipeline states are posted the same way each time.
void SFXQuadElementDefinition::ReleaseResources(bool now)
{
    if (m_renderTexture != nullptr)
        RenderJobs::PostTextureDeletion(m_renderTexture, now);
    m_renderTexture = nullptr;
    ReleaseResource(m_texture);
    // Looping over the addresses of the members lets the loop clear the members themselves. The
    // states go before the shader references below, since they were made from those shaders'
    // objects.
    for (RenderingPipelineStateBase** state : {&m_pipelineState, &m_refractionPipelineState})
    {
        if (*state != nullptr)
            RenderJobs::PostPipelineStateRelease(*state, true);
        *state = nullptr;
    }
    ReleaseResource(m_vertexShader);
    ReleaseResource(m_pixelShader);
    ReleaseResource(m_refractionPixelShader);
}

void SFXQuadElementDefinition::AddResourceFlags(u32 flags)
{
    ResourceManager& resources = ResourceManager::Get();
    // Whatever did not load, or was not asked for, such as the refraction shader at power 0, is
    // null and skipped.
    for (Resource* resource : {m_texture, m_vertexShader, m_pixelShader, m_refractionPixelShader})
    {
        if (resource != nullptr)
            resources.AddResourceFlags(resource, flags);
    }
}

SFXElementContext* SFXQuadElementDefinition::CreateContext() const
{
    return new (std::nothrow) SFXQuadElementContext();
}

// ==== Context ===============================================================

void SFXQuadElementContext::Init(const SFXElementDefinition& definition, const Matrix& placement,
                                 u32 renderFlags, u8 minimumQuality, u8 preview)
{
    SFXElementContext::Init(definition, placement, renderFlags, minimumQuality, preview);
    const auto& quad = static_cast<const SFXQuadElementDefinition&>(definition);
    const Vector& centre = quad.m_uvCenter;
    // A unit square moved so that the UV centre lies on the origin: a centre of (0.5, 0.5, 0)
    // gives corners from (-0.5, -0.5, 0) to (0.5, 0.5, 0). Both corners share one z, so the box is
    // flat.
    Bounds.min = Vector(-centre.x, -centre.y, -centre.z, 1.0f);
    Bounds.max = Vector(1.0f - centre.x, 1.0f - centre.y, -centre.z, 1.0f);
    Frames = SFXQuadFrames{};
    RandomFrameTimer = 0.0f;
    const u32 count = quad.GetFrameCount();
    // A random start matters only in timeout mode and with at least two frames to choose from;
    // otherwise the frames keep their defaults from the reset above.
    if (quad.GetRandomFrameTimeout() > 0.0f && count >= 2)
    {
        // The first switch moves to `next`: starting with both on the random
        // frame keeps it on screen until then.
        Frames.current = GetSFXQuadRandom().Next() % count;
        Frames.next = Frames.current;
    }
}

void SFXQuadElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                                   const Matrix& placement)
{
    SFXElementContext::Update(clock, dt, definition, placement);
    const auto& quad = static_cast<const SFXQuadElementDefinition&>(definition);
    const float timeout = quad.GetRandomFrameTimeout();
    // Without a timeout the curve decides: its x is turned into a fresh set of frames at each
    // update, so nothing carries over from the previous one.
    if (timeout <= 0.0f)
    {
        Vector position;
        quad.GetFrameCurve().Sample(GetState(kSFXSlotKindFirst), position);
        Frames = SFXQuadFramesFromCurve(position.x, quad.GetFrameCount());
        return;
    }
    // In this mode Frames and RandomFrameTimer do carry over between updates, which is why Init
    // resets both.
    SFXQuadStepRandomFrames(Frames, RandomFrameTimer, dt, timeout, quad.GetFrameCount(), GetSFXQuadRandom());
}
