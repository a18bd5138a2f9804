#include "renderer/shaders/CompiledShaderFile.h"
#include "renderer/shaders/ShaderFileBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
CompiledShader MakeCompiledShader(u64 stamp)
{
    CompiledShader shader;
    shader.definitionsStamp = stamp;
    shader.sourceTime = 0x0102030405060708ull;
    shader.code = "#version 330 core\nvoid main() { pixel(); }\n";
    shader.includes.Add("Common.glsl", 11);
    shader.includes.Add("lib/Math.glsl", 0xFFFFFFFF00000001ull);
    return shader;
}

CompiledShaderVerdict ReadBytes(const std::string& bytes, u64 currentStamp, CompiledShader& out)
{
    return ReadCompiledShader(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), currentStamp, out);
}

// `bytes` with the u32 at `offset` replaced.
std::string WithU32(std::string bytes, size_t offset, u32 value)
{
    std::string field;
    AppendLE32(field, value);
    bytes.replace(offset, 4, field);
    return bytes;
}
} // namespace

TEST(CompiledShaderFile, WritesTheLayoutAndReadsItBack)
{
    const std::string bytes = WriteCompiledShader(MakeCompiledShader(77));
    const std::string code = MakeCompiledShader(77).code;
    ASSERT_EQ(bytes.size(), 28 + code.size() + 4 + 26 + 4 + 16);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xD6\x1B\x98\xF3\x04\x00\x00\x00", 8));
    EXPECT_EQ(bytes.substr(8, 8), std::string("\x4D\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(bytes.substr(16, 8), std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
    EXPECT_EQ(bytes.substr(28, code.size()), code);
    EXPECT_EQ(bytes.substr(32 + code.size(), 26), "|Common.glsl|lib/Math.glsl");

    CompiledShader read;
    ASSERT_EQ(ReadBytes(bytes, 77, read), CompiledShaderVerdict::kAccepted);
    EXPECT_EQ(read.definitionsStamp, 77u);
    EXPECT_EQ(read.sourceTime, 0x0102030405060708ull);
    EXPECT_EQ(read.code, code);
    EXPECT_EQ(read.includes.GetNames(), "|Common.glsl|lib/Math.glsl");
    EXPECT_EQ(read.includes.GetTimes(), (std::vector<u64>{11, 0xFFFFFFFF00000001ull}));
}

TEST(CompiledShaderFile, AcceptsOnlyTheCurrentDefinitionsUnlessNoneAreLoaded)
{
    const std::string good = WriteCompiledShader(MakeCompiledShader(77));
    struct Case
    {
        const char* what;
        std::string bytes;
        u64 currentStamp;
        CompiledShaderVerdict verdict;
    };
    const Case cases[] = {
        {"current", good, 77, CompiledShaderVerdict::kAccepted},
        {"stale stamp", good, 78, CompiledShaderVerdict::kStale},
        {"version 3", WithU32(good, 4, 3), 77, CompiledShaderVerdict::kStale},
        {"other magic", WithU32(good, 0, 0x12345678), 77, CompiledShaderVerdict::kStale},
        {"no definitions, version 3", WithU32(good, 4, 3), 0, CompiledShaderVerdict::kAccepted},
        {"no definitions, other stamp", good, 0, CompiledShaderVerdict::kAccepted},
        {"code size past the end", WithU32(good, 24, 0xFFFFFFF0), 77, CompiledShaderVerdict::kDamaged},
        {"name length past the end", WithU32(good, 28 + 43, 0x7FFFFFFF), 77, CompiledShaderVerdict::kDamaged},
        {"more times than names", WithU32(good, 28 + 43 + 4 + 26, 3), 77, CompiledShaderVerdict::kDamaged},
        {"trailing names byte", good.substr(0, 28 + 43 + 4 + 25), 77, CompiledShaderVerdict::kDamaged},
    };
    for (const Case& c : cases)
    {
        CompiledShader read;
        EXPECT_EQ(ReadBytes(c.bytes, c.currentStamp, read), c.verdict) << c.what;
        if (c.verdict != CompiledShaderVerdict::kAccepted)
        {
            EXPECT_TRUE(read.code.empty() && read.includes.GetNames().empty()) << c.what;
        }
    }

    // Every truncation is damaged (or, short of the stamp, stale), never accepted.
    for (size_t length = 0; length < good.size(); ++length)
    {
        CompiledShader read;
        EXPECT_NE(ReadBytes(good.substr(0, length), 77, read), CompiledShaderVerdict::kAccepted) << length;
    }
}

TEST(CompiledShaderFile, RefusesIncludeNamesThatLeaveTheSourceFolder)
{
    for (const char* name : {"../Secret.glsl", "/etc/passwd", "C:/x.glsl", "a\\b.glsl"})
    {
        CompiledShader shader = MakeCompiledShader(5);
        shader.includes.Reset();
        shader.includes.Add(name, 1);
        CompiledShader read;
        EXPECT_EQ(ReadBytes(WriteCompiledShader(shader), 5, read), CompiledShaderVerdict::kDamaged) << name;
    }
}

TEST(ShaderIncludeRecord, IsUnchangedOnlyWhileEveryFileKeepsItsTime)
{
    std::map<std::string, u64> disk = {{"Common.glsl", 11}, {"lib/Math.glsl", 12}};
    const ShaderIncludeRecord::TimeQuery query = [&disk](const std::string& name, u64& time)
    {
        const auto found = disk.find(name);
        if (found == disk.end())
            return false;
        time = found->second;
        return true;
    };
    ShaderIncludeRecord record;
    EXPECT_TRUE(record.AreIncludesUnchanged(query));
    record.Add("Common.glsl", 11);
    record.Add("lib/Math.glsl", 12);
    record.Add("Common.glsl", 99); // a second inclusion keeps the first entry
    EXPECT_EQ(record.GetNameList(), (std::vector<std::string>{"Common.glsl", "lib/Math.glsl"}));
    EXPECT_TRUE(record.AreIncludesUnchanged(query));
    disk["lib/Math.glsl"] = 13;
    EXPECT_FALSE(record.AreIncludesUnchanged(query));
    disk["lib/Math.glsl"] = 12;
    disk.erase("Common.glsl");
    EXPECT_FALSE(record.AreIncludesUnchanged(query));
}
