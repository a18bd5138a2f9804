/*
 * Maps a block name to its layout. ParseBlockName splits the name into stage, class and prefix;
 * the per-frame blocks have their own two layouts, while the others live in records kept sorted by
 * prefix and found by binary search. GetBlockLayout and FindBlockLayout take the same path and
 * differ only when a record is missing or a per-frame block is asked for. Both rely on the order
 * that ComparePrefix defines.
 */
#include "rendercore/shaders/ShaderConstantRegistry.h"

#include <cstring>

namespace
{
const char kGlobalVertexPerFrame[] = "GlobalVertexPerFrame";
const char kGlobalPixelPerFrame[] = "GlobalPixelPerFrame";

struct SuffixRule
{
    const char* suffix;
    ShaderConstantRegistry::PrefixBlock block;
    bool vertexStage;
    u32 blockClass;
};

// Tested in this order.
const SuffixRule kSuffixRules[] = {
    {"VertexPerObject", ShaderConstantRegistry::kVertexPerObject, true, kShaderBlockPerObject},
    {"PixelPerObject", ShaderConstantRegistry::kPixelPerObject, false, kShaderBlockPerObject},
    {"VertexPerDrawCall", ShaderConstantRegistry::kVertexPerDrawCall, true, kShaderBlockPerDrawCall},
    {"PixelPerDrawCall", ShaderConstantRegistry::kPixelPerDrawCall, false, kShaderBlockPerDrawCall},
};

// Byte order of (text, length) against a name, as names sort.
int ComparePrefix(const NameString& name, const char* text, u32 length)
{
    // The text need not end at its length, so a prefix is compared in place inside a full block
    // name.
    const u32 nameLength = name.GetLength();
    const u32 common = nameLength < length ? nameLength : length;
    const int order = common != 0 ? std::memcmp(name.c_str(), text, common) : 0;
    if (order != 0)
        return order;
    // When the common part is equal the shorter one sorts first: Font before FontBig.
    return nameLength < length ? -1 : (nameLength > length ? 1 : 0);
}
} // namespace

bool ShaderConstantRegistry::ParseBlockName(const char* name, BlockName& parsed)
{
    // Fields of an earlier parse never survive, even when the name is rejected.
    parsed = BlockName();
    if (name == nullptr)
        return false;
    if (std::strcmp(name, kGlobalVertexPerFrame) == 0 || std::strcmp(name, kGlobalPixelPerFrame) == 0)
    {
        parsed.vertexStage = std::strcmp(name, kGlobalVertexPerFrame) == 0;
        parsed.blockClass = kShaderBlockPerFrame;
        return true;
    }
    const size_t length = std::strlen(name);
    for (const SuffixRule& rule : kSuffixRules)
    {
        const size_t suffixLength = std::strlen(rule.suffix);
        // A bare suffix has no prefix and names no block.
        if (length <= suffixLength || std::strcmp(name + length - suffixLength, rule.suffix) != 0)
            continue;
        parsed.vertexStage = rule.vertexStage;
        parsed.blockClass = rule.blockClass;
        // FontVertexPerObject has 19 characters and its suffix 15, so the prefix is the first 4,
        // Font.
        parsed.prefixLength = static_cast<u32>(length - suffixLength);
        parsed.prefixBlock = rule.block;
        return true;
    }
    return false;
}

void ShaderConstantRegistry::Clear()
{
    m_prefixes.clear();
    m_vertexPerFrame.Clear();
    m_pixelPerFrame.Clear();
}

size_t ShaderConstantRegistry::LowerBound(const char* prefix, u32 length) const
{
    // Everything before low sorts below the prefix and everything from high on does not; the
    // search ends where they meet, which is the size of the list when every record sorts below.
    size_t low = 0;
    size_t high = m_prefixes.size();
    while (low < high)
    {
        const size_t middle = (low + high) / 2;
        if (ComparePrefix(m_prefixes[middle].prefix, prefix, length) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

ShaderConstantLayout* ShaderConstantRegistry::GetBlockLayout(const char* name)
{
    BlockName parsed;
    if (!ParseBlockName(name, parsed))
        return nullptr;
    if (parsed.blockClass == kShaderBlockPerFrame)
    {
        ShaderConstantLayout& layout = parsed.vertexStage ? m_vertexPerFrame : m_pixelPerFrame;
        // Asking for a per-frame block starts its declaration over, so members added earlier are
        // gone.
        layout.Clear();
        return &layout;
    }
    const size_t position = LowerBound(name, parsed.prefixLength);
    if (position == m_prefixes.size() ||
        ComparePrefix(m_prefixes[position].prefix, name, parsed.prefixLength) != 0)
    {
        // Inserting at the lower bound keeps the list sorted, which later searches need. It also
        // moves records, so a prefix layout pointer obtained earlier must not be used after a new
        // prefix is added.
        PrefixRecord record;
        record.prefix.Set(name, parsed.prefixLength);
        m_prefixes.insert(m_prefixes.begin() + static_cast<std::ptrdiff_t>(position), std::move(record));
    }
    return &m_prefixes[position].layouts[parsed.prefixBlock];
}

const ShaderConstantLayout* ShaderConstantRegistry::FindBlockLayout(const char* name) const
{
    BlockName parsed;
    if (!ParseBlockName(name, parsed))
        return nullptr;
    if (parsed.blockClass == kShaderBlockPerFrame)
        return parsed.vertexStage ? &m_vertexPerFrame : &m_pixelPerFrame;
    const size_t position = LowerBound(name, parsed.prefixLength);
    if (position == m_prefixes.size() ||
        ComparePrefix(m_prefixes[position].prefix, name, parsed.prefixLength) != 0)
        return nullptr;
    // Not null only means that the prefix has a record: its four layouts come into being together,
    // so this one may still be empty.
    return &m_prefixes[position].layouts[parsed.prefixBlock];
}

ShaderConstantRegistry& GetShaderConstantRegistry()
{
    // Constructed at the first call, with no layouts until they are declared.
    static ShaderConstantRegistry s_registry;
    return s_registry;
}
