// The constant-block layouts against the register ranges the device
// uploads them to, the block-name rules, and the generated GLSL header that
// shaders read them through.
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "support/SourcePaths.h"
#include "rendercore/shaders/ShaderConstantHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct NamedBlock
{
    std::string name;
    u32 blockClass;
    const ShaderConstantLayout* layout;
};

std::vector<NamedBlock> AllBlocks(const ShaderConstantRegistry& registry)
{
    std::vector<NamedBlock> blocks = {
        {"GlobalVertexPerFrame", kShaderBlockPerFrame, &registry.GetVertexPerFrameLayout()},
        {"GlobalPixelPerFrame", kShaderBlockPerFrame, &registry.GetPixelPerFrameLayout()}};
    const char* suffixes[] = {"VertexPerObject", "PixelPerObject", "VertexPerDrawCall", "PixelPerDrawCall"};
    const u32 classes[] = {kShaderBlockPerObject, kShaderBlockPerObject, kShaderBlockPerDrawCall,
                           kShaderBlockPerDrawCall};
    for (const ShaderConstantRegistry::PrefixRecord& record : registry.GetPrefixRecords())
    {
        for (u32 i = 0; i < ShaderConstantRegistry::kPrefixBlocks; ++i)
        {
            if (!record.layouts[i].IsEmpty())
                blocks.push_back(
                    {std::string(record.prefix.c_str()) + suffixes[i], classes[i], &record.layouts[i]});
        }
    }
    return blocks;
}

class ShaderConstantRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { m_registry.DeclareLayouts(); }
    ShaderConstantRegistry m_registry;
};
} // namespace

TEST_F(ShaderConstantRegistryTest, EveryBlockFitsItsRegisterRangeWithoutOverlaps)
{
    const std::vector<NamedBlock> blocks = AllBlocks(m_registry);
    EXPECT_EQ(blocks.size(), 68u) << "two per-frame blocks and 66 prefix blocks are declared";
    for (const NamedBlock& block : blocks)
    {
        SCOPED_TRACE(block.name);
        const u32 registers = (block.layout->GetSize() + 15) / 16;
        EXPECT_LE(registers, kShaderBlockRegisterCount[block.blockClass]);
        // Per frame ends below c26, per draw call below c46, per object below
        // the bone matrices at c66.
        EXPECT_LE(kShaderBlockStartRegister[block.blockClass] + registers,
                  block.blockClass == kShaderBlockPerFrame      ? 26u
                  : block.blockClass == kShaderBlockPerDrawCall ? 46u
                                                                : 66u);
        std::vector<std::pair<u32, u32>> spans;
        for (const ShaderConstantMember& member : block.layout->GetMembers())
        {
            EXPECT_EQ(member.offset % 16, 0u) << member.name.c_str() << " starts inside a register";
            EXPECT_NE(ShaderConstantKindRegisters(member.kind), 0u) << member.name.c_str();
            EXPECT_GE(member.count, 1u) << member.name.c_str();
            spans.emplace_back(member.offset, member.GetEnd());
        }
        std::sort(spans.begin(), spans.end());
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].second, spans[i].first) << "members overlap at byte " << spans[i].first;
    }
    // The sizes the upload ranges are built around.
    EXPECT_EQ(m_registry.GetVertexPerFrameLayout().GetSize(), 416u);
    EXPECT_EQ(m_registry.GetPixelPerFrameLayout().GetSize(), 224u);
    const ShaderConstantLayout* mobileMesh = m_registry.FindBlockLayout("MobileMeshVertexPerObject");
    ASSERT_NE(mobileMesh, nullptr);
    EXPECT_EQ(mobileMesh->GetSize(), 320u);
    const ShaderConstantMember* probes = mobileMesh->FindMember("LightProbe");
    ASSERT_NE(probes, nullptr);
    EXPECT_EQ(probes->count, 6u);
    EXPECT_EQ(probes->offset, 160u);
    const ShaderConstantLayout* light = m_registry.FindBlockLayout("LightFinalPixelPerDrawCall");
    ASSERT_NE(light, nullptr);
    const ShaderConstantMember* cloud = light->FindMember("CloudTextureProjection");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->kind, static_cast<u32>(kShaderConstantRowPair));
    EXPECT_EQ(light->GetSize(), 320u);
}

