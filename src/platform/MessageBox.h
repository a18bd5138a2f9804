#pragma once

namespace platform
{
// Shows a modal error box with no owner window. Without a display the text
// goes to standard error instead.
void ShowErrorBox(const char* caption, const char* text);
} // namespace platform
