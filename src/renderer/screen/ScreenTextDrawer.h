#pragma once
#include "platform/Types.h"
#include "renderer/screen/FontVertex.h"
#include "resources/fonts/FontTextDrawer.h"

class RenderingPipelineStateBase;
class VertexDeclarationBase;
class VornexRenderer;
struct FontGlyph;

// The renderer's text drawer: draws a font's glyphs from its page textures
// as screen quads through the "Font" shaders, with whatever camera the
// caller set. Glyphs go to the device up to kGlyphsPerDraw at a time from
// one vertex array in client memory, and a page's texture and vertex
// constants are bound only when the page changes between glyphs.
//
// Render thread only. The states exist between CreateStates (pass states,
// task 3) and ReleaseStates (device objects, task 4); without them texts
// draw nothing.
class ScreenTextDrawer final : public FontTextDrawer
{
public:
    static constexpr u32 kBlendModes = 10;
    static constexpr u32 kGlyphsPerDraw = 512;
    // Page textures are sampled clamped and filtered (clamp U and V,
    // trilinear).
    static constexpr u32 kPageSamplerMode = 11;

    explicit ScreenTextDrawer(VornexRenderer& renderer) : m_renderer(renderer) {}
    ScreenTextDrawer(const ScreenTextDrawer&) = delete;
    ScreenTextDrawer& operator=(const ScreenTextDrawer&) = delete;

    // The declaration, the state pairs of every blend mode (engine shader 10
    // "Font", 11 "Font" with "OUTLINES"; null where a shader is missing) and
    // a cleared vertex array. Releases what exists first.
    void CreateStates();
    void ReleaseStates();

    // Null before CreateStates, for a blend mode of kBlendModes or more, or
    // where the shader is missing.
    RenderingPipelineStateBase* GetState(u32 blendMode, bool outline) const;
    VertexDeclarationBase* GetDeclaration() const { return m_declaration; }

    // FontTextDrawer.
    float DrawText(const ResourceFont& font, const FontTextRequest& request) override;

private:
    // Draws the pending glyphs, if any.
    void DrawPending(u32 pending);
    // Adds the box of a character the font cannot show, at the pen, to the
    // missing-box batch (untextured screen quads), which DrawText draws at
    // its end. True when the batch drew on the way (a full batch, or one
    // holding quads of another state), which leaves the device in the
    // batch's state for the caller to put the font's back.
    bool AddMissingBox(const ResourceFont& font, const FontTextRequest& request, float pen, float scale,
                       float base, float fade);
    // The screen-quad kind without texture, and the batch the boxes use
    // (the UI draws its batches before any text, so it is empty here).
    static constexpr i32 kMissingBoxQuadKind = 0;
    static constexpr u32 kMissingBoxBatch = 0;

    VornexRenderer& m_renderer;
    VertexDeclarationBase* m_declaration = nullptr;
    RenderingPipelineStateBase* m_states[kBlendModes][2] = {};
    bool m_loggedBlendMode = false;
    FontVertex m_vertices[kGlyphsPerDraw * 4];
};
