/*
 * Recognises texture patch sources by name and makes the patch from the two pictures. The name
 * functions rest on one case-blind search, yet cut their results from the caller's own spelling.
 * Making a patch converts both pictures to texture bytes in memory, then compares the two buffers
 * in one forward pass and writes a record for each stretch that differs.
 */
#include "TexturePatchConversion.h"

#include "TextureConversion.h"

#include <algorithm>
#include <cctype>

namespace databuild
{
namespace
{
constexpr const char* kPatchSourceEnding = ".patch.tga";
constexpr const char* kPatchTextureMarker = ".texture.";
constexpr size_t kPatchNumberDigits = 2;
constexpr u32 kPatchFieldLimit = 0xFFFF;
// Bytes of one record's skip and count: a run of equal bytes shorter than
// this costs less inside a record than as the start of a new one.
constexpr size_t kPatchRecordHeaderBytes = 4;

// Keeps the length, so a position found in the lowered copy also holds in the original. The
// unsigned char parameter matters: std::tolower is undefined for negative values other than EOF.
std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Writes the low `count` bytes of `value`, lowest first: 0x0102 with a count of 2 gives 02 01.
// Higher bytes are dropped, so two-byte values must stay within kPatchFieldLimit.
void AppendPatchValue(std::vector<u8>& bytes, u32 value, u32 count)
{
    for (u32 i = 0; i < count; ++i)
        bytes.push_back(static_cast<u8>((value >> (8 * i)) & 0xFF));
}

// The position of ".texture.NN" in a patch source, or npos.
size_t PatchMarkerPosition(const std::string& pathInMount)
{
    const std::string lower = LowerCase(pathInMount);
    const std::string ending = kPatchSourceEnding;
    const std::string marker = kPatchTextureMarker;
    if (lower.size() < ending.size() + marker.size() + kPatchNumberDigits ||
        lower.compare(lower.size() - ending.size(), ending.size(), ending) != 0)
        return std::string::npos;
    // The length test above keeps these subtractions from wrapping. "a.texture.03.patch.tga" has
    // 22 characters, so `digits` is 10 and `at` is 1.
    const size_t digits = lower.size() - ending.size() - kPatchNumberDigits;
    const size_t at = digits - marker.size();
    if (lower.compare(at, marker.size(), marker) != 0 || at == 0 ||
        !std::isdigit(static_cast<unsigned char>(lower[digits])) ||
        !std::isdigit(static_cast<unsigned char>(lower[digits + 1])))
        return std::string::npos;
    return at;
}
} // namespace

bool IsTexturePatchSource(const std::string& pathInMount)
{
    return PatchMarkerPosition(pathInMount) != std::string::npos;
}

std::string TexturePatchFileName(const std::string& pathInMount)
{
    return IsTexturePatchSource(pathInMount) ? pathInMount.substr(0, pathInMount.size() - 4) : pathInMount;
}

std::string TexturePatchBaseSource(const std::string& pathInMount)
{
    const size_t at = PatchMarkerPosition(pathInMount);
    // The number falls away, so patches 03 and 04 of one texture share a base. Empty when the path
    // is no patch source.
    return at == std::string::npos ? std::string() : pathInMount.substr(0, at) + ".tga";
}

bool MakeTexturePatch(const std::vector<u8>& from, const std::vector<u8>& to, std::vector<u8>& patch,
                      std::string& error)
{
    // Records replace bytes in place and cannot change the length. `patch` keeps its old content
    // on this failure.
    if (from.size() != to.size() || to.size() > 0xFFFFFFFFu)
    {
        error = "the variant's texture has " + std::to_string(to.size()) + " bytes, its base " +
                std::to_string(from.size());
        return false;
    }
    patch.clear();
    AppendPatchValue(patch, static_cast<u32>(to.size()), 4);
    const size_t size = to.size();
    // Everything before `cursor` is already covered by records. If only bytes 5 and 8 of 12
    // differ, the result is one record: skip 5, count 4.
    size_t cursor = 0;
    while (cursor < size)
    {
        size_t start = cursor;
        while (start < size && from[start] == to[start])
            ++start;
        // An equal tail needs no record, so identical inputs give the four header bytes alone.
        if (start == size)
            break;
        // The run goes on over differing bytes and over equal gaps shorter
        // than a record header.
        size_t end = start;
        while (end < size)
        {
            if (from[end] != to[end])
            {
                ++end;
                continue;
            }
            size_t gap = end;
            while (gap < size && gap - end < kPatchRecordHeaderBytes && from[gap] == to[gap])
                ++gap;
            if (gap == size || gap - end >= kPatchRecordHeaderBytes)
                break;
            end = gap;
        }
        // Fields are 16-bit: long skips and runs take several records.
        size_t skip = start - cursor;
        // A skip of 70000 becomes a record of 65535 with no bytes, leaving 4465 for the next one.
        while (skip > kPatchFieldLimit)
        {
            AppendPatchValue(patch, kPatchFieldLimit, 2);
            AppendPatchValue(patch, 0, 2);
            skip -= kPatchFieldLimit;
        }
        for (size_t run = start; run < end;)
        {
            const size_t count = std::min<size_t>(end - run, kPatchFieldLimit);
            // Only the first piece of a run carries the skip; later pieces start where the one
            // before ended.
            AppendPatchValue(patch, static_cast<u32>(run == start ? skip : 0), 2);
            AppendPatchValue(patch, static_cast<u32>(count), 2);
            patch.insert(patch.end(), to.begin() + static_cast<std::ptrdiff_t>(run),
                         to.begin() + static_cast<std::ptrdiff_t>(run + count));
            run += count;
        }
        cursor = end;
    }
    return true;
}

bool ConvertTexturePatchSource(const std::string& baseTga, const std::string& variantTga,
                               const std::string& sourceName, std::vector<u8>& patch, std::string& error)
{
    std::vector<u8> base;
    std::vector<u8> variant;
    if (!ConvertTgaToTexture(baseTga, sourceName + " (its base picture)", base, error) ||
        !ConvertTgaToTexture(variantTga, sourceName, variant, error))
        return false;
    if (!MakeTexturePatch(base, variant, patch, error))
    {
        error = sourceName + ": " + error + " (the pictures must have one size and depth)";
        return false;
    }
    return true;
}
} // namespace databuild
