#pragma once
#include "ui/UIElement.h"
#include "ui/actions/UIActionTargets.h"

#include <string>
#include <vector>

class Resource;
// ---- TR: render-side text ----
class ResourceFont;

// Horizontal text alignment (script constants).
inline constexpr i32 TEXTALIGNMENT_LEFT = 0;
inline constexpr i32 TEXTALIGNMENT_RIGHT = 1;
inline constexpr i32 TEXTALIGNMENT_CENTER = 2;
// Text conversion (script constants).
inline constexpr u8 UITEXTCONVERSION_NONE = 0;
inline constexpr u8 UITEXTCONVERSION_UPPERCASE = 1;

// The colours a text draw is at: a colour tag changes them, "#defaultcolor"
// restores the ones the draw started with.
struct UITextColours
{
    Vector top{1.0f, 1.0f, 1.0f, 1.0f};
    Vector bottom{1.0f, 1.0f, 1.0f, 1.0f};
    Vector outline{1.0f, 0.0f, 1.0f, 1.0f};
};

// The render side's copy of a text element's look. Render thread after
// construction; the font reference is given back when the state goes.
struct UITextRenderState
{
    UITextRenderState() = default;
    UITextRenderState(const UITextRenderState&) = delete;
    UITextRenderState& operator=(const UITextRenderState&) = delete;
    ~UITextRenderState();

    // The resolved font (one reference), null until one is set.
    ResourceFont* font = nullptr;
    float lineSpacingScale = 1.0f;
    // TEXTALIGNMENT_ values; vertical 0 top, 1 bottom, 2 centre.
    i32 horizontalAlignment = 0;
    i32 verticalAlignment = 0;
    u8 textConversion = 0;
    u8 shadowEnabled = 0;
    u8 characterWrapping = 0;
    u8 bottomColorEnabled = 0;
    Vector textScale{1.0f, 1.0f, 1.0f, 1.0f};
    Vector textOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector shadowOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector bottomColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector outlineColor{1.0f, 0.0f, 1.0f, 1.0f};
    i32 outlineWidth = 0;
    i32 characterSpacing = 0;
};
// ---- TR: end ----

// An element that shows text; UIText and UITextBox derive from it. Every
// text element sits in one list (main thread) so that fonts and localised
// texts can be refreshed together. Main thread, except the render state.
class UITextBase : public UIElement, public UITextSwapTarget
{
public:
    // Form selector meaning "no gendered form".
    static constexpr u32 kNoForm = 2;

    UITextBase();
    ~UITextBase() override;

    bool IsUITextBase() const override { return true; }
    // Leaves the list of text elements after the element's own clean-up.
    void OnRelease() override;

    const NameString& GetFontName() const { return m_fontName; }
    u32 GetFontSize() const { return m_fontSize; }
    bool ScalesWithResolution() const { return m_scaleWithResolution; }
    u32 GetFormPrimary() const { return m_formPrimary; }
    u32 GetFormSecondary() const { return m_formSecondary; }

    // The text elements in construction order (main thread).
    static UITextBase* GetFirstText() { return s_firstText; }
    UITextBase* GetNextText() const { return m_nextText; }

    // Replaces the text with the zero-terminated UTF-16 text; null empties it.
    void SetTextUnicharPtr(const unichar* text);
    // Appends UTF-8 text (device and button names come as UTF-8); ill-formed
    // sequences become U+FFFD.
    void AppendText(const char* text);
    const std::u16string& GetText() const { return m_text; }

    u32 GetOutlineWidth() const { return m_outlineWidth; }
    float GetLineSpacingScale() const { return m_lineSpacingScale; }
    float GetFontLineSpacing() const { return m_fontLineSpacing; }
    i32 GetCharacterSpacing() const { return m_characterSpacing; }

    // ---- TR: stand-in of the font height until the game side lands
    // (delete at merge) ----
    float GetFontHeight() const { return static_cast<float>(GetFontSize()); }
    // ---- TR: end ----

    UITextRenderState& TextRenderState() { return m_textRender; }
    const UITextRenderState& TextRenderState() const { return m_textRender; }

