#include "reflection/xml/XMLNesting.h"

#include <cctype>
#include <cstring>

namespace
{
// A cursor over the text that counts the lines it passes.
struct Scan
{
    const char* at;
    u32 line = 1;

    bool AtEnd() const { return *at == 0; }
    bool StartsWith(const char* prefix) const { return std::strncmp(at, prefix, std::strlen(prefix)) == 0; }
    void Step()
    {
        if (*at == '\n')
        {
            ++line;
        }
        ++at;
    }
    // Moves past the first `end` (or to the end of the text).
    void SkipPast(const char* end)
    {
        const size_t length = std::strlen(end);
        while (!AtEnd() && std::strncmp(at, end, length) != 0)
        {
            Step();
        }
        for (size_t i = 0; i < length && !AtEnd(); ++i)
        {
            Step();
        }
    }
};

bool StartsElement(char c)
{
    // As the parser tells an element from other markup: a letter, '_', or any
    // byte from 127 up (a multi-byte character).
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_' || static_cast<unsigned char>(c) >= 127;
}

// Moves past a start tag whose '<' the scan stands on; true when it ends
// with "/>" (an element without content). A quote opens a value only right
// after '=' (and blanks), as the parser reads attributes.
bool SkipStartTag(Scan& scan)
{
    scan.Step();
    bool afterEquals = false;
    while (!scan.AtEnd())
    {
        const char c = *scan.at;
        if (c == '>')
        {
            scan.Step();
            return false;
        }
        if (c == '/' && scan.at[1] == '>')
        {
            scan.Step();
            scan.Step();
            return true;
        }
        if (afterEquals && (c == '"' || c == '\''))
        {
            scan.Step();
            while (!scan.AtEnd() && *scan.at != c)
            {
                scan.Step();
            }
            if (!scan.AtEnd())
            {
                scan.Step();
            }
            afterEquals = false;
            continue;
        }
        if (c == '=')
        {
            afterEquals = true;
        }
        else if (std::isspace(static_cast<unsigned char>(c)) == 0)
        {
            afterEquals = false;
        }
        scan.Step();
    }
    return false;
}
} // namespace

bool CheckXMLNesting(const char* text, u32 limit, u32& line)
{
    Scan scan{text != nullptr ? text : ""};
    u32 depth = 0;
    while (!scan.AtEnd())
    {
        if (*scan.at != '<')
        {
            scan.Step();
            continue;
        }
        if (scan.StartsWith("<!--"))
        {
            scan.SkipPast("-->");
        }
        else if (scan.StartsWith("<![CDATA["))
        {
            scan.SkipPast("]]>");
        }
        else if (scan.StartsWith("</"))
        {
            depth = depth > 0 ? depth - 1 : 0;
            scan.SkipPast(">");
        }
        else if (StartsElement(scan.at[1]))
        {
            // An element without content still lies one level down.
            if (depth >= limit)
            {
                line = scan.line;
                return false;
            }
            if (!SkipStartTag(scan))
            {
                ++depth;
            }
        }
        else
        {
            // Declarations, "<!" markup and stray '<': up to the next '>',
            // the least the parser takes for any of them.
            scan.SkipPast(">");
        }
    }
    return true;
}
