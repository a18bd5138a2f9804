#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

class LocalizedStringTable;

namespace texttest
{
// A wide text as a comparable string; null gives "<null>".
std::u16string Wide(const unichar* text);

// The text form of a string file: UTF-16LE of `text` (UTF-8 here) behind
// the byte-order mark FF FE.
std::string TextFormFile(const std::u16string& text);

// Builds the binary form of a string table.
class BinaryTable
{
public:
    BinaryTable& Entry(const std::string& key, const std::u16string& text);
    // Raw bytes appended to the payload after the entries.
    BinaryTable& Raw(const std::string& bytes);
    // Overrides the entry count field (a lying count).
    BinaryTable& Count(u32 count);

    std::string Payload() const;
    // Payload size field, then the payload.
    std::string SizePrefixed() const;
    // Four unchecked bytes, then the payload (refill files, headerless packs).
    std::string WholeStream() const;

private:
    std::string m_entries;
    u32 m_count = 0;
    bool m_countSet = false;
    u32 m_entryCount = 0;
};

std::string Le16(u32 value);
std::string Le32(u32 value);

// The text of `key` with both form selectors "none", as a string.
std::u16string RawText(LocalizedStringTable& table, const char* key);
} // namespace texttest