    // ---- TR: render side (render thread) ----
    // The entry function of the text family's commands (kinds 45-55) and
    // its executor; other kinds go to the element family.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;
    // Replaces the text (null or empty: no text) and lays it out again.
    virtual void _SetText(const char16_t* text);
    // Appends a zero-terminated text (null: nothing) and lays it out again.
    virtual void _AppendText(const char16_t* text);
    // Measures the text again after a text, font or alignment change.
    virtual void _Layout() {}
    virtual bool IsTextEmpty() const { return true; }
    // The space the text takes; the base answers the element size.
    virtual void GetTextExtent(Vector& out) const { out = RenderState().size; }
    // The height of one line in font pixels: the font's line height at the
    // requested size (0 without a font).
    float _GetLineHeight() const;
    // The size of `text` drawn with the element's font: its width in font
    // pixels beginning at the text offset's x, the line height as y. Runs
    // are measured between inline tags; element tags count the widths of
    // the children they name. `count` (negative: all) counts characters,
    // tag characters included. With `appendSpace` the last glyph counts
    // with its full advance, else up to its right edge.
    Vector _MeasureText(const char16_t* text, i32 count, bool appendSpace) const;
    // Characters of `text` that fit before the advances (and the widths of
    // tagged children) reach `width` font pixels.
    u32 _CountFittingChars(const char16_t* text, float width) const;
    // Draws `text` with the pen matrix: plain runs through the font, colour
    // tags (main pass, 0) changing the colours, element tags drawing the
    // named children (main pass) and moving the pen (both passes). With
    // `carry` the draw starts from the colours there and leaves its colours
    // there. Character j of the text (tag characters counted) has its alpha
    // multiplied by clamp(fadeOffset + fadeSlope * j, 0, 1).
    void _DrawText(const char16_t* text, const Matrix& pen, const UITextColours& start, UITextColours* carry,
                   u8 parity, u8 pass, i32 count, float fadeSlope, float fadeOffset) const;
    // The colours of the shadow pass (all three the shadow colour, alpha
    // times the element's) and of the main pass (top K; bottom K or K
    // blended towards the bottom colour by its alpha; the stored outline).
    UITextColours _ShadowColours(const Vector& color) const;
    UITextColours _MainColours(const Vector& color) const;
    // Scale(text scale), then translate(offset), then `anchored`; with the
    // pixel-perfect flags the translation is rounded to whole text-scale
    // steps.
    Matrix _PenMatrix(const Matrix& anchoredMatrix, const Vector& offset) const;
    // The render children whose tag is `name` (low bytes, at most 127).
    bool _TagMatches(const UIElement& child, const char16_t* name, u32 nameUnits) const;

    bool _IsRenderTextEmpty() const override { return IsTextEmpty(); }
    void _SetRenderText(const char16_t* text) override { _SetText(text); }
    // ---- TR: end ----

protected:
    // The font request: name (lower case) and size in pixels.
    void SetFontRequest(const char* fontName, u32 size);
    void SetScaleWithResolution(bool on) { m_scaleWithResolution = on; }

private:
    void LinkIntoTextList();
    void UnlinkFromTextList();

    static inline UITextBase* s_firstText = nullptr;
    static inline UITextBase* s_lastText = nullptr;

    NameString m_fontName;
    u32 m_fontSize = 0;
    u32 m_outlineWidth = 0;
    Vector m_textScale{1.0f, 1.0f, 1.0f, 1.0f};
    Vector m_textOffset{0.0f, 0.0f, 0.0f, 0.0f};
    float m_lineSpacingScale = 1.0f;
    float m_fontLineSpacing = 1.0f;
    i32 m_characterSpacing = 0;
    UITextBase* m_prevText = nullptr;
    UITextBase* m_nextText = nullptr;
    bool m_inTextList = false;
    bool m_scaleWithResolution = false;
    u32 m_formPrimary = kNoForm;
    u32 m_formSecondary = kNoForm;
    UITextRenderState m_textRender;
    NameString m_textKey;
    // What the text shows on the game side until texts are posted to the
    // render side.
    std::u16string m_text;
};

// One run of text. Script constructor: text, font name, size (10).
class UIText : public UITextBase
{
public:
    static constexpr u32 kDefaultFontSize = 10;

    // `maxCharacters` 0: no limit.
    UIText(const char* text = nullptr, const char* fontName = nullptr, u32 size = kDefaultFontSize,
           u32 maxCharacters = 0);

    bool IsUIText() const override { return true; }
    u32 GetRenderMaxCharacters() const { return m_renderMaxCharacters; }

    // ---- TR: render side (render thread) ----
    // Kinds 56-59; the others go to the text family.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;
    void _SetText(const char16_t* text) override;
    void _AppendText(const char16_t* text) override;
    // Unless frozen: the text size and the alignment offset (right: -width,
    // centre: -width / 2; bottom: -line height, centre: -line height / 2),
    // both times the text scale.
    void _Layout() override;
    bool IsTextEmpty() const override { return m_renderText.empty(); }
    void GetTextExtent(Vector& out) const override;
    // Draws the text (shadow pass first when enabled); nothing without a
    // font or text.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;
    // The corners of the text: offset, offset + (w, 0), + (w, h), + (0, h).
    void GetCorners(Vector (&corners)[4]) const override;
    // The text shown; empty for none.
    const std::u16string& _GetRenderText() const { return m_renderText; }
    const Vector& _GetAlignmentOffset() const { return m_renderAlignmentOffset; }
    const Vector& _GetRenderTextSize() const { return m_renderTextSize; }

private:
    // The text taken from a narrow or wide payload: cut to the maximum
    // character count (ending in "..."), upper-cased when asked, laid out.
    void _ReplaceText(std::u16string text);
    // Kind 58: the source's text, taken over or copied, with its colour.
    void _CopyTextFrom(UIElement* source, bool copyColour, bool take);
    // Kind 59: the parent takes the text's size and alignment offset.
    void _ResizeParentToText();

