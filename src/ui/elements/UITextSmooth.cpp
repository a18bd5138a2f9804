// Text elements: the animated text changes, which queue text actions.
#include "ui/actions/UIActionContent.h"
#include "ui/elements/UITextBase.h"

#include <cstring>
#include <new>
#include <string>

#include "core/text/CodePage.h"
#include "ui/elements/UITextPayload.h"

void UITextBase::SetTextSmooth(float seconds, const char* text, u32 flags, u32 channel)
{
    if (!text)
    {
        CrossFadeToText(seconds, nullptr, flags, channel);
        return;
    }
    const size_t bytes = Utf8PrefixWithinUnits(text, std::strlen(text), kMaxSmoothTextUnits);
    const std::string prefix(text, bytes);
    const i32 units = WideLength(prefix.c_str(), static_cast<i32>(bytes));
    std::u16string wide(static_cast<size_t>(units) + 1, u'\0');
    if (units > 0 && !ToWide(wide.data(), units + 1, prefix.c_str(), GetSystemCodePage()))
        wide.assign(1, u'\0');
    wide.resize(static_cast<size_t>(units > 0 ? units : 0));
    CrossFadeToText(seconds, wide.c_str(), flags, channel);
}

void UITextBase::CrossFadeToText(float seconds, const unichar* text, u32 flags, u32 channel)
{
    m_textKey.Set(nullptr);
    const u32 actionFlags = flags | GetDefaultActionFlags();
    if (auto* fadeOut =
            new (std::nothrow) UIActionTextXFadeHelper(seconds, true, nullptr, actionFlags, channel))
        AddAction(fadeOut);
    if (!text)
        return;
    if (auto* fadeIn = new (std::nothrow) UIActionTextXFadeHelper(seconds, false, text, actionFlags, channel))
        AddAction(fadeIn);
}

void UITextBox::BlendInTextPerChar(float seconds, u32 flags, u32 channel, float fadeSlope, UIElement* cursor)
{
    if (auto* action =
            new (std::nothrow) UIActionTextPerCharBlendIn(seconds, cursor, fadeSlope, flags, channel))
        AddAction(action);
}
