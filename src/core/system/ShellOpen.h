#pragma once

// Opens a web address with the desktop's handler (xdg-open), without a
// shell. Only "http://" and "https://" addresses are opened; anything else
// (files, other schemes, empty text) is refused with a logged warning.
// Answers whether the handler was started. Any thread.
bool ShellOpen(const char* address);
