/*
 * Supplies the pieces of an HTML log page: fixed text for its top and bottom, a font colour looked
 * up by severity, and a filter that makes logged text fit to stand between tags. It keeps no
 * state; the header and footer come back as views of constants, while escaping builds a new
 * string.
 */
#include "core/log/HtmlLog.h"

namespace
{
constexpr std::string_view kHeader =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=UTF-8\">\r\n"
    "<title>Console Log</title>\r\n"
    "<style type=\"text/css\">\r\n"
    "body { background-color: white; color: black; }\r\n"
    "h1 { font-family: Verdana, Arial, sans-serif; font-size: 16pt; color: black; font-weight: bold; "
    "text-align: center; }\r\n"
    ".header { font-family: Verdana, Arial, sans-serif; font-size: 9pt; color: black; }\r\n"
    "div#msgs { font-family: Consolas, 'Courier New', Courier, monospace; font-size: 9pt; }\r\n"
    "div#msgs p { margin-top: 0; margin-bottom: 0; }\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<h1>Console Log</h1>\r\n";

constexpr std::string_view kFooter = "</div>\r\n</body>\r\n";

// Indexed by severity 0 to 6.
constexpr const char* kColours[7] = {nullptr, nullptr, nullptr, "#808000", "#FF0000", "#FF8000", nullptr};
} // namespace

std::string_view HtmlLogHeader()
{
    return kHeader;
}

std::string_view HtmlLogFooter()
{
    return kFooter;
}

const char* HtmlLogColour(u8 severity)
{
    // The bound check comes before the table read, so severity 7 and above gives null just as an
    // uncoloured entry does: 3 gives "#808000", 2 and 200 both give null.
    return severity < 7 ? kColours[severity] : nullptr;
}

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input means that an ampersand written by a replacement is not escaped
    // again: "a<b" becomes "a&lt;b". The bytes of multi-byte UTF-8 characters match no case and
    // are copied unchanged.
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}
