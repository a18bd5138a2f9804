/*
 * Builds, classifies and compares engine paths, and checks that their components cannot climb out
 * of a mount. BuildLogicalPath joins its parts through PathBuilder, which remembers an overflow so
 * that it is tested once at the end. The three containment checks share ForEachComponent;
 * IsInsideMount accepts empty components, the other two refuse them.
 */
#include "filesystem/path/LogicalPath.h"

#include "core/log/GameConsole.h"

#include <cstring>

namespace
{
bool IsSeparatorOrDot(char c)
{
    return c == '\\' || c == '/' || c == '.';
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Appends to the caller's buffer and keeps it terminated. A piece that does not fit is dropped
// whole and sets m_overflow, which stays set even if a later, shorter piece fits.
class PathBuilder
{
public:
    PathBuilder(char* buffer, u32 size) : m_buffer(buffer), m_size(size) {}

    void Append(const char* text, size_t count)
    {
        // The extra 1 is the terminator: with a size of 260 the text may grow to 259 characters.
        if (m_length + count + 1 > m_size)
        {
            m_overflow = true;
            return;
        }
        std::memcpy(m_buffer + m_length, text, count);
        m_length += count;
        m_buffer[m_length] = '\0';
    }
    // Can empty the buffer: a directory of "../" leaves nothing, and the name is then handled as
    // if no directory had been given.
    void StripTrailing()
    {
        while (m_length > 0 && IsSeparatorOrDot(m_buffer[m_length - 1]))
            m_buffer[--m_length] = '\0';
    }
    size_t Length() const { return m_length; }
    bool Overflow() const { return m_overflow; }

private:
    char* m_buffer;
    u32 m_size;
    size_t m_length = 0;
    bool m_overflow = false;
};
} // namespace

bool BuildLogicalPath(char* buffer, u32 size, const char* name, const char* extension, const char* directory)
{
    if (!buffer || size == 0)
        return false;
    buffer[0] = '\0';
    PathBuilder path(buffer, size < kMaxPathLength ? size : kMaxPathLength);
    if (directory)
    {
        path.Append(directory, std::strlen(directory));
        path.StripTrailing();
    }
    if (name)
    {
        const char* rest = name;
        // After a directory, leading separators and dots go: "maps/" with "./a" gives "maps/a".
        // Without one only dots go, so "//home/x" keeps the slashes that mark it as physical.
        if (path.Length() != 0)
        {
            while (*rest && IsSeparatorOrDot(*rest))
                ++rest;
        }
        else
        {
            while (*rest == '.')
                ++rest;
        }
        if (*rest)
        {
            if (path.Length() != 0)
                path.Append("/", 1);
            path.Append(rest, std::strlen(rest));
            path.StripTrailing();
        }
    }
    if (extension)
    {
        bool meaningful = false;
        for (const char* c = extension; *c; ++c)
            meaningful = meaningful || !IsSeparatorOrDot(*c);
        if (meaningful)
        {
            path.Append(".", 1);
            path.Append(extension, std::strlen(extension));
        }
    }
    // By now the buffer may hold a path with a piece missing from its middle, so it is emptied
    // rather than returned.
    if (path.Overflow())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "FileSystem: path too long: %s%s%s",
                                       directory ? directory : "", directory && name ? "/" : "",
                                       name ? name : "");
        buffer[0] = '\0';
        return false;
    }
    for (char* c = buffer; *c; ++c)
    {
        if (*c == '\\')
            *c = '/';
    }
    return true;
}

// The two slashes may be of either kind. Reading path[1] is in bounds because path[0] is not the
// terminator.
bool IsPhysicalPath(const char* path)
{
    if (!path || !path[0])
        return false;
    const bool slashes = (path[0] == '/' || path[0] == '\\') && (path[1] == '/' || path[1] == '\\');
    const bool drive =
        ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z')) && path[1] == ':';
    return slashes || drive;
}

bool GetMountName(char* buffer, u32 size, const char* path)
{
    if (!buffer || size == 0 || !path)
        return false;
    buffer[0] = '\0';
    // Only "/" ends the name here, so "\" must already have been converted, as BuildLogicalPath
    // does. "data/a.txt" gives "data" and needs a buffer of 5; a leading "/" gives length 0 and
    // fails.
    const char* end = std::strchr(path, '/');
    const size_t length = end ? static_cast<size_t>(end - path) : std::strlen(path);
    if (length == 0 || length + 1 > size || length + 1 > kMaxPathLength)
        return false;
    std::memcpy(buffer, path, length);
    buffer[length] = '\0';
    return true;
}

int ComparePathsNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // Compared as unsigned, so bytes above 127 sort after ASCII. Folding to lower case also
        // puts "_" before every letter.
        const unsigned char ca = static_cast<unsigned char>(LowerAscii(*a));
        const unsigned char cb = static_cast<unsigned char>(LowerAscii(*b));
        if (ca != cb || ca == 0)
            return ca < cb ? -1 : (ca > cb ? 1 : 0);
    }
}

namespace
{
// Calls `visit(start, length)` for every "/"-separated component of `path`,
// empty ones included, and stops early when it answers false.
template <typename Visit> bool ForEachComponent(const char* path, Visit visit)
{
    const char* start = path;
    for (const char* c = path;; ++c)
    {
        // The terminator closes the last component: "a//b" visits "a", "" and "b", and an empty
        // path visits one empty component.
        if (*c == '/' || *c == '\\' || *c == '\0')
        {
            if (!visit(start, static_cast<size_t>(c - start)))
                return false;
            if (*c == '\0')
                return true;
            start = c + 1;
        }
    }
}

bool IsDotDot(const char* start, size_t length)
{
    return length == 2 && start[0] == '.' && start[1] == '.';
}
} // namespace

bool IsInsideMount(const char* pathInMount)
{
    if (!pathInMount)
        return false;
    // Empty components must pass, because the text after a mount name starts with "/" and so
    // begins with one.
    return ForEachComponent(pathInMount,
                            [](const char* start, size_t length) { return !IsDotDot(start, length); });
}

bool StaysInsideWhenJoined(const char* relativePath)
{
    if (!relativePath || relativePath[0] == '\0' || relativePath[0] == '/' || relativePath[0] == '\\' ||
        std::strchr(relativePath, ':') != nullptr)
        return false;
    // Refusing empty components also refuses a trailing separator, as in "a/".
    return ForEachComponent(relativePath, [](const char* start, size_t length)
                            { return length != 0 && !IsDotDot(start, length); });
}

bool IsSafeDataPath(const char* logicalPath)
{
    // The null and empty tests come first. A single leading "/" is not physical, but fails through
    // its empty first component.
    const bool safe = logicalPath && logicalPath[0] && !IsPhysicalPath(logicalPath) &&
                      ForEachComponent(logicalPath, [](const char* start, size_t length)
                                       { return length != 0 && !IsDotDot(start, length); });
    if (!safe)
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "FileSystem: refusing data path outside its mount: %s",
                                         logicalPath ? logicalPath : "(null)");
    return safe;
}
