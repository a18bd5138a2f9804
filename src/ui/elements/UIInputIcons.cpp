// The input-icon children of a text: pictures of the gamepad's buttons,
// shown where the text names them in a tag ("|XPadA|"). The walk never draws
// them by themselves (UIFLAG_TEXTTAG); the text draws them inline.
#include "ui/elements/UIInputIcons.h"

#include "ui/UIElement.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>
#include <vector>

namespace
{
bool g_gamepadInputMode = false;

// The icon's anchor sits this far down its height, so that it rests on the
// line like a capital letter.
constexpr float kInputIconAnchorY = 0.8f;

struct InputIcon
{
    const char* tag;
    const char* file;
};

constexpr InputIcon kInputIcons[] = {
    {"XPadStart", "button_star.dds"},
    {"XPadBack", "button_back.dds"},
    {"XPadLeftBumper", "bumper_left.dds"},
    {"XPadRightBumper", "bumper_right.dds"},
    {"XPadA", "button_a.dds"},
    {"XPadB", "button_b.dds"},
    {"XPadX", "button_x.dds"},
    {"XPadY", "button_y.dds"},
    {"XPadLeft", "dpad_left.dds"},
    {"XPadRight", "dpad_right.dds"},
    {"XPadUp", "dpad_up.dds"},
    {"XPadDown", "dpad_down.dds"},
    {"XPadLeftTrigger", "trigger_left.dds"},
    {"XPadRightTrigger", "trigger_right.dds"},
    {"XPadLeftBack", "lg.dds"},
    {"XPadRightBack", "rg.dds"},
    {"LeftStick", "stick_left.dds"},
    {"RightStick", "stick_right.dds"},
};
} // namespace

void SetInputIconsGamepadMode(bool gamepad)
{
    g_gamepadInputMode = gamepad;
}

bool IsInputIconsGamepadMode()
{
    return g_gamepadInputMode;
}

void UIElement::_SetInputIconsMode(u8 mode)
{
    if (mode == m_inputIconsMode)
        return;
    m_inputIconsMode = mode;
    _RefreshInputIcons();
}

void UIElement::_RefreshInputIcons()
{
    std::vector<UIElement*> icons;
    for (UIElement* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if ((child->GetFlags() & UIFLAG_TEXTTAG) != 0)
            icons.push_back(child);
    }
    for (UIElement* icon : icons)
        icon->Release();

    const bool show = m_inputIconsMode == kInputIconsAlways ||
                      (m_inputIconsMode == kInputIconsInGamepadMode && IsInputIconsGamepadMode());
    if (!show)
        return;
    const float height = IsUITextBase() ? static_cast<const UITextBase*>(this)->GetFontHeight() : 0.0f;
    for (const InputIcon& entry : kInputIcons)
    {
        auto* icon = new UIPicture();
        icon->RaiseFlag(UIFLAG_TEXTTAG);
        icon->SetSize(height, height);
        icon->SetAnchor(0.0f, kInputIconAnchorY * height, 0.0f);
        icon->SetRenderGatheringChannel(0);
        icon->SetTag(entry.tag);
        char path[96];
        std::snprintf(path, sizeof(path), "System/InputIcons/XBox/%s", entry.file);
        icon->SetTexture(path, 0, -1);
        AddChild(icon);
    }
}
