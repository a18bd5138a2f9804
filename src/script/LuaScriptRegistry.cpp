/*
 * Appends one fixed-size path entry for each script file reported, replacing the array with a
 * larger one when it is full.
 */
#include "script/LuaScriptRegistry.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"

#include <cstring>
#include <new>

LuaScriptRegistry::~LuaScriptRegistry()
{
    delete[] m_paths;
}

void LuaScriptRegistry::OnFileExecuted(const char* name, const char* folder)
{
    if (m_count == m_capacity)
    {
        // Grows by exactly one entry: reports list a handful of files.
        PathEntry* grown = new (std::nothrow) PathEntry[m_count + 1];
        if (!grown)
        {
            GameConsole::PrintErrorMessage(kChannelScriptFiles, "Out of memory listing script file %s",
                                           name ? name : "");
            // The file goes unlisted, but the earlier entries stay intact.
            return;
        }
        if (m_count > 0)
            std::memcpy(grown, m_paths, sizeof(PathEntry) * m_count);
        // Freed only after the old entries are copied.
        delete[] m_paths;
        m_paths = grown;
        m_capacity = m_count + 1;
    }
    char* entry = m_paths[m_count];
    entry[0] = '\0';
    char built[kMaxPathLength] = {};
    if (FileSystem::BuildLogicalPath(built, sizeof(built), name, nullptr, folder))
    {
        const size_t length = strnlen(built, kPathSize - 1);
        std::memcpy(entry, built, length);
        entry[length] = '\0';
    }
    // A path that could not be built still counts, as an empty string, so entries keep the order
    // of execution.
    ++m_count;
}
