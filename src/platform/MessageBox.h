#pragma once

namespace platform
{
// Shows a modal error box with no owner window. Without a display the text
// goes to standard error instead.
void ShowErrorBox(const char* caption, const char* text);

// Shows the modal error box only where a player can see it: a desktop
// session ($DISPLAY or $WAYLAND_DISPLAY) and a video driver that draws on it
// (not "offscreen" or "dummy"). Writes nowhere else; answers whether the box
// was shown.
bool ShowErrorBoxOnDisplay(const char* caption, const char* text);
} // namespace platform
