#pragma once
#include "core/containers/Dynarray.h"
#include "resources/Resource.h"
#include "resources/fonts/FontGlyph.h"
#include "resources/fonts/FontTextCharacters.h"

struct RenderingTexture;
class FontTextDrawer;
struct Matrix;
struct Vector;

// A font (resource type 3): one or more 8-bit signed-distance-field atlas
// pages and the glyph records that point into them. Fonts get their content
// only by baking TrueType data or by reading a baked-font stream; a load
// through the resource manager reads nothing and fails.
//
// Pages are pixel buffers kPageWidth bytes wide (one byte per pixel) while a
// font is baked or read; CreateTextures hands them to the renderer as one
// texture per page and keeps only their heights. Used by one thread at a
// time (the one that loads the language).
class ResourceFont : public Resource
{
public:
    // Names of more than kMaxLowerCaseName characters keep their first
    // kMaxLowerCaseName in the lower-case copy.
    static constexpr u32 kMaxLowerCaseName = 128;
    static constexpr u32 kPageWidth = 2048;
    // The tallest page: a baked page is at most square.
    static constexpr u32 kMaxPageRows = 2048;

    explicit ResourceFont(const char* name);
    // Frees the pages and releases the textures.
    ~ResourceFont() override;

    u32 GetResourceType() const override { return kResourceFont; }
    bool _Load() override { return false; }

    const char* GetLowerCaseName() const { return m_lowerCaseName; }
    u32 GetBaseSize() const { return m_baseSize; }
    u32 GetLineHeight() const { return m_lineHeight; }
    u16 GetReductionFactor() const { return m_reductionFactor; }
    void SetMetrics(u32 baseSize, u32 lineHeight, u16 reductionFactor);
    void SetLineHeight(u32 lineHeight) { m_lineHeight = lineHeight; }

    // Takes `pixels` (MemAlloc'ed, kPageWidth x `height` bytes) as the next
    // page. False, with the buffer freed, when memory runs out.
    bool AppendPage(u8* pixels, u32 height);
    i32 GetPageCount() const { return m_pages.Size(); }
    u8* GetPagePixels(i32 page) const { return m_pages[page]; }
    // One height per page, kept after the textures are made.
    const Dynarray<u32>& GetPageHeights() const { return m_pageHeights; }
    void SetPageHeight(i32 page, u32 height) { m_pageHeights[page] = height; }

    // In ascending code-point order.
    const Dynarray<FontGlyph>& GetGlyphs() const { return m_glyphs; }
    Dynarray<FontGlyph>& GetGlyphs() { return m_glyphs; }
    const FontGlyph* FindGlyph(u32 codePoint) const;
    // The character's own glyph when it can be drawn: null for a lone
    // surrogate, a character the font lacks, or a glyph whose page has no
    // texture (or no height).
    const FontGlyph* FindDrawableGlyph(const FontTextCharacter& character) const;
    // What a text shows for `character`; drawing and measuring both go
    // through here, so a text measures as it draws. A character without a
    // drawable glyph of its own shows the font's replacement glyph
    // (kReplacementCharacter) or, when the font has none, the missing box;
    // control characters below U+0020 that the font lacks show nothing and
    // take no room.
    FontShownCharacter ShowCharacter(const FontTextCharacter& character) const;
    // The box shown for a character the font cannot show, in base-size
    // pixels: half an em wide, as tall as the font's "H" (or most of the
    // line without one).
    FontMissingBox GetMissingBox() const;
    static constexpr u32 kReplacementCharacter = 0xFFFD;

    // One per page, in page order (null where the renderer refused a page).
    const Dynarray<RenderingTexture*>& GetTextures() const { return m_textures; }

    // Turns every page into an atlas texture (one job per page, each given
    // its page's buffer and the font's name, waited for in page order), adds
    // their bytes to the memory figure and empties the page list.
    // `postAsRenderTask` chooses how the jobs are posted.
    void CreateTextures(bool postAsRenderTask);
    // Releases every texture and sets the memory figure to 0.
    void ReleaseTextures();
    // Frees the pages, releases the textures and sets the line height to 0;
    // glyphs and page heights stay.
    void Clear();
    // Clear, and the glyphs and page heights too: before new content is
    // read in.
    void ClearContent();

    // ---- Text ---------------------------------------------------------------
    // Render thread: draws `text` (UTF-16, zero-terminated; null draws
    // nothing) at `pixelSize` through the installed drawer; `widthOut` (may
    // be null) receives the drawn width, 0 when nothing was drawn.
    void DrawTextW(const unichar* text, u32 pixelSize, const Matrix& world, const Vector& topColour,
                   const Vector& bottomColour, bool outline, const Vector& outlineColour, i32 spacing,
                   u32 blendMode, u8 cullSelector, i32 maxCharacters, float* widthOut, float fadeStep,
                   float fadeStart) const;
    // The same for narrow UTF-8 text: all of it, no fade. Texts longer than
    // kMaxNarrowTextBytes are cut there, on a character boundary.
    void DrawText(const char* text, u32 pixelSize, const Matrix& world, const Vector& topColour,
                  const Vector& bottomColour, bool outline, const Vector& outlineColour, i32 spacing,
                  u32 blendMode, u8 cullSelector) const;
    // Any thread: the size (width, line height, 0, 0) of `text` at
    // `pixelSize`; null and empty texts measure 0 wide. Each character
    // advances the width by its advance plus `spacing`; unless
    // `skipTrailing`, a last character that shows adds the part of its cell
    // beyond its advance, less the spacing. At most `maxCharacters`
    // characters (negative: all) are looked at; a surrogate pair counts as
    // one, as in drawing. A font without a size measures (0, 0).
    void GetTextSizeW(const unichar* text, u32 pixelSize, Vector& sizeOut, i32 spacing, i32 maxCharacters,
                      bool skipTrailing) const;
    void GetTextSize(const char* text, u32 pixelSize, Vector& sizeOut, i32 spacing, i32 maxCharacters,
                     bool skipTrailing) const;
    // The renderer's text drawer (null: texts draw nothing). Set at start,
    // before any text is drawn.
    static void SetTextDrawer(FontTextDrawer* drawer);
    static FontTextDrawer* GetTextDrawer();
    static constexpr u32 kMaxNarrowTextBytes = 2047;

private:
    void FreePages();

    Dynarray<u8*> m_pages;
    Dynarray<u32> m_pageHeights;
    Dynarray<RenderingTexture*> m_textures;
    Dynarray<FontGlyph> m_glyphs;
    char m_lowerCaseName[kMaxLowerCaseName + 1] = {};
    u32 m_baseSize = 0;
    u32 m_lineHeight = 0;
    u16 m_reductionFactor = 0;
};

// A font that a language pack made. Registered once it has been handed to
// the resource manager's font pool, which then owns it: its owner lets go of
// it with a reference release. Unregistered, its owner deletes it.
class ResourceLanguagePackFont final : public ResourceFont
{
public:
    explicit ResourceLanguagePackFont(const char* name) : ResourceFont(name) {}

    bool IsRegistered() const { return m_registered; }
    // Makes the font drawable: creates its textures (posted as render
    // tasks), marks it loaded with one reference and adds it to the font
    // pool under its name. False, logged, when the pool refuses the name; the
    // font then stays unregistered.
    bool Register();

private:
    bool m_registered = false;
};
