/*
 * Converts XML shader definitions to the binary image, reads the image back and drives the shader
 * manager with it. The first two tests call the converter and reader directly, passing a stamp
 * through the image and freeing the families they get. The fixture's tests use the global manager
 * instead: they write Shaders.DefBin into a temporary "common" folder mounted in the file system,
 * then load it with _LoadDefinitions or Init. The hardware depth bits and the manager outlive a
 * single test, so TearDown resets both.
 */
#include "renderer/ShaderManager.h"
#include "support/SourcePaths.h"
#include "ShaderDefinitionsConversion.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "renderer/shaders/ShaderFamily.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads in binary mode, so line endings reach the converter unchanged. A file that cannot be
// opened gives an empty string rather than an error.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The order here differs from the sorted order the tests expect: UI stands before Font, and
// HARDWARE_DEPTH_RAWZ before HARDWARE_DEPTH. A conversion that kept the order of the XML would
// therefore fail the checks on indices and on variant names.
const char* const kSmallDefinitions = R"(<ShaderDefinitions>
    <ShaderFamily Name="UI">
        <ShaderOption Name="NO_TEXTURE" />
        <ShaderOption Name="HARDWARE_DEPTH_RAWZ" AffectsVertexShader="0" />
        <ShaderOption Name="HARDWARE_DEPTH" AffectsVertexShader="0" />
        <ShaderOption Name="BLUR_AS_COLOR" AffectsVertexShader="0" />
    </ShaderFamily>
    <ShaderFamily Name="Font" Deferred="1" />
</ShaderDefinitions>
)";
} // namespace

TEST(ShaderDefinitionsConversionTest, TheShippedDefinitionsConvertAndNameEveryBuiltInFamily)
{
    const std::string source = std::string(testsupport::DataSourceDir()) + "/common/Shaders/Shaders.DefBin.xml";
    u64 stamp = 0;
    std::string error;
    // The stamp is computed from the path of the XML file, before conversion, because
    // ConvertShaderDefinitions takes it as input and stores it in the image. The read further down
    // must return the same value.
    ASSERT_TRUE(databuild::HashShaderDefinitionsFolder(source, stamp, error)) << error;
    EXPECT_NE(stamp, 0u);
    std::vector<u8> image;
    ASSERT_TRUE(databuild::ConvertShaderDefinitions(ReadText(source), source, stamp, image, error)) << error;
    std::vector<ShaderFamily*> families;
    u64 readStamp = 0;
    ASSERT_EQ(ReadShaderDefinitions(image.data(), static_cast<u32>(image.size()), readStamp, families, error),
              ShaderDefinitionsResult::kOk)
        << error;
    EXPECT_EQ(readStamp, stamp);
    // Copies the names into strings so that the search compares text; searching an array of char
    // pointers would compare addresses. The match is exact in case, and families beyond the listed
    // ones do not fail the test.
    std::vector<std::string> names;
    for (const ShaderFamily* family : families)
        names.push_back(family->m_name.c_str());
    for (const char* family : {"SimpleShader",
                               "MeshWireframe",
                               "MeshOutlines",
                               "MobileFakeShadow",
                               "MobileLightmapComposition",
                               "Font",
                               "UI",
                               "BlurComposition",
                               "Video",
                               "CollisionVis",
                               "LightmapView",
                               "DeferredComposition",
                               "Light",
                               "LightCubeGeneration",
                               "LightFinalComponents",
                               "MeshShadowMap",
                               "Graph",
                               "Particle",
                               "SFXQuad",
                               "Postprocess",
                               "MeshSolid"})
        EXPECT_NE(std::find(names.begin(), names.end(), family), names.end()) << family;
    // The reader hands over raw pointers, so the caller has to free them once the names are no
    // longer needed.
    DeleteShaderFamilies(families);
}

