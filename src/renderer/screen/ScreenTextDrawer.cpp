// Text on the render thread: glyph quads from a font's pages, drawn through
// the "Font" states.
#include "renderer/screen/ScreenTextDrawer.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "resources/fonts/ResourceFont.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr u8 kFontStateFlag = 1;
constexpr u32 kFontAllColourWrites = 15;
// Device cull indices, as the screen quads use them: a text drawn with the
// camera's own mirroring drops counter-clockwise triangles, any other
// clockwise ones.
constexpr u32 kFontCullClockwise = 1;
constexpr u32 kFontCullCounterClockwise = 2;
// The device's auto-constant that writes the world-view-projection matrix
// ({kind, byte offset} pairs, ended by 0).
constexpr u32 kFontVertexAutoConstants[] = {1, 0, 0};

// "FontVertexPerObject": the matrix (filled by the device) and
// "MappingTransform" (texels to page coordinates: scale x, y, offset x, y).
struct FontVertexConstants
{
    float ModelViewProjection[16];
    float Mapping[4];
};
static_assert(sizeof(FontVertexConstants) == 80);

// One colour component: clamped to 0..1 (NaN gives 0), scaled to 32767 and
// truncated.
i16 FontColourComponent(float value)
{
    const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<i16>(clamped * 32767.0f);
}

void FontColourShorts(const Vector& colour, float fade, i16 (&out)[4])
{
    out[0] = FontColourComponent(colour.x);
    out[1] = FontColourComponent(colour.y);
    out[2] = FontColourComponent(colour.z);
    out[3] = FontColourComponent(colour.w * fade);
}

void PutFontVertex(FontVertex& vertex, float x, float y, float u, float v, const i16 (&colour)[4])
{
    vertex.X = x;
    vertex.Y = y;
    vertex.U = u;
    vertex.V = v;
    std::memcpy(vertex.Colour, colour, sizeof(vertex.Colour));
}

template <typename T> void ReleaseFontObject(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}
} // namespace

VertexDeclarationDesc FontVertexDeclarationDescription()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat2, d3d::kUsagePosition, 0);
    description.elements[1] = VertexElement::Make(0, 8, d3d::kDeclFloat2, d3d::kUsageTexCoord, 0);
    description.elements[2] = VertexElement::Make(0, 16, d3d::kDeclShort4N, d3d::kUsageTexCoord, 1);
    description.stride0 = sizeof(FontVertex);
    return description;
}

void ScreenTextDrawer::CreateStates()
{
    ReleaseStates();
    std::fill(std::begin(m_vertices), std::end(m_vertices), FontVertex());
    RenderingDeviceDirectXPC& device = m_renderer.GetDevice();
    if (!device.HasDevice())
        return;
    const VertexDeclarationDesc declaration = FontVertexDeclarationDescription();
    m_declaration = device.GetVertexDeclaration(declaration);
    const ShaderManager& shaders = GetShaderManager();
    const ShaderPair* pairs[2] = {&shaders.GetBuiltInShader(kShaderFont),
                                  &shaders.GetBuiltInShader(kShaderFontOutlines)};
    for (u32 blendMode = 0; blendMode < kBlendModes; ++blendMode)
    {
        for (u32 outline = 0; outline < 2; ++outline)
        {
            const ShaderPair& pair = *pairs[outline];
            if (pair.vertexObject == nullptr || pair.pixelObject == nullptr)
                continue;
            PipelineStateKey key;
            key.vertexShader = pair.vertexObject;
            key.pixelShader = pair.pixelObject;
            key.blendMode = blendMode;
            key.stateFlag = kFontStateFlag;
            key.SetColorWriteMask(kFontAllColourWrites);
            m_states[blendMode][outline] = device.GetPipelineState(key, declaration, "Font");
        }
    }
}

void ScreenTextDrawer::ReleaseStates()
{
    for (auto& pair : m_states)
        for (RenderingPipelineStateBase*& state : pair)
            ReleaseFontObject(state);
    ReleaseFontObject(m_declaration);
}

