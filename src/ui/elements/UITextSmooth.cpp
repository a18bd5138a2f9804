// Text elements: the animated text changes, which queue text actions.
#include "ui/actions/UIActionContent.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextPayload.h"

#include <new>
#include <string>

void UITextBase::SetTextSmooth(float seconds, const char* text, u32 flags, u32 channel)
{
    if (!text)
    {
        CrossFadeToText(seconds, nullptr, flags, channel);
        return;
    }
    const std::u16string wide = DecodeUtf8Within(text, kMaxSmoothTextUnits);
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
