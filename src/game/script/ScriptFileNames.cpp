/*
 * Tests names character by character against one fixed set of ASCII characters, which the
 * single-name check and the path check share. The path check also accepts "/" between parts.
 */
#include "game/script/ScriptFileNames.h"

namespace
{
bool ScriptFileNameCharAllowed(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '!' ||
           c == '-';
}
} // namespace

bool IsScriptFileNamePart(const char* name)
{
    if (name == nullptr || *name == '\0')
        return false;
    for (const char* c = name; *c != '\0'; ++c)
    {
        if (!ScriptFileNameCharAllowed(*c))
            return false;
    }
    return true;
}

bool IsScriptFileNamePath(const char* path)
{
    if (path == nullptr)
        return false;
    // True while the current part has no character yet. Starting as true makes "/a" fail at its
    // first slash and "a//b" at its second, while "a/" and "" fail at the final return.
    bool partEmpty = true;
    for (const char* c = path; *c != '\0'; ++c)
    {
        if (*c == '/')
        {
            if (partEmpty)
                return false;
            partEmpty = true;
        }
        else if (ScriptFileNameCharAllowed(*c))
        {
            partEmpty = false;
        }
        else
        {
            return false;
        }
    }
    return !partEmpty;
}
