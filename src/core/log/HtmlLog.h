#pragma once
#include "platform/Types.h"

#include <string>
#include <string_view>

// The fixed parts of "ConsoleOutput.html", byte for byte ("\r\n" line ends).
// The header declares UTF-8, the encoding of the engine's narrow text, which
// the log writes as it is given.
std::string_view HtmlLogHeader();
std::string_view HtmlLogFooter();
// The font colour of a severity ("#808000" for warnings), or null for none.
const char* HtmlLogColour(u8 severity);
// Escapes &, <, > and " so that logged text cannot form markup.
std::string EscapeHtml(std::string_view text);
