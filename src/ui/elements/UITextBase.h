#pragma once
#include "ui/UIElement.h"
#include "ui/actions/UIActionTargets.h"

#include <atomic>
#include <string>
#include <vector>

class StringReplacementContainer;
class StringReplacementContainerInternals;

// ---- Render-side text ----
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
    // The requested size in pixels that came with the font: the game side's
    // request may change while the render side still lays out the old one.
    u32 fontSize = 0;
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
// ---- End of the render-side text ----

// An element that shows text; UIText and UITextBox derive from it.
//
// The game side knows the font request (name, size, outline width, whether
// the size follows the display's resolution), the font it resolved for the
// current language, the localisation key of its text with two form
// selectors and a replacement container for placeholders, and its spacing.
// What the element shows lives on the render side only: every setter posts
// a text command, and layout and drawing happen there. Every text element
// sits in one list so that fonts and localised texts can be refreshed
// together when the language or the display resolution changes.
//
// Narrow texts are UTF-8. Length limits count UTF-16 units after decoding
// and never split a surrogate pair. Main thread, except the render side.
class UITextBase : public UIElement, public UITextSwapTarget
{
public:
    // Form selector meaning "no gendered form".
    static constexpr u32 kNoForm = 2;
    // Longest font name kept (longer requests are cut).
    static constexpr u32 kMaxFontNameLength = 259;
    static constexpr u32 kDefaultFontSize = 10;

    UITextBase();
    ~UITextBase() override;

    bool IsUITextBase() const override { return true; }
    // Leaves the list of text elements and lets go of the replacement
    // container, then the element's own clean-up, then the font.
    void OnRelease() override;
    // ORs the flags into the font's resource flags.
    void SetResourcesRequired(u32 resourceFlags) override;
    // A bound UI property's text becomes the element's text (the key is
    // cleared).
    bool AcceptsTextProperty() const override { return true; }
    void OnTextPropertyChanged(const unichar* text) override;

    // ---- Virtual operations ----

    // Resolves the font again (UpdateFont); a text box then wraps anew.
    virtual void ReloadFont();
    // Text boxes only: the element's line spacing factor.
    virtual void SetLineSpacingScale(float factor) { (void)factor; }
    // Text boxes only: the element's and the resolved font's line spacing.
    virtual void ApplyLineSpacing(float factor, float fontFactor)
    {
        (void)factor;
        (void)fontFactor;
    }
    // Replace the shown text (the key is left alone); null shows nothing.
    // A plain text element has nothing to show.
    virtual void SetWideTextLimited(const unichar* text, u32 maximum)
    {
        (void)text;
        (void)maximum;
    }
    virtual void SetWideText(const unichar* text) { (void)text; }
    virtual void SetNarrowText(const char* text) { (void)text; }

    // ---- Text (each clears the key unless said otherwise) ----

    void SetText(const char* text);
    void SetTextUnicharPtr(const unichar* text);
    // Stores the key, looks it up (current language, the form selectors,
    // falling back to the default language) and shows it with the
    // container's placeholders replaced. Answers the units shown (0 when the
    // key is missing: the text is then empty).
    u32 SetLocalizedText(const char* key);
    // Appends UTF-8 text; null does nothing.
    void AppendText(const char* text);
    void AppendWideText(const unichar* text);
    // Appends the key's text without keeping the key or replacing anything.
    void AppendLocalizedText(const char* key);
    // Cross-fades to the UTF-8 text (at most kMaxSmoothTextUnits units).
    void SetTextSmooth(float seconds, const char* text, u32 flags = 0, u32 channel = 0);
    // As SetLocalizedText, through the cross-fade; keeps the key.
    void SetLocalizedTextSmooth(float seconds, const char* key, u32 flags = 0, u32 channel = 0);
    // Queues the old text's fade-out and, for a text, the new one's fade-in
    // on `channel`, with the element's default action flags added.
    void CrossFadeToText(float seconds, const unichar* text, u32 flags, u32 channel);
    // Null leaves the element without container (placeholders then show as
    // they stand); otherwise the element shares the container's values.
    void SetReplacementContainer(StringReplacementContainer* container);
    // 0, 1 or 2 (none); used at the next lookup.
    void SetTextFormPrimary(u32 form) { m_formPrimary = form; }
    void SetTextFormSecondary(u32 form) { m_formSecondary = form; }
    // Language change: input icons refreshed; a keyed text looked up again
    // and shown without replacements.
    void RefreshText();
    // Font reload: UpdateFont, then as RefreshText's lookup.
    void ReloadFontAndText();
    // With a container: the key looked up again and shown with its
    // replacements; answers the units shown (0 without container).
    u32 ReapplyReplacements();

    // ---- Font and look ----

