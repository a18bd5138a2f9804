/*
 * Turns the file names scripts give into logical paths and decides whether each may be read or
 * written. Reads need only a well-formed path; writes also pass WriteRefusal, which consults two
 * lists: the allowed files of "project" and the protected paths. Both lists last until they are
 * cleared and have no lock. Callers must look at the refusal before they use the path.
 */
#include "script/sandbox/ScriptFileAccess.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "core/names/NameString.h"

#include <cstring>
#include <strings.h>

namespace
{
const char* const kWritableMount = "locals";
const char* const kProjectMount = "project";

constexpr const char* kNotLogical = "not a logical path";

DynarraySafe<NameString>& Allowances()
{
    static DynarraySafe<NameString> allowances;
    return allowances;
}

DynarraySafe<NameString>& Protections()
{
    static DynarraySafe<NameString> protections;
    return protections;
}

bool IsAllowedProjectFile(const char* path)
{
    for (const NameString& allowed : Allowances())
    {
        if (strcasecmp(allowed.c_str(), path) == 0)
            return true;
    }
    return false;
}

// Whether `inner` is `outer` or lies inside it, without regard to case.
bool IsWithin(const char* inner, const char* outer)
{
    const size_t length = std::strlen(outer);
    // The character after the prefix must end the name or start a new component: "locals/save"
    // covers "locals/save/a.txt" but not "locals/saves.txt".
    return strncasecmp(inner, outer, length) == 0 && (inner[length] == '\0' || inner[length] == '/');
}

bool TouchesProtectedFile(const char* path)
{
    for (const NameString& entry : Protections())
    {
        // Tested both ways: with "locals/a/b.txt" protected, renaming "locals/a" would carry the
        // file along, so the folder is refused as well.
        if (IsWithin(path, entry.c_str()) || IsWithin(entry.c_str(), path))
            return true;
    }
    return false;
}

// A "." component names the folder it is in, so it would let a path reach a
// protected file under another spelling.
bool HasDotComponent(const char* path)
{
    for (const char* component = path; component;)
    {
        const char* end = std::strchr(component, '/');
        const size_t length = end ? static_cast<size_t>(end - component) : std::strlen(component);
        if (length == 1 && component[0] == '.')
            return true;
        component = end ? end + 1 : nullptr;
    }
    return false;
}

// The reason a write to the built logical `path` is refused, or null.
const char* WriteRefusal(const char* path)
{
    char mount[kMaxPathLength];
    if (!GetMountName(mount, sizeof(mount), path) || HasDotComponent(path))
        return kNotLogical;
    if (path[std::strlen(mount)] == '\0')
        return "a mount itself is not written by scripts";
    // Protections come before the mount rules, so neither an allowance nor the "locals" mount can
    // override one.
    if (TouchesProtectedFile(path))
        return "the engine keeps this file";
    if (strcasecmp(mount, kProjectMount) == 0)
        return IsAllowedProjectFile(path) ? nullptr : "the project folder is not written by scripts";
    if (strcasecmp(mount, kWritableMount) != 0)
        return "scripts write only into \"locals\"";
    return nullptr;
}
} // namespace

ScriptPath ResolveScriptPath(const char* name, ScriptFileMode mode)
{
    ScriptPath result;
    if (!name || !*name || IsPhysicalPath(name))
        result.refusal = kNotLogical;
    else if (!BuildLogicalPath(result.path, sizeof(result.path), name, nullptr, nullptr) ||
             !IsSafeDataPath(result.path))
        result.refusal = kNotLogical;
    else if (mode == ScriptFileMode::Write)
        result.refusal = WriteRefusal(result.path);
    // Only refused writes are logged; a refused read is left for the caller to report.
    if (result.refusal && mode == ScriptFileMode::Write)
        GameConsole::PrintWarningMessage(kChannelScriptFiles, "Script write refused: %s: %s", name ? name : "(null)",
                                         result.refusal);
    return result;
}

void AllowScriptWrite(const char* logicalPath)
{
    // An allowance counts only for a path in "project", since WriteRefusal asks for it there
    // alone, and it matches the whole path: allowing a folder opens none of the files in it.
    if (logicalPath && *logicalPath && !IsAllowedProjectFile(logicalPath))
        Allowances().Add(NameString(logicalPath));
}

void ClearScriptWriteAllowances()
{
    Allowances().Clear();
}

void ProtectFromScripts(const char* logicalPath)
{
    if (!logicalPath || !*logicalPath)
        return;
    for (const NameString& entry : Protections())
    {
        if (strcasecmp(entry.c_str(), logicalPath) == 0)
            return;
    }
    Protections().Add(NameString(logicalPath));
}

void ClearScriptFileProtections()
{
    Protections().Clear();
}

bool IsProtectedFromScripts(const char* logicalPath, const char* except)
{
    if (!logicalPath || !*logicalPath)
        return false;
    for (const NameString& entry : Protections())
    {
        // Skips that one entry only. With "locals/a" and "locals/a/b" protected and `except` set
        // to "locals/a", the path "locals/a" still answers true, because it holds the second
        // entry.
        if (except && strcasecmp(entry.c_str(), except) == 0)
            continue;
        if (IsWithin(logicalPath, entry.c_str()) || IsWithin(entry.c_str(), logicalPath))
            return true;
    }
    return false;
}
