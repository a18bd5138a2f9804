/*
 * Turns a statistics record into line-based text and back, and moves that text to and from disk.
 * Saving formats the record before any file is touched; loading reads the file into memory under a
 * size cap and then parses it. The name check ties both directions together: an accepted name
 * holds no white space, so a line splits cleanly into kind, name and value. Formatting does not
 * check names, so a record must already hold valid ones.
 */
#include "platform/store/StoreStatsFile.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
constexpr const char* kHeader = "kelderwick-store-stats 1";

bool ParseI64(const std::string& text, i64 minimum, i64 maximum, i64& out)
{
    if (text.empty())
    {
        return false;
    }
    // strtoll reports overflow only through errno and never clears it, so a stale value would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses trailing characters: "12x" stops at the x, short of the end.
    if (errno != 0 || end != text.c_str() + text.size() || value < minimum || value > maximum)
    {
        return false;
    }
    out = value;
    return true;
}

bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty())
    {
        return false;
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Overflow needs no errno check: "1e39" becomes infinity and is refused here, as are a written
    // "inf" or "nan".
    if (end != text.c_str() + text.size() || !std::isfinite(value))
    {
        return false;
    }
    out = value;
    return true;
}

// A field holding a zero byte would be cut short wherever the name is used
// as C text: the record would keep a name no caller can ask for.
bool IsValidNameField(const std::string& name)
{
    return name.find('\0') == std::string::npos && IsValidStoreName(name.c_str());
}
} // namespace

bool IsValidStoreName(const char* name)
{
    if (name == nullptr)
    {
        return false;
    }
    const size_t length = std::strlen(name);
    if (length == 0 || length > kMaxStoreNameLength)
    {
        return false;
    }
    for (size_t i = 0; i < length; ++i)
    {
        const char c = name[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-' || c == '.';
        if (!allowed)
        {
            return false;
        }
    }
    return true;
}

std::string FormatStoreStats(const StoreStatsRecord& record)
{
    std::string text = std::string(kHeader) + "\n";
    // With a valid name the longest line is an achievement: 12 + 127 + 1 + 10 + 1 = 151
    // characters. A longer name could be cut, losing its line feed and merging two records.
    char line[256];
    for (const auto& [name, value] : record.ints)
    {
        std::snprintf(line, sizeof(line), "int %s %d\n", name.c_str(), static_cast<int>(value));
        text += line;
    }
    for (const auto& [name, value] : record.floats)
    {
        // Nine significant digits bring back the same float: 0.1f is written as 0.100000001 and
        // reads back unchanged.
        std::snprintf(line, sizeof(line), "float %s %.9g\n", name.c_str(), static_cast<double>(value));
        text += line;
    }
    for (const auto& [name, time] : record.achievements)
    {
        std::snprintf(line, sizeof(line), "achievement %s %u\n", name.c_str(), static_cast<unsigned>(time));
        text += line;
    }
    return text;
}

bool ParseStoreStats(const std::string& text, StoreStatsRecord& record, std::string& error)
{
    record = StoreStatsRecord();
    // Lines collect here and reach the caller only once all have passed, so a bad last line leaves
    // `record` empty.
    StoreStatsRecord parsed;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader)
    {
        error = "unknown header";
        return false;
    }
    u32 lineNumber = 1;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        if (line.empty())
        {
            continue;
        }
        std::istringstream fields(line);
        std::string kind, name, value, extra;
        fields >> kind >> name >> value;
        // An empty value means fewer than three fields; a readable `extra` means more, so "int
        // kills 5 6" is refused.
        const bool wellFormed = !value.empty() && !(fields >> extra) && IsValidNameField(name);
        bool parsedLine = false;
        if (wellFormed && kind == "int")
        {
            i64 number = 0;
            parsedLine = ParseI64(value, INT32_MIN, INT32_MAX, number);
            // Stored even when parsing failed: "int kills 2147483648" leaves 0 here, but the
            // return below discards `parsed`. A repeated name keeps its last value.
            parsed.ints[name] = static_cast<i32>(number);
        }
        else if (wellFormed && kind == "float")
        {
            float number = 0.0f;
            parsedLine = ParseFloat(value, number);
            parsed.floats[name] = number;
        }
        else if (wellFormed && kind == "achievement")
        {
            i64 time = 0;
            parsedLine = ParseI64(value, 0, UINT32_MAX, time);
            parsed.achievements[name] = static_cast<u32>(time);
        }
        if (!parsedLine)
        {
            error = "bad line " + std::to_string(lineNumber);
            return false;
        }
    }
    record = std::move(parsed);
    return true;
}

bool LoadStoreStatsFile(const std::string& path, StoreStatsRecord& record, std::string& error)
{
    record = StoreStatsRecord();
    // Only a regular file: a FIFO in the user folder must not hang the start.
    RegularFileStatus status;
    FILE* file = OpenRegularFile(path.c_str(), RegularFileAccess::Read, &status);
    if (file == nullptr)
    {
        error = status.refusal == RegularFileRefusal::NotRegular
                    ? path + " is " + status.kind + ", not a regular file"
                    : "cannot open " + path;
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t got;
    bool tooLarge = false;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
    {
        // Tested before appending, so the text never outgrows the limit; a file of exactly that
        // size still loads.
        if (text.size() + got > kMaxStoreStatsFileBytes)
        {
            tooLarge = true;
            break;
        }
        text.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || readError)
    {
        error = tooLarge ? "file too large" : "read error";
        return false;
    }
    return ParseStoreStats(text, record, error);
}

bool SaveStoreStatsFile(const std::string& path, const StoreStatsRecord& record, std::string& error)
{
    const std::string text = FormatStoreStats(record);
    const std::string temporary = path + ".tmp";
    // Truncation clears what an interrupted save may have left; mode 0600 lets only the owner read
    // or write a newly created file.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        error = "cannot create " + temporary;
        return false;
    }
    size_t written = 0;
    while (written < text.size())
    {
        // write may take only part of the text, so each pass continues after the bytes already
        // accepted.
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n <= 0)
        {
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The data is flushed before the rename below, so the new name is not given to contents still
    // waiting to be written.
    const bool complete = written == text.size() && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    // The rename runs only when writing, flushing and closing all succeeded.
    if (!complete || !closed || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}
} // namespace platform
