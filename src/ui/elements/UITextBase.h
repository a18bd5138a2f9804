#pragma once
#include "ui/UIElement.h"

#include <string>

class ResourceFont;
class StringReplacementContainer;
class StringReplacementContainerInternals;

// The render side's copy of a text element's look. Render thread after
// construction.
struct UITextRenderState
{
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

// Horizontal alignments of SetAlignment (the script constants).
inline constexpr i32 TEXTALIGNMENT_LEFT = 0;
inline constexpr i32 TEXTALIGNMENT_RIGHT = 1;
inline constexpr i32 TEXTALIGNMENT_CENTER = 2;
// Conversions of SetTextConversion (the script constants).
inline constexpr u8 UITEXTCONVERSION_NONE = 0;
inline constexpr u8 UITEXTCONVERSION_UPPERCASE = 1;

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
class UITextBase : public UIElement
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
    u8 GetInputIconsMode() const { return m_inputIconsMode; }
    void SetInputIconsModeValue(u8 mode) { m_inputIconsMode = mode; }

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
    // Replace or extend the shown text (null or empty: no text).
    virtual void _SetText(const unichar* text) { (void)text; }
    virtual void _AppendText(const unichar* text) { (void)text; }
    // No text to show.
    virtual bool IsTextEmpty() const { return true; }
    // The text's extent on the render side (the element size here).
    virtual void GetTextExtent(Vector& out) const;
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;
    // ---- End of the render side ----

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
    // Measures a wide text with the font at the requested size and
    // spacing; zero without a font.
    Vector MeasureWide(const unichar* text) const;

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
    u8 m_inputIconsMode = 0;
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
    // The text the render side holds.
    const std::u16string& GetText() const { return m_renderText; }
    bool IsTextEmpty() const override { return m_renderText.empty(); }
    void _SetText(const unichar* text) override;
    void _AppendText(const unichar* text) override;
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    std::u16string m_renderText;
    Vector m_renderAlignmentOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_renderTextSize{0.0f, 0.0f, 0.0f, 0.0f};
    u32 m_renderMaxCharacters = 0;
    // ---- End of the render side ----
};

// Text wrapped into lines inside the element's width; its font size always
// follows the screen resolution. Script constructor: text, font name, size
// (10), with wrapping and word breaking on.
class UITextBox : public UITextBase
{
public:
    UITextBox(const char* text = nullptr, const char* fontName = nullptr, u32 size = kDefaultFontSize,
              bool wrap = true, bool breakWords = true);
    ~UITextBox() override;

    bool IsUITextBox() const override { return true; }
    bool Wraps() const { return m_wrap; }

    // UpdateFont, then the text wraps anew.
    void ReloadFont() override;
    void SetLineSpacingScale(float factor) override;
    void ApplyLineSpacing(float factor, float fontFactor) override;
    void SetWideTextLimited(const unichar* text, u32 maximum) override;
    void SetWideText(const unichar* text) override;
    void SetNarrowText(const char* text) override;

    void Clear();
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
    // The whole text the render side holds.
    const std::u16string& GetText() const { return m_renderText; }
    bool IsTextEmpty() const override { return m_renderText.empty(); }
    void _SetText(const unichar* text) override;
    void _AppendText(const unichar* text) override;
    // The lines drawn: from the first, that many when a limit is set.
    i32 GetRenderFirstLine() const { return m_renderFirstLine; }
    i32 GetRenderLineCount() const { return m_renderLineCount; }
    bool IsRenderLineLimitSet() const { return m_renderLineLimitSet != 0; }
    // The per-character fade of the render side: character j's alpha is
    // multiplied by clamp(offset + slope * j, 0, 1).
    float GetRenderFadeSlope() const { return m_renderFadeSlope; }
    float GetRenderFadeOffset() const { return m_renderFadeOffset; }
    void _SetRenderFade(float slope, float offset)
    {
        m_renderFadeSlope = slope;
        m_renderFadeOffset = offset;
    }
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    std::u16string m_renderText;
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