TEST_F(ShaderConstantRegistryTest, BlockNamesFollowTheSuffixRules)
{
    // A bare suffix has no prefix; unknown names yield nothing.
    for (const char* name : {"VertexPerObject", "PixelPerObject", "VertexPerDrawCall", "PixelPerDrawCall",
                             "GlobalVertexPerFrameX", "MeshVertex", "", "globalvertexperframe"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_registry.GetBlockLayout(name), nullptr);
    }
    EXPECT_EQ(m_registry.GetBlockLayout(nullptr), nullptr);

    // The per-frame layout is the same one, emptied at every request.
    ShaderConstantLayout* frame = m_registry.GetBlockLayout("GlobalVertexPerFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsEmpty());
    frame->AddMember("Probe", kShaderConstantVector, 1, 0);
    EXPECT_EQ(m_registry.GetBlockLayout("GlobalVertexPerFrame"), frame);
    EXPECT_TRUE(frame->IsEmpty());
    EXPECT_NE(m_registry.GetBlockLayout("GlobalPixelPerFrame"), frame);

    // A prefix block is kept as declared, each suffix its own layout of one
    // record; a new prefix gets a record at its sorted position.
    ShaderConstantLayout* mesh = m_registry.GetBlockLayout("MeshVertexPerObject");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetMembers().size(), 3u);
    EXPECT_EQ(m_registry.GetBlockLayout("MeshVertexPerObject"), mesh);
    EXPECT_EQ(mesh->GetMembers().size(), 3u);
    EXPECT_NE(m_registry.GetBlockLayout("MeshVertexPerDrawCall"), mesh);
    const size_t records = m_registry.GetPrefixRecords().size();
    ShaderConstantLayout* fresh = m_registry.GetBlockLayout("AaaNewPixelPerDrawCall");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsEmpty());
    EXPECT_EQ(m_registry.GetPrefixRecords().size(), records + 1);
    // "MeshPixelPerObject" must not be read as "MeshPixel" + "PerObject" or
    // as a vertex block.
    EXPECT_NE(m_registry.GetBlockLayout("MeshPixelPerObject"), mesh);
    const std::vector<ShaderConstantRegistry::PrefixRecord>& sorted = m_registry.GetPrefixRecords();
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(std::strcmp(sorted[i - 1].prefix.c_str(), sorted[i].prefix.c_str()), 0);
    EXPECT_STREQ(sorted.front().prefix.c_str(), "AaaNew");

    // Declaring again starts from empty layouts; Clear empties everything.
    m_registry.DeclareLayouts();
    EXPECT_EQ(m_registry.FindBlockLayout("MeshVertexPerObject")->GetMembers().size(), 3u);
    EXPECT_EQ(m_registry.FindBlockLayout("AaaNewPixelPerDrawCall"), nullptr);
    EXPECT_EQ(m_registry.GetVertexPerFrameLayout().GetMembers().size(), 13u);
    m_registry.Clear();
    EXPECT_TRUE(m_registry.GetPrefixRecords().empty());
    EXPECT_TRUE(m_registry.GetVertexPerFrameLayout().IsEmpty());
    EXPECT_TRUE(m_registry.GetPixelPerFrameLayout().IsEmpty());
}

// The checked-in header must be what the registry generates. With
// VX_REWRITE_SHADER_CONSTANTS=1 the test rewrites it instead (look at the
// difference before committing it).
TEST(ShaderConstantHeader, CheckedInHeaderMatchesTheRegistry)
{
    ShaderConstantRegistry registry;
    registry.DeclareLayouts();
    const std::string generated = WriteShaderConstantHeader(registry);
    const std::string path =
        testsupport::SourceRoot() + "/data/common/Shaders/" + kShaderConstantHeaderName;
    const char* rewrite = std::getenv("VX_REWRITE_SHADER_CONSTANTS");
    if (rewrite != nullptr && std::strcmp(rewrite, "1") == 0)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << generated;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path << " is missing; rewrite it with VX_REWRITE_SHADER_CONSTANTS=1";
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_TRUE(stored.str() == generated)
        << path << " differs from the registry's layouts; rewrite it with VX_REWRITE_SHADER_CONSTANTS=1";
}

TEST(ShaderConstantHeader, MembersMapToTheirRegistersAndAliasesStayUnambiguous)
{
    ShaderConstantRegistry registry;
    registry.DeclareLayouts();
    const std::string header = WriteShaderConstantHeader(registry);
    const auto has = [&header](const std::string& line)
    { return header.find(line + "\n") != std::string::npos; };
    EXPECT_TRUE(has("#define GlobalVertexPerFrame_ViewProjMatrix mat4(vertexRegisters.c[0], "
                    "vertexRegisters.c[1], vertexRegisters.c[2], vertexRegisters.c[3])"));
    EXPECT_TRUE(has("#define ViewProjMatrix GlobalVertexPerFrame_ViewProjMatrix"));
    EXPECT_TRUE(has("#define GlobalPixelPerFrame_SunSpecularColor pixelRegisters.c[13]"));
    // Per object from c46, per draw call from c26; arrays take the index.
    EXPECT_TRUE(has("#define FontVertexPerObject_MappingTransform vertexRegisters.c[50]"));
    EXPECT_TRUE(has("#define MobileMeshVertexPerObject_LightProbe(i) vertexRegisters.c[56 + (i)]"));
    EXPECT_TRUE(has("#define LightFinalPixelPerDrawCall_CloudTextureProjection "
                    "mat2x4(pixelRegisters.c[33], pixelRegisters.c[34])"));
    EXPECT_TRUE(has("#define GraphVertexPerDrawCall_NodeParams(i) vertexRegisters.c[26 + (i)]"));
    // Short names only where one prefix's blocks of a stage do not share
    // them and no per-frame member has them.
    EXPECT_TRUE(has("#define OutlineColor FontPixelPerObject_OutlineColor"));
    EXPECT_FALSE(has("#define ShadowParams LightFinalPixelPerDrawCall_ShadowParams"));
    EXPECT_TRUE(has("#define ShadowParams GlobalPixelPerFrame_ShadowParams"));
}
