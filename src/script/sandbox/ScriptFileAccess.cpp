#include "script/sandbox/ScriptFileAccess.h"

#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "filesystem/FileSystem.h"

#include <cstring>
#include <strings.h>

namespace
{
const char* const kWritableMounts[] = {"user", "locals"};
const char* const kProjectMount = "project";

DynarraySafe<NameString>& Allowances()
{
    static DynarraySafe<NameString> allowances;
    return allowances;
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

// Whether the host path of `path` lies in the project folder (which the
// "user" mount contains).
bool LandsInProject(const char* path)
{
    FileSystem& files = FileSystem::Get();
    char project[kMaxPathLength];
    char target[kMaxPathLength];
    if (!files.GetPhysicalPath(kProjectMount, nullptr, nullptr, project, sizeof(project)) ||
        !files.GetPhysicalPath(path, nullptr, nullptr, target, sizeof(target)))
        return false;
    size_t length = std::strlen(project);
    while (length > 0 && project[length - 1] == '/')
        --length;
    // Folder mounts find names without regard to case, so the comparison
    // ignores it too.
    return strncasecmp(project, target, length) == 0 && (target[length] == '\0' || target[length] == '/');
}
} // namespace

ScriptPath ResolveScriptPath(const char* name, ScriptFileMode mode)
{
    ScriptPath result;
    if (!name || !*name || IsPhysicalPath(name))
    {
        result.refusal = "not a logical path";
        return result;
    }
    if (!BuildLogicalPath(result.path, sizeof(result.path), name, nullptr, nullptr) ||
        !IsSafeDataPath(result.path))
    {
        result.refusal = "not a logical path";
        return result;
    }
    if (mode == ScriptFileMode::Read)
        return result;

    char mount[kMaxPathLength];
    if (!GetMountName(mount, sizeof(mount), result.path))
    {
        result.refusal = "not a logical path";
        return result;
    }
    if (strcasecmp(mount, kProjectMount) == 0)
    {
        if (!IsAllowedProjectFile(result.path))
            result.refusal = "the project folder is not written by scripts";
        return result;
    }
    bool writable = false;
    for (const char* allowed : kWritableMounts)
        writable = writable || strcasecmp(mount, allowed) == 0;
    if (!writable)
        result.refusal = "scripts write only into \"user\" and \"locals\"";
    else if (LandsInProject(result.path) && !IsAllowedProjectFile(result.path))
        result.refusal = "the project folder is not written by scripts";
    return result;
}

void AllowScriptWrite(const char* logicalPath)
{
    if (logicalPath && *logicalPath && !IsAllowedProjectFile(logicalPath))
        Allowances().Add(NameString(logicalPath));
}

void ClearScriptWriteAllowances()
{
    Allowances().Clear();
}
