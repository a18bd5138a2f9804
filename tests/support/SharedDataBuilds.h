#pragma once
#include "DataBuild.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace testsupport
{
// Data built from a source folder that no test changes (the project's sample
// data), kept for the whole test program: most tests mount the same sample,
// and building it again for each cost the sanitized runs minutes. Removed
// when the program ends.
class SharedDataBuilds
{
public:
    static SharedDataBuilds& Get()
    {
        static SharedDataBuilds builds;
        return builds;
    }
    // The folder holding the data built from `sources`, built on first use;
    // empty, with `error` set, when the build fails.
    std::string FolderFor(const std::string& sources, std::string& error)
    {
        auto found = m_folders.find(sources);
        if (found != m_folders.end())
            return found->second;
        if (m_root.empty())
        {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vx-shared-data-XXXXXX";
            if (!mkdtemp(pattern.data()))
            {
                error = "cannot make a folder for the shared data";
                return {};
            }
            m_root = pattern;
        }
        const std::string folder = m_root + "/" + std::to_string(m_folders.size());
        if (!databuild::BuildData(sources, folder, error))
            return {};
        m_folders[sources] = folder;
        return folder;
    }
    ~SharedDataBuilds()
    {
        if (!m_root.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_root, ignored);
        }
    }

private:
    std::string m_root;
    std::map<std::string, std::string> m_folders;
};
} // namespace testsupport
