/*
 * Keeps the names and times of included files in two parallel lists, stores them in a cache file
 * and compares them with the present files. The names live in one string that GetNameList splits,
 * and the position of a name in that split is the index of its time. Add and Read must therefore
 * keep both lists equally long, and AreIncludesUnchanged relies on it.
 */
#include "renderer/shaders/ShaderIncludeRecord.h"

#include "filesystem/FileSystem.h"
#include "renderer/ShaderManager.h"
#include "renderer/shaders/ShaderFileBytes.h"
#include "renderer/shaders/ShaderPreprocessor.h"

#include <memory>

void ShaderIncludeRecord::Reset()
{
    m_names.clear();
    m_times.clear();
}

// The name must not contain "|", which would split it into two entries sharing one time.
void ShaderIncludeRecord::Add(const std::string& name, u64 time)
{
    for (const std::string& known : GetNameList())
    {
        if (known == name)
            return;
    }
    m_names += '|';
    m_names += name;
    m_times.push_back(time);
}

std::vector<std::string> ShaderIncludeRecord::GetNameList() const
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < m_names.size())
    {
        // Every run starts with "|"; the name ends at the next one.
        const size_t end = m_names.find('|', start + 1);
        // For "|a.h|b.h" the first pass has start 0 and end 4 and takes 3 characters from 1; the
        // second starts at 4 and takes 3 from 5.
        names.push_back(
            m_names.substr(start + 1, (end == std::string::npos ? m_names.size() : end) - start - 1));
        start = end == std::string::npos ? m_names.size() : end;
    }
    return names;
}

bool ShaderIncludeRecord::Read(ShaderFileReader& reader)
{
    Reset();
    u32 length = 0;
    std::string names;
    u32 count = 0;
    if (!reader.ReadU32(length) || !reader.ReadBytes(length, names) || !reader.ReadU32(count))
        return false;
    // Dividing the bytes left avoids an overflow of count * 8 and bounds the allocation below by
    // the file's real size.
    if (count > reader.GetRemaining() / 8)
        return false;
    // GetNameList skips the first character unseen, so a missing "|" would silently cost the first
    // name a letter.
    if (!names.empty() && names[0] != '|')
        return false;
    std::vector<u64> times(count);
    for (u64& time : times)
    {
        if (!reader.ReadU64(time))
            return false;
    }
    // Stored before the checks because GetNameList splits the member; it is cleared again on
    // failure, while m_times is still empty from Reset.
    m_names = names;
    const std::vector<std::string> list = GetNameList();
    bool safe = list.size() == count;
    for (const std::string& name : list)
        safe = safe && IsSafeShaderIncludeName(name);
    if (!safe)
    {
        m_names.clear();
        return false;
    }
    m_times = std::move(times);
    return true;
}

void ShaderIncludeRecord::Write(std::string& out) const
{
    AppendLE32(out, static_cast<u32>(m_names.size()));
    out += m_names;
    AppendLE32(out, static_cast<u32>(m_times.size()));
    for (u64 time : m_times)
        AppendShaderFileU64(out, time);
}

bool ShaderIncludeRecord::AreIncludesUnchanged(const TimeQuery& query) const
{
    const std::vector<std::string> names = GetNameList();
    for (size_t i = 0; i < names.size(); ++i)
    {
        u64 time = 0;
        if (i >= m_times.size() || !query(names[i], time) || time != m_times[i])
            return false;
    }
    return true;
}

bool ShaderIncludeRecord::AreIncludesUnchanged() const
{
    return AreIncludesUnchanged(&GetShaderSourceFileTime);
}

bool GetShaderSourceFileTime(const std::string& name, u64& time)
{
    if (!IsSafeShaderIncludeName(name))
        return false;
    std::unique_ptr<FileSystemInputStream> stream(FileSystem::Get().OpenDataInputStream(
        name.c_str(), nullptr, ShaderManager::GetShaderSourceFolder(), kFileFlagNone));
    if (stream == nullptr || !stream->IsOpen())
        return false;
    time = stream->GetFileTime();
    return true;
}
