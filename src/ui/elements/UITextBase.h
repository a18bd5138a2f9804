#pragma once
#include "ui/UIElement.h"

#include <string>

class Resource;
class ResourceFont;

// The render side's copy of a text element's look. Render thread after
// construction.
struct UITextRenderState
{
    // The resolved font (one reference), null until one is set.
    Resource* font = nullptr;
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

// An element that shows text; UIText and UITextBox derive from it. Every
// text element sits in one list (main thread) so that fonts and localised
// texts can be refreshed together. Main thread, except the render state.
class UITextBase : public UIElement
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

    // ---- IN stand-in: TG replaces ----
    // The resolved font (null: none) and its scale for the current language.
    ResourceFont* GetFont() const { return m_font; }
    const Vector& GetTextScale() const { return m_textScale; }
    // 0 without a font; otherwise the requested size times the font's line
    // height over its nominal size, times the text scale's y.
    float GetFontHeight() const;
    // Replace the text (UTF-16 / UTF-8); null empties it.
    void SetWideText(const unichar* text);
    void SetNarrowText(const char* text);
    // Stands in for font resolution in tests: the element measures with
    // `font` (not referenced: the caller keeps it alive) at `textScale`.
    void _SetFontForTests(ResourceFont* font, const Vector& textScale)
    {
        m_font = font;
        m_textScale = textScale;
    }
    // ---- end IN stand-in ----

    UITextRenderState& TextRenderState() { return m_textRender; }
    const UITextRenderState& TextRenderState() const { return m_textRender; }

    // The text family's kinds come with the text setters and read nothing
    // until then; the others go to the element family.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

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
    // ---- IN stand-in: TG replaces ----
    ResourceFont* m_font = nullptr;
    // ---- end IN stand-in ----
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

    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    Vector m_renderAlignmentOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_renderTextSize{0.0f, 0.0f, 0.0f, 0.0f};
    u32 m_renderMaxCharacters = 0;
};

// Text wrapped into lines inside the element's width; its font size always
// follows the screen resolution. Script constructor: text, font name, size
// (10), with wrapping and word breaking on.
class UITextBox : public UITextBase
{
public:
    UITextBox(const char* text = nullptr, const char* fontName = nullptr, u32 size = UIText::kDefaultFontSize,
              bool wrap = true, bool breakWords = true);

    bool IsUITextBox() const override { return true; }
    bool Wraps() const { return m_wrap; }
    bool BreaksWords() const { return m_renderBreakWords != 0; }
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
    bool m_wrap = true;
    i32 m_renderFirstLine = 0;
    i32 m_renderLineCount = 0;
    u8 m_renderLineLimitSet = 0;
    float m_renderFadeSlope = 0.0f;
    float m_renderFadeOffset = 1.0f;
    u8 m_renderBreakWords = 1;
};