    // Stores the request (name lower-cased, cut to kMaxFontNameLength) and
    // resolves the font.
    void SetFont(const char* fontName, u32 size = kDefaultFontSize, bool scaleWithResolution = true,
                 u32 outlineWidth = 0);
    void SetAlignment(i32 horizontal = TEXTALIGNMENT_LEFT, i32 vertical = 0);
    void SetTextConversion(u8 conversion = UITEXTCONVERSION_NONE);
    void SetShadowPosition(const Vector& offset);
    void SetShadowPosition(float x, float y, float z = 0.0f);
    // sRGB in (raised to 2.2 before posting); the Linear form as given.
    void SetShadowColor(const Vector& srgb);
    void SetShadowColor(float r, float g, float b, float a = 1.0f);
    void SetLinearShadowColor(const Vector& linear);
    void SetLinearShadowColor(float r, float g, float b, float a = 1.0f);
    void SetOutlineColor(const Vector& linear);
    void SetBottomColor(const Vector& linear);
    void SetCharacterSpacing(i32 spacing);
    // 0 without a font; else the line height at the requested size, scaled
    // by the font's vertical text scale.
    float GetFontHeight() const;
    // Releases the font here and on the render side.
    void ReleaseFont();
    // Tests that measure on the game side only: takes a reference on `font`
    // as the resolved font (the previous one released) with that text scale,
    // without asking the pools or telling the render side.
    void _SetFontForTests(ResourceFont* font, const Vector& textScale);

    // ---- Game-side state ----

    const NameString& GetFontName() const { return m_fontName; }
    u32 GetFontSize() const { return m_fontSize; }
    u32 GetOutlineWidth() const { return m_outlineWidth; }
    bool ScalesWithResolution() const { return m_scaleWithResolution; }
    // The resolved font (null when none); the element holds one reference.
    ResourceFont* GetFont() const { return m_font; }
    const Vector& GetTextScale() const { return m_textScale; }
    const Vector& GetTextOffset() const { return m_textOffset; }
    float GetLineSpacingScale() const { return m_lineSpacingScale; }
    float GetFontLineSpacing() const { return m_fontLineSpacing; }
    i32 GetCharacterSpacing() const { return m_characterSpacing; }
    u32 GetFormPrimary() const { return m_formPrimary; }
    u32 GetFormSecondary() const { return m_formSecondary; }
    // Empty when the text was set directly.
    const NameString& GetTextKey() const { return m_textKey; }
    StringReplacementContainerInternals* GetReplacements() const { return m_replacements; }
    bool GetDoNotReplaceFont() const { return m_doNotReplaceFont; }
    void SetDoNotReplaceFont(bool on) { m_doNotReplaceFont = on; }
    bool GetSupportFullCharacterSet() const { return m_supportFullCharacterSet; }
    void SetSupportFullCharacterSet(bool on) { m_supportFullCharacterSet = on; }

    // The size the font is looked up at for a request of `size` pixels:
    // with `scaleWithResolution`, scaled by how much larger the physical
    // display is than the project's UI screen (the smaller of the two
    // axes' factors).
    static float GetFontLookupSize(u32 size, bool scaleWithResolution);

    // The text elements in construction order (main thread).
    static UITextBase* GetFirstText() { return s_firstText; }
    UITextBase* GetNextText() const { return m_nextText; }

    // Longest texts of the cross-fades and of measuring, in UTF-16 units.
    static constexpr u32 kMaxSmoothTextUnits = 2047;
    static constexpr u32 kMaxMeasuredTextUnits = 2047;

    // ---- Render side (render thread) ----
    UITextRenderState& TextRenderState() { return m_textRender; }
    const UITextRenderState& TextRenderState() const { return m_textRender; }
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
    // ---- End of the render side ----

    // Measures a wide text (at most its first 2,047 units) with the font at
    // the requested size and spacing, before the text scale; zero without a
    // font.
    Vector MeasureWide(const unichar* text) const;

protected:
    // The font request as the constructors take it (no font resolved).
    void SetFontRequest(const char* fontName, u32 size, bool scaleWithResolution);
    // Resolves the font for the current language and posts it.
    void UpdateFont();
    // Posts a text command of this element's text family.
    RenderTaskWriter BeginTextCommand(u32 kind, u32 payloadBytes);
    // Posts a text with the set (or append) command `setKind`; a text too
    // long for one command goes on in append commands.
    void PostNarrowText(u32 setKind, const char* text, size_t bytes);
    void PostWideText(u32 setKind, const unichar* text, size_t units);
    // Called after a text went in more than one command.
    virtual void OnTextPostedInParts() {}
    // The key's text for the element's form selectors; null when missing.
    const unichar* LookUpKey(const char* key) const;
    // Shows the key's text, with the container's replacements when
    // `withReplacements`; answers the units shown.
    u32 ShowKeyText(const char* key, bool withReplacements);
    // The key's text as SetLocalizedText shows it (zero-terminated; empty
    // when missing).
    std::u16string ResolveKeyText(const char* key, bool withReplacements) const;
    void StoreLineSpacing(float factor, float fontFactor)
    {
        m_lineSpacingScale = factor;
        m_fontLineSpacing = fontFactor;
    }

private:
    void LinkIntoTextList();
    void UnlinkFromTextList();
    void ReleaseReplacements();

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
    ResourceFont* m_font = nullptr;
    UITextBase* m_prevText = nullptr;
    UITextBase* m_nextText = nullptr;
    StringReplacementContainerInternals* m_replacements = nullptr;
    bool m_inTextList = false;
    bool m_scaleWithResolution = false;
    bool m_doNotReplaceFont = false;
    bool m_supportFullCharacterSet = false;
    u32 m_formPrimary = kNoForm;
    u32 m_formSecondary = kNoForm;
    // ---- Render side (render thread) ----
    UITextRenderState m_textRender;
    // ---- End of the render side ----
    NameString m_textKey;
};