    std::u16string m_renderText;
    Vector m_renderAlignmentOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_renderTextSize{0.0f, 0.0f, 0.0f, 0.0f};
    u32 m_renderMaxCharacters = 0;
    // ---- TR: end ----
};

// Text wrapped into lines inside the element's width; its font size always
// follows the screen resolution. Script constructor: text, font name, size
// (10), with wrapping and word breaking on.
class UITextBox : public UITextBase, public UIPerCharFadeTarget
{
public:
    UITextBox(const char* text = nullptr, const char* fontName = nullptr, u32 size = UIText::kDefaultFontSize,
              bool wrap = true, bool breakWords = true);

    bool IsUITextBox() const override { return true; }
    bool Wraps() const { return m_wrap; }
    bool BreaksWords() const { return m_renderBreakWords != 0; }

    // ---- TR: render side (render thread) ----
    // One laid-out line: its text (trailing spaces and tabs trimmed), its
    // width in element units and its character count.
    struct Line
    {
        std::u16string text;
        float width = 0.0f;
        u32 characters = 0;
    };

    // The lines drawn: from the first, that many when a limit is set.
    i32 GetRenderFirstLine() const { return m_renderFirstLine; }
    i32 GetRenderLineCount() const { return m_renderLineCount; }
    bool IsRenderLineLimitSet() const { return m_renderLineLimitSet != 0; }
    // The per-character fade of the render side: character j's alpha is
    // multiplied by clamp(offset + slope * j, 0, 1).
    float GetRenderFadeSlope() const { return m_renderFadeSlope; }
    float GetRenderFadeOffset() const { return m_renderFadeOffset; }
    void _SetRenderFade(float slope, float offset) { _SetCharFade(slope, offset); }

    // Kinds 60-65 and 67; the others go to the text family.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;
    // Clears the box, then appends.
    void _SetText(const char16_t* text) override;
    // Appends to the whole text and breaks the appended part into lines
    // (by characters for languages written without spaces, else by words);
    // dropped without a font.
    void _AppendText(const char16_t* text) override;
    bool IsTextEmpty() const override { return m_renderLines.empty(); }
    void GetTextExtent(Vector& out) const override;
    // The new size, then the whole text wrapped again to it.
    void _ApplySize(const Vector& size) override;
    // Draws the lines to draw, aligned in the box, the colours of colour
    // tags carried from line to line.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;
    // Frees the text and the lines.
    void _FreeLines();
    // Where character `index` (counted over all lines) is drawn, in the
    // element's units; (0, 0, 0, 1) beyond the text.
    Vector _GetCharPosition(u32 index) const;
    // The characters of all lines.
    u32 _CountChars() const;
    void _SetCharFade(float slope, float offset)
    {
        m_renderFadeSlope = slope;
        m_renderFadeOffset = offset;
    }
    const std::u16string& _GetRenderText() const { return m_renderText; }
    const std::vector<Line>& _GetLines() const { return m_renderLines; }

    u32 _GetFadeCharacterCount() const override { return _CountChars(); }
    void _SetPerCharFade(float slope, float offset) override { _SetCharFade(slope, offset); }
    bool _GetCharacterPosition(u32 index, Vector& out) const override;

private:
    // Breaks `text` into lines after the last one.
    void _WrapByCharacters(const char16_t* text, float available);
    void _WrapByWords(const char16_t* text, float available);
    // Takes the whole text out, clears, and appends it again.
    void _Rewrap();
    // The y where drawing starts for `lines` lines, the spacing given.
    float _FirstLineY(u32 lines, float spacing) const;
    // The x offset of a line of `width` by the horizontal alignment.
    float _LineOffsetX(float width) const;

    std::u16string m_renderText;
    std::vector<Line> m_renderLines;
    // ---- TR: end ----

    bool m_wrap = true;
    i32 m_renderFirstLine = 0;
    i32 m_renderLineCount = 0;
    u8 m_renderLineLimitSet = 0;
    float m_renderFadeSlope = 0.0f;
    float m_renderFadeOffset = 1.0f;
    u8 m_renderBreakWords = 1;
};
