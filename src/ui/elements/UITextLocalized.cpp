// Text elements: texts by localisation key, with the two form selectors and
// the placeholders of a replacement container, and their refresh when the
// language or the fonts change.
#include "ui/elements/UITextBase.h"

#include "core/text/TextBuffer.h"
#include "localization/StringManager.h"
#include "text/StringReplacementContainer.h"
#include "ui/elements/UITextCommands.h"

const unichar* UITextBase::LookUpKey(const char* key) const
{
    if (!key || !*key || !g_stringManager)
        return nullptr;
    return g_stringManager->GetGenderedString(key, m_formPrimary, m_formSecondary, LanguageID{}, nullptr,
                                              true, true);
}

std::u16string UITextBase::ResolveKeyText(const char* key, bool withReplacements) const
{
    const unichar* text = LookUpKey(key);
    if (!text)
        return {};
    if (!withReplacements || !m_replacements)
        return std::u16string(text);
    Dynarray<unichar> replaced;
    AppendTextWithReplacements(replaced, text, m_replacements->GetEntries());
    if (replaced.IsEmpty())
        return {};
    return std::u16string(replaced.Data, static_cast<size_t>(replaced.Size()));
}

u32 UITextBase::ShowKeyText(const char* key, bool withReplacements)
{
    const std::u16string text = ResolveKeyText(key, withReplacements);
    SetWideText(text.c_str());
    return static_cast<u32>(text.size());
}

u32 UITextBase::SetLocalizedText(const char* key)
{
    m_textKey.Set(key);
    return ShowKeyText(key, true);
}

void UITextBase::AppendLocalizedText(const char* key)
{
    if (const unichar* text = LookUpKey(key))
        AppendWideText(text);
}

void UITextBase::SetLocalizedTextSmooth(float seconds, const char* key, u32 flags, u32 channel)
{
    const std::u16string text = ResolveKeyText(key, true);
    CrossFadeToText(seconds, text.c_str(), flags, channel);
    // The cross-fade forgets the key; this one keeps it.
    m_textKey.Set(key);
}

void UITextBase::RefreshText()
{
    // The input icons follow the input mode.
    _RefreshInputIcons();
    if (!m_textKey.IsEmpty())
        ShowKeyText(m_textKey.GetText(), false);
}

void UITextBase::ReloadFontAndText()
{
    UpdateFont();
    if (!m_textKey.IsEmpty())
        ShowKeyText(m_textKey.GetText(), false);
}

u32 UITextBase::ReapplyReplacements()
{
    if (!m_replacements)
        return 0;
    return ShowKeyText(m_textKey.GetText(), true);
}