RenderingPipelineStateBase* ScreenTextDrawer::GetState(u32 blendMode, bool outline) const
{
    return blendMode < kBlendModes ? m_states[blendMode][outline ? 1 : 0] : nullptr;
}

void ScreenTextDrawer::DrawPending(u32 pending)
{
    if (pending > 0)
        m_renderer.GetDevice().DrawIndexed(d3d::kTriangleList, pending * 4, 0, pending * 2);
}

float ScreenTextDrawer::DrawText(const ResourceFont& font, const FontTextRequest& request)
{
    if (request.BlendMode >= kBlendModes)
    {
        // Logged once: a caller that draws every frame must not flood the log.
        if (!m_loggedBlendMode)
            GameConsole::PrintErrorMessage(kChannelRenderer, "Text blend mode %u out of range [0, %u)",
                                           request.BlendMode, kBlendModes);
        m_loggedBlendMode = true;
        return 0.0f;
    }
    RenderingPipelineStateBase* state = GetState(request.BlendMode, request.Outline);
    // Without its state, or from a font with no size, a text draws nothing.
    if (state == nullptr || m_declaration == nullptr || request.Text == nullptr || font.GetBaseSize() == 0)
        return 0.0f;
    RenderingDeviceDirectXPC& device = m_renderer.GetDevice();
    const float scale = static_cast<float>(request.PixelSize) / static_cast<float>(font.GetBaseSize());
    const float outlineWidth = static_cast<float>(font.GetReductionFactor()) * scale;
    // The outline widens each glyph's quad and page window by this much; the
    // base lifts the glyphs by twice the outline width either way, so a text
    // stands in the same place with or without outline.
    const float extension = request.Outline ? outlineWidth : 0.0f;
    const float base = -2.0f * outlineWidth;

    m_renderer.SetDepthBias(0.0f);
    const u8 mirrored = m_renderer.GetRenderCamera().IsMirrored() ? 1 : 0;
    // The font's own state; a batch of missing boxes that draws between
    // glyphs changes it, so it is put back then.
    auto applyFontState = [&]
    {
        device.SetClientQuadGeometry(m_declaration, m_vertices);
        device.SetCullMode(request.CullSelector == mirrored ? kFontCullCounterClockwise : kFontCullClockwise);
        device.ApplyPipelineState(state);
        Vector outlineColour = *request.OutlineColour;
        device.SetPixelShaderConstants(kShaderBlockPerObject, &outlineColour, sizeof(outlineColour), nullptr,
                                       Matrix::ONE);
    };
    applyFontState();

    const Dynarray<RenderingTexture*>& textures = font.GetTextures();
    const Dynarray<u32>& pageHeights = font.GetPageHeights();
    i32 boundPage = -1;
    u32 pending = 0;
    float pen = 0.0f;
    i32 characters = 0;
    for (const unichar* at = request.Text;
         *at != 0 && (request.MaxCharacters < 0 || characters < request.MaxCharacters); ++characters)
    {
        const FontTextCharacter character = DecodeFontTextCharacter(at);
        at += character.Units;
        // A character the font cannot show draws its replacement glyph or
        // the missing box; control characters it lacks show nothing.
        const FontShownCharacter shown = font.ShowCharacter(character);
        if (!shown.Shows())
            continue;
        const float fade =
            std::clamp(static_cast<float>(characters) * request.FadeStep + request.FadeStart, 0.0f, 1.0f);
        if (shown.MissingBox)
        {
            // Boxes gather in a screen-quad batch, drawn after the glyphs;
            // when the batch draws sooner (it is full), the font's state is
            // put back for the glyphs that follow.
            if (AddMissingBox(font, request, pen, scale, base, fade))
            {
                applyFontState();
                boundPage = -1;
            }
            pen += shown.Advance * scale + static_cast<float>(request.Spacing);
            continue;
        }
        const FontGlyph* glyph = shown.Glyph;
        i16 top[4];
        i16 bottom[4];
        FontColourShorts(*request.TopColour, fade, top);
        FontColourShorts(*request.BottomColour, fade, bottom);

        if (glyph->Page != boundPage)
        {
            DrawPending(pending);
            pending = 0;
            boundPage = glyph->Page;
            device.SetTexture(0, textures[boundPage], kPageSamplerMode);
            FontVertexConstants constants = {};
            constants.Mapping[0] = 1.0f / static_cast<float>(ResourceFont::kPageWidth);
            constants.Mapping[1] = 1.0f / static_cast<float>(pageHeights[boundPage]);
            device.SetVertexShaderConstants(kShaderBlockPerObject, &constants, sizeof(constants),
                                            kFontVertexAutoConstants, *request.World);
        }
        else if (pending == kGlyphsPerDraw)
        {
            DrawPending(pending);
            pending = 0;
        }

        const float x0 = pen + scale * glyph->BearingX;
        const float y0 = base - scale * glyph->BearingY;
        const float x1 = x0 + (glyph->TexRight - glyph->TexLeft) * scale + extension;
        const float y1 = y0 + (glyph->TexBottom - glyph->TexTop) * scale + extension;
        FontVertex* quad = m_vertices + pending * 4;
        PutFontVertex(quad[0], x0, y1, glyph->TexLeft - extension, glyph->TexBottom + extension, bottom);
        PutFontVertex(quad[1], x1, y1, glyph->TexRight + extension, glyph->TexBottom + extension, bottom);
        PutFontVertex(quad[2], x1, y0, glyph->TexRight + extension, glyph->TexTop - extension, top);
        PutFontVertex(quad[3], x0, y0, glyph->TexLeft - extension, glyph->TexTop - extension, top);
        ++pending;

        pen += glyph->Advance * scale + static_cast<float>(request.Spacing);
    }
    DrawPending(pending);
    ScreenQuadBatch& boxes = m_renderer.GetQuadBatch(kMissingBoxBatch);
    if (boxes.count > 0)
        m_renderer._FlushQuadBatch(boxes);
    return pen;
}

