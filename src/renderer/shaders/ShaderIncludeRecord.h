#pragma once
#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

class ShaderFileReader;

// The files a shader's source included during its last compilation, each
// with its modification time, so that a reload can tell whether the
// compiled code is still current. Names are relative to the shader source
// folder and kept as "|" + name runs; each file is recorded once, in the
// order it was first included.
class ShaderIncludeRecord
{
public:
    // Answers the modification time of an included file; false when it does
    // not open.
    using TimeQuery = std::function<bool(const std::string& name, u64& time)>;

    void Reset();
    // Records `name` with `time`; a name already recorded keeps its entry.
    void Add(const std::string& name, u64 time);

    // The cache-file form: u32 name length, the names, u32 count, one u64 time
    // per name. Read replaces both lists, or leaves the record empty and
    // answers false when the bytes run short or do not describe a record of
    // safe include names (a count that does not match the names, a name that
    // could leave the source folder).
    bool Read(ShaderFileReader& reader);
    void Write(std::string& out) const;

    // True when nothing is recorded or every recorded file still opens with
    // its recorded time. The first form asks the file system, in the shader
    // source folder.
    bool AreIncludesUnchanged() const;
    bool AreIncludesUnchanged(const TimeQuery& query) const;

    const std::string& GetNames() const { return m_names; }
    const std::vector<u64>& GetTimes() const { return m_times; }
    // The recorded names, one per entry, in order.
    std::vector<std::string> GetNameList() const;

private:
    std::string m_names;
    std::vector<u64> m_times;
};

// The modification time of a file in the shader source folder, as the file
// system reports it; false when it does not open. Only names that pass
// IsSafeShaderIncludeName are looked up.
bool GetShaderSourceFileTime(const std::string& name, u64& time);