// One run of text. Script constructor: text, font name, size (10), scale
// with resolution (on), maximum character count (0: none).
class UIText : public UITextBase
{
public:
    // Longest text posted, in UTF-16 units (narrow texts are cut on a
    // character boundary so that they decode to at most this many).
    static constexpr u32 kMaxTextUnits = 3072;

    UIText(const char* text = nullptr, const char* fontName = nullptr, u32 size = kDefaultFontSize,
           bool scaleWithResolution = true, u32 maxCharacters = 0);
    ~UIText() override;

    bool IsUIText() const override { return true; }

    void SetWideTextLimited(const unichar* text, u32 maximum) override;
    void SetWideText(const unichar* text) override;
    void SetNarrowText(const char* text) override;

    // The render side takes the source's text (leaving it without, with
    // `take`) or a copy, and its colour with `copyColor`.
    void CopyText(UIText* source, bool copyColor = false, bool take = false);
    // The render parent takes the text's size and its alignment offset as
    // anchor.
    void ResizeParentToMySize();

    // A UTF-8 (or wide) text's size with the element's font, size and
    // spacing, divided by the text scale; zero without a font. At most
    // kMaxMeasuredTextUnits units are measured.
    void GetTextSize(const char* text, Vector& out) const;
    float GetTextWidth(const char* text) const;
    float GetTextHeight(const char* text) const;
    void GetWideTextSize(const unichar* text, Vector& out) const;
    // The key's text (no replacements) measured the same way, multiplied by
    // the text scale.
    void GetLocalizedTextSize(const char* key, Vector& out) const;
    float GetLocalizedTextWidth(const char* key) const;
    float GetLocalizedTextHeight(const char* key) const;

    // ---- Render side (render thread) ----
    u32 GetRenderMaxCharacters() const { return m_renderMaxCharacters; }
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
    // ---- End of the render side ----
};

// Text wrapped into lines inside the element's width; its font size always
// follows the screen resolution. Script constructor: text, font name, size
// (10), with wrapping and word breaking on.
class UITextBox : public UITextBase, public UIPerCharFadeTarget
{
public:
    UITextBox(const char* text = nullptr, const char* fontName = nullptr, u32 size = kDefaultFontSize,
              bool wrap = true, bool breakWords = true);
    ~UITextBox() override;

    bool IsUITextBox() const override { return true; }
    bool Wraps() const { return m_wrap; }

    // UpdateFont, then the text wraps anew.
    void ReloadFont() override;
    void OnTextPostedInParts() override;
    void SetLineSpacingScale(float factor) override;
    void ApplyLineSpacing(float factor, float fontFactor) override;
    void SetWideTextLimited(const unichar* text, u32 maximum) override;
    void SetWideText(const unichar* text) override;
    void SetNarrowText(const char* text) override;

    void Clear();
    // Whether a word wider than the box is broken across lines (the
    // constructor's choice until then); the text wraps anew with it.
    void SetBreakWords(bool breakWords);
    // From `firstLine`, `lineCount` lines are drawn.
    void SetLinesToRender(i32 firstLine = 0, i32 lineCount = 0);
    // The render side moves `target` below the text's last line.
    void AlignToBottom(UIElement* target, float lineFactor = 1.0f, float extraOffset = 0.0f);
    // Queues the per-character blend-in with exactly these flags.
    void BlendInTextPerChar(float seconds = 0.0f, u32 flags = 0, u32 channel = 0, float fadeSlope = -1.0f,
                            UIElement* cursor = nullptr);
    // The line count of the render side's current layout, read without
    // synchronisation (it may be the previous layout's).
    i32 HackGetLinesCount() const;

    // ---- Render side (render thread) ----
    bool BreaksWords() const { return m_renderBreakWords != 0; }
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
    // Published for HackGetLinesCount, which reads it on the main thread.
    std::atomic<i32> m_renderLinesCount{0};
    i32 m_renderFirstLine = 0;
    i32 m_renderLineCount = 0;
    u8 m_renderLineLimitSet = 0;
    float m_renderFadeSlope = 0.0f;
    float m_renderFadeOffset = 1.0f;
    u8 m_renderBreakWords = 1;
    // ---- End of the render side ----

    bool m_wrap = true;
};