bool ScreenTextDrawer::AddMissingBox(const ResourceFont& font, const FontTextRequest& request, float pen,
                                     float scale, float base, float fade)
{
    // Four untextured bars in the top colour, placed by the world matrix as
    // the glyphs are.
    const FontMissingBox box = font.GetMissingBox();
    const float stroke = std::max(1.0f, box.Stroke * scale);
    const float left = pen + box.Left * scale;
    const float right = std::max(left + 2.0f * stroke, pen + box.Right * scale);
    const float top = base + box.Top * scale;
    const float bottom = std::max(top + 2.0f * stroke, base + box.Bottom * scale);
    const float bars[4][4] = {{left, top, right, top + stroke},
                              {left, bottom - stroke, right, bottom},
                              {left, top + stroke, left + stroke, bottom - stroke},
                              {right - stroke, top + stroke, right, bottom - stroke}};
    Vector colour = *request.TopColour;
    colour.w *= fade;
    const Matrix& world = *request.World;
    ScreenQuadBatch& batch = m_renderer.GetQuadBatch(kMissingBoxBatch);
    bool drew = batch.count > 0 &&
                (batch.blendMode != static_cast<i32>(request.BlendMode) ||
                 batch.kind != kMissingBoxQuadKind || batch.texture0 != nullptr || batch.texture1 != nullptr);
    m_renderer._SetQuadBatchState(batch, static_cast<i32>(request.BlendMode), kMissingBoxQuadKind, nullptr, 0,
                                  nullptr, 0);
    if (batch.count + 4 > ScreenQuadBatch::kMaxQuads)
    {
        m_renderer._FlushQuadBatch(batch);
        drew = true;
    }
    for (const auto& bar : bars)
    {
        Matrix matrix = world;
        matrix.rows[0] = world.rows[0] * (bar[2] - bar[0]);
        matrix.rows[1] = world.rows[1] * (bar[3] - bar[1]);
        matrix.rows[3] = world.rows[3] + world.rows[0] * bar[0] + world.rows[1] * bar[1];
        m_renderer._AddQuad(batch, matrix, colour, false, Vector2{1.0f, 1.0f}, Vector2{0.0f, 0.0f});
    }
    // A batch that filled up has drawn itself.
    return drew || batch.count == 0;
}