TEST(ShaderDefinitionsConversionTest, SortsWithoutCaseAndRefusesWhatTheFileCannotHold)
{
    std::vector<u8> image;
    std::string error;
    ASSERT_TRUE(databuild::ConvertShaderDefinitions(kSmallDefinitions, "small", 5, image, error)) << error;
    std::vector<ShaderFamily*> families;
    u64 stamp = 0;
    ASSERT_EQ(ReadShaderDefinitions(image.data(), static_cast<u32>(image.size()), stamp, families, error),
              ShaderDefinitionsResult::kOk)
        << error;
    ASSERT_EQ(families.size(), 2u);
    // Font comes second in the XML but first after sorting, which is also why the manager finds
    // "ui" at index 1 later on.
    EXPECT_STREQ(families[0]->m_name.c_str(), "Font");
    EXPECT_TRUE(families[0]->m_deferred);
    // HARDWARE_DEPTH is a prefix of HARDWARE_DEPTH_RAWZ and sorts before it. These positions
    // matter beyond the listing: an option's index is its bit in the variant part of a shader
    // name.
    const char* const sorted[] = {"BLUR_AS_COLOR", "HARDWARE_DEPTH", "HARDWARE_DEPTH_RAWZ", "NO_TEXTURE"};
    ASSERT_EQ(families[1]->m_options.CurrentSize, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(families[1]->m_options[i].m_name.c_str(), sorted[i]);
    DeleteShaderFamilies(families);

    // Builds options O0 to O128, one more than the limit. A variant is written as 32 hex digits of
    // 4 bits each, which gives exactly 128 option bits.
    std::string manyOptions = "<ShaderDefinitions><ShaderFamily Name=\"Big\">";
    for (int i = 0; i < 129; ++i)
        manyOptions += "<ShaderOption Name=\"O" + std::to_string(i) + "\" />";
    manyOptions += "</ShaderFamily></ShaderDefinitions>";
    struct Case
    {
        std::string xml;
        const char* message;
    };
    // The length cases sit one past their limits: 88 characters against 87 for a family name, 256
    // against 255 for the enforced option names. "UI" and "ui" count as the same family because
    // names are compared without case. A misspelt attribute such as AffectsVertex is refused by
    // name instead of being ignored.
    const Case refused[] = {
        {manyOptions, "more than 128"},
        {"<ShaderDefinitions><ShaderFamily Name=\"" + std::string(88, 'L') + "\" /></ShaderDefinitions>",
         "longer than 87"},
        {"<ShaderDefinitions><ShaderFamily Name=\"UI\"><ShaderOption Name=\"A\" EnforcedOptionNames=\"" +
             std::string(256, 'B') + "\" /></ShaderFamily></ShaderDefinitions>",
         "longer than 255"},
        {"<ShaderDefinitions><ShaderFamily Name=\"UI\" /><ShaderFamily Name=\"ui\" /></ShaderDefinitions>",
         "named twice"},
        {"<ShaderDefinitions><ShaderFamily Name=\"UI\"><ShaderOption Name=\"A\" AffectsVertex=\"0\" />"
         "</ShaderFamily></ShaderDefinitions>",
         "no attribute \"AffectsVertex\""},
        {"<ShaderDefinitions><ShaderFamily Name=\"UI\"><ShaderParameterDefinition Type=\"Texture\" />"
         "</ShaderFamily></ShaderDefinitions>",
         "view text"},
        {"<ShaderDefinitions><Family Name=\"UI\" /></ShaderDefinitions>", "unexpected element"},
        {"<Shaders />", "not a <ShaderDefinitions>"},
    };
    for (const Case& c : refused)
    {
        // Without this, text left by the previous case could satisfy the search for this case's
        // message.
        error.clear();
        EXPECT_FALSE(databuild::ConvertShaderDefinitions(c.xml, "bad.xml", 5, image, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

class ShaderManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reader is started and the folder mounted before the resource manager is initialised;
        // TearDown undoes the steps in the reverse order.
        PhysicalFileReader::Get().Start();
        m_common = m_home.Path() + "/common";
        std::filesystem::create_directories(m_common + "/Shaders");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", m_common.c_str()));
        ASSERT_TRUE(ResourceManager::Get().Init(false));
    }
    void TearDown() override
    {
        // The depth bits are static, so bits set by one test would otherwise add options to the
        // names requested in the next. The shader manager closes before the resource manager
        // because its built-in entries hold resources.
        ShaderManager::SetHardwareDepthOptionBits(0);
        GetShaderManager().Close();
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }
    // The ASSERT returns from this helper only. If the conversion fails, no file is written, and
    // the caller's own assertion on the load then stops the test.
    void WriteDefinitions(const char* xml)
    {
        std::vector<u8> image;
        std::string error;
        ASSERT_TRUE(databuild::ConvertShaderDefinitions(xml, "test", 0x5157, image, error)) << error;
        WriteFile(image);
    }
    void WriteFile(const std::vector<u8>& bytes)
    {
        // Truncation matters when a test writes a second, shorter image over the first: no old
        // bytes may remain at the end. The stream closes on return, so the data is complete before
        // the manager loads it.
        std::ofstream file(m_common + "/Shaders/Shaders.DefBin", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    testsupport::TempHome m_home;
    std::string m_common;
};

TEST_F(ShaderManagerTest, DefinitionsLoadFromTheFileAndABadFileFailsLikeAMissingOne)
{
    ShaderManager& shaders = GetShaderManager();
    {
        LogCapture log;
        // Nothing has been written yet, so this is the missing file case: the load fails and the
        // log does not mention the file. A file that exists but is bad does get a message, as the
        // checks below show.
        EXPECT_FALSE(shaders._LoadDefinitions());
        EXPECT_EQ(log.Count("Shaders.DefBin"), 0) << log.All();
    }
    WriteDefinitions(kSmallDefinitions);
    ASSERT_TRUE(shaders._LoadDefinitions());
    EXPECT_EQ(shaders.GetDefinitionsStamp(), 0x5157u);
    EXPECT_EQ(shaders.GetFamilyCount(), 2u);
    EXPECT_EQ(shaders.FindFamily("ui"), 1);
    EXPECT_EQ(shaders.FindFamily("Video"), -1);

    LogCapture log;
    // Seven bytes are reported as corrupt, while the sixteen bytes written further down are
    // reported as a magic mismatch, so the two kinds of damage can be told apart in the log.
    WriteFile({0xC0, 0x5B, 0xEA, 0x23, 1, 2, 3});
    EXPECT_FALSE(shaders._LoadDefinitions());
    // A failed load also drops the definitions loaded before it: the stamp goes from 0x5157 to 0
    // and the family count from 2 to 0.
    EXPECT_EQ(shaders.GetDefinitionsStamp(), 0u);
    EXPECT_EQ(shaders.GetFamilyCount(), 0u);
    EXPECT_TRUE(log.Contains("Shaders.DefBin is corrupt")) << log.All();
    WriteFile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0});
    EXPECT_FALSE(shaders._LoadDefinitions());
    EXPECT_TRUE(log.Contains("Shaders.DefBin magic mismatch")) << log.All();

    // Init fails the same way on a bad file, and without definitions at all
    // outside a standalone build.
    log.Clear();
    EXPECT_FALSE(shaders.Init(true));
    EXPECT_FALSE(shaders.Init(false));
    EXPECT_EQ(log.Count("Unable to load shader definition file"), 2) << log.All();
    EXPECT_FALSE(shaders.IsInitialised());
}

TEST_F(ShaderManagerTest, RequestsGetTheDeviceDepthWordsAndTheSameResourcesEachTime)
{
    WriteDefinitions(kSmallDefinitions);
    ShaderManager& shaders = GetShaderManager();
    ASSERT_TRUE(shaders._LoadDefinitions());
    // Must be set before the request, since GetShader adds the device's depth options to the ones
    // the caller names.
    ShaderManager::SetHardwareDepthOptionBits(kHardwareDepthOption | kHardwareDepthOptionRawZ);

    LogCapture log;
    Resource* vertex = nullptr;
    Resource* pixel = nullptr;
    ASSERT_TRUE(shaders.GetShader("ui", nullptr, vertex, pixel, false, false, 0));
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(pixel, nullptr);
    // Options sorted: BLUR_AS_COLOR 0, HARDWARE_DEPTH 1, _RAWZ 2, NO_TEXTURE 3;
    // the depth options take no part in the vertex stage.
    EXPECT_STREQ(vertex->GetName(), ("UI/" + std::string(32, '0') + ".vs_3_0").c_str());
    // HARDWARE_DEPTH is bit 1 and HARDWARE_DEPTH_RAWZ bit 2, so 2 + 4 = 6. The first hex digit
    // holds options 0 to 3, which puts the lowest bits on the left.
    EXPECT_STREQ(pixel->GetName(), ("UI/6" + std::string(31, '0') + ".ps_3_0").c_str());
    const i32 references = vertex->GetReferenceCount();

    Resource* vertexAgain = nullptr;
    Resource* pixelAgain = nullptr;
    // "UI" with an empty option string must resolve to the same variant as "ui" with null. Each
    // successful request adds one reference, even when the resource already exists.
    ASSERT_TRUE(shaders.GetShader("UI", "", vertexAgain, pixelAgain, true, false, 0));
    EXPECT_EQ(vertexAgain, vertex);
    EXPECT_EQ(pixelAgain, pixel);
    EXPECT_EQ(vertex->GetReferenceCount(), references + 1);

    // An unknown family leaves the slots alone and shows the extended text.
    Resource* untouched = vertex;
    EXPECT_FALSE(shaders.GetShader("Water", "FOAM", untouched, untouched, true, false, 0));
    EXPECT_EQ(untouched, vertex);
    EXPECT_TRUE(log.Contains("Cannot load shader Water with options FOAM HARDWARE_DEPTH HARDWARE_DEPTH_RAWZ"))
        << log.All();

    // Preloaded names follow the device's bits for the options of their stage.
    char name[260];
    std::snprintf(name, sizeof(name), "UI/8%s.ps_3_0", std::string(31, '0').c_str());
    ShaderManager::SetHardwareDepthOptionBits(kHardwareDepthOption);
    shaders.ApplyHardwareDepthOptions(name, sizeof(name));
    // The name starts as 8, which is NO_TEXTURE at bit 3. The device now has HARDWARE_DEPTH alone,
    // bit 1, so 8 + 2 = 10, written as A. The name is edited in place.
    EXPECT_STREQ(name, ("UI/A" + std::string(31, '0') + ".ps_3_0").c_str());
    std::snprintf(name, sizeof(name), "UI/6%s.vs_3_0", std::string(31, '0').c_str());
    shaders.ApplyHardwareDepthOptions(name, sizeof(name));
    // The 6 stays, although the device has only one of the two depth options now: neither affects
    // the vertex stage, so their bits are left as they are in a vertex name.
    EXPECT_STREQ(name, ("UI/6" + std::string(31, '0') + ".vs_3_0").c_str());

    std::vector<std::string> words;
    // The way back from name to words: 6 is bits 1 and 2, listed in sorted option order. A family
    // that is not defined, or a name without a slash, gives false.
    EXPECT_TRUE(shaders.GetVariantOptionNames(pixel->GetName(), words, false));
    EXPECT_EQ(words, (std::vector<std::string>{"HARDWARE_DEPTH", "HARDWARE_DEPTH_RAWZ"}));
    EXPECT_FALSE(shaders.GetVariantOptionNames("Water/0.vs_3_0", words, false));
    EXPECT_FALSE(shaders.GetVariantOptionNames("no slash", words, false));

    // Two successful requests filled two slots each, so four references are due. The list names
    // both resources twice, and the failed "Water" request adds nothing to it.
    Resource* const held[] = {vertex, pixel, vertexAgain, pixelAgain};
    Resource::ReleaseMany(held, 4);
}

TEST_F(ShaderManagerTest, InitLoadsTheBuiltInsOnceAndAStandaloneReloadDoesNothing)
{
    WriteDefinitions(kSmallDefinitions);
    ShaderManager& shaders = GetShaderManager();
    LogCapture log;
    ASSERT_TRUE(shaders.Init(true));
    EXPECT_TRUE(shaders.IsInitialised());
    // Only "UI" and "Font" are defined: their entries hold resources, the
    // others stay empty after logging their family.
    EXPECT_NE(shaders.GetBuiltInShader(kShaderUI).vertex, nullptr);
    EXPECT_NE(shaders.GetBuiltInShader(kShaderFontOutlines).pixel, nullptr);
    EXPECT_EQ(shaders.GetBuiltInShader(kShaderSimple).vertex, nullptr);
    EXPECT_TRUE(log.Contains("Cannot load shader SimpleShader with options ")) << log.All();
    // Entries outside a standalone build are never asked for.
    EXPECT_FALSE(log.Contains("Cannot load shader LightmapView")) << log.All();
    // The logged words come from the built-in entry's own option list, since this family is not in
    // the small definitions.
    EXPECT_TRUE(log.Contains("Cannot load shader MeshShadowMap with options SKINNING ALPHA_TEST "))
        << log.All();

    // Clears the messages from Init, so that an empty log proves the reload tried no shader at
    // all.
    log.Clear();
    shaders.ReloadShaders();
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    // A second Init on a running manager closes it and fails. Nothing of the first run survives:
    // no families, no built-in resources, and the "closed" message can only come from this call
    // because the log was cleared above.
    EXPECT_FALSE(shaders.Init(true));
    EXPECT_FALSE(shaders.IsInitialised());
    EXPECT_EQ(shaders.GetFamilyCount(), 0u);
    EXPECT_EQ(shaders.GetBuiltInShader(kShaderUI).vertex, nullptr);
    EXPECT_TRUE(log.Contains("ShaderManager closed")) << log.All();
}
