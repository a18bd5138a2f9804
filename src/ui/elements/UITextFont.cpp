// Text elements: resolving the font for the current language (the
// language's own font, else the project's replacement, else the named font
// from the pool), at a size that follows the display's resolution when asked.
#include "ui/elements/UITextBase.h"

#include "localization/StringManager.h"
#include "localization/fonts/LanguagePack.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/ResourceFont.h"
#include "text/LanguageTable.h"
#include "ui/UIScreen.h"
#include "ui/elements/UITextCommands.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
// Fonts are loaded at once, on the resource thread when it runs: a text
// must be measurable as soon as its font is set.
void LoadFontNow(ResourceFont& font)
{
    if (font.GetLoadState() == kResourceLoaded || !ResourceManager::Get().IsInitialised())
        return;
    font.Load(true);
}
} // namespace

float UITextBase::GetFontLookupSize(u32 size, bool scaleWithResolution)
{
    float factor = 1.0f;
    if (scaleWithResolution)
    {
        const Vector& physical = UIScreen::GetPhysicalScreenResolution();
        const float uiWidth = UIScreen::GetUIScreenWidth();
        const float uiHeight = UIScreen::GetUIScreenHeight();
        // Before the display is known (or without a UI screen size) the
        // request stands as given.
        if (physical.x > 0.0f && physical.y > 0.0f && uiWidth > 0.0f && uiHeight > 0.0f)
            factor = std::min(physical.x / uiWidth, physical.y / uiHeight);
    }
    return static_cast<float>(size) * factor;
}

void UITextBase::SetFontRequest(const char* fontName, u32 size, bool scaleWithResolution)
{
    m_fontSize = size;
    m_scaleWithResolution = scaleWithResolution;
    if (!fontName || !*fontName)
        return;
    std::string lower(fontName,
                      std::min<size_t>(std::char_traits<char>::length(fontName), kMaxFontNameLength));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_fontName.Set(lower.c_str());
    UpdateFont();
}

void UITextBase::SetFont(const char* fontName, u32 size, bool scaleWithResolution, u32 outlineWidth)
{
    std::string lower(fontName ? fontName : "");
    if (lower.size() > kMaxFontNameLength)
        lower.resize(kMaxFontNameLength);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_fontName.Set(lower.c_str());
    m_fontSize = size;
    m_scaleWithResolution = scaleWithResolution;
    m_outlineWidth = outlineWidth;
    UpdateFont();
}

void UITextBase::ReloadFont()
{
    UpdateFont();
}

void UITextBox::ReloadFont()
{
    UpdateFont();
    BeginTextCommand(kUITextBoxCommandRewrap, 0);
}

void UITextBase::UpdateFont()
{
    const float lookupSize = GetFontLookupSize(m_fontSize, m_scaleWithResolution);
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
    float lineSpacing = m_fontLineSpacing;
    ResourceFont* found = nullptr;

    LanguageID language;
    if (g_stringManager)
        language = g_stringManager->GetCurrentLanguage();
    const LanguageInfo* info = LanguageTable::FindLanguageInfo(language);
    // Languages written without spaces wrap at any character.
    bool wrapping = info && info->IsCJK != 0;

    if (!m_doNotReplaceFont && g_stringManager)
    {
        FontPlacement placement;
        found = g_stringManager->GetLanguageFont(language, m_fontName, lookupSize, placement);
        if (found)
        {
            scale = {placement.ScaleX, placement.ScaleY};
            offset = {placement.OffsetX, placement.OffsetY};
            lineSpacing = placement.LineSpacingScale;
        }
    }
    if (!found)
    {
        // The project's replacement table speaks for the table languages;
        // a language that is not one of them has no replacements.
        NameString loadName = m_fontName;
        bool replaced = false;
        if (!m_doNotReplaceFont && info)
        {
            u32 granularity = 1;
            replaced = g_projectConfig.FindFontReplacement(*info, m_fontName.GetText(), loadName, scale,
                                                           offset, granularity, lineSpacing);
        }
        if (!replaced)
        {
            wrapping = false;
            loadName = m_fontName;
        }
        if (ResourceManager::Get().IsInitialised())
            found = static_cast<ResourceFont*>(
                ResourceManager::Get().GetResource(kResourceFont, loadName.GetText(), 0, true, 0));
    }

    m_textScale = Vector(scale.x, scale.y, 1.0f, 1.0f);
    m_textOffset = Vector(offset.x, offset.y, 0.0f, 0.0f);
    m_fontLineSpacing = lineSpacing;

    // The lookup's reference goes to the render side with the command; the
    // element keeps one of its own.
    if (found)
    {
        found->AddRef();
        LoadFontNow(*found);
    }
    if (m_font)
        m_font->Release();
    m_font = found;

    ApplyLineSpacing(m_lineSpacingScale, m_fontLineSpacing);

    RenderTaskWriter writer = BeginTextCommand(kUITextCommandFont, RenderTaskWriter::kPointerBytes +
                                                                       2 * RenderTaskWriter::kVectorBytes +
                                                                       1 + static_cast<u32>(sizeof(u32)));
    writer.WritePointer(found);
    writer.Write(m_textScale);
    writer.Write(m_textOffset);
    writer.Write(static_cast<u8>(wrapping ? 1 : 0));
    writer.Write(m_fontSize);
}

void UITextBase::ReleaseFont()
{
    if (m_font)
        m_font->Release();
    m_font = nullptr;
    BeginTextCommand(kUITextCommandReleaseFont, 0);
}

float UITextBase::GetFontHeight() const
{
    if (!m_font || m_font->GetBaseSize() == 0)
        return 0.0f;
    return static_cast<float>(m_fontSize) * static_cast<float>(m_font->GetLineHeight()) /
           static_cast<float>(m_font->GetBaseSize()) * m_textScale.y;
}

void UITextBase::_SetFontForTests(ResourceFont* font, const Vector& textScale)
{
    if (font)
        font->AddRef();
    if (m_font)
        m_font->Release();
    m_font = font;
    m_textScale = textScale;
}
