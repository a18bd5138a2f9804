// Shader resources on the real renderer: an OpenGL device on a hidden
// window, the shader manager reading a definitions file from a scratch
// "common" mount, and the compiled-shader cache in a scratch "project"
// mount, as the program mounts the user's folder.
#include "renderer/shaders/ResourceShader.h"
#include "filesystem/FileSystem.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/DeviceShader.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/shaders/CompiledShaderFile.h"
#include "renderer/shaders/ShaderDefinitionsFile.h"
#include "renderer/shaders/ShaderFamily.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr u64 kStamp = 77;

const char* const kTintSource = "#include \"TintCommon.glsl\"\n"
                                "#ifdef VERTEX_SHADER\n"
                                "layout(location = 0) in vec4 position;\n"
                                "void vertex() { gl_Position = position * kScale; }\n"
                                "#else\n"
                                "out vec4 color;\n"
                                "void pixel() { color = vec4(kScale); }\n"
                                "#endif\n";

struct FamilySpec
{
    const char* name;
    std::vector<const char*> options;
};

class ResourceShaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-shader-resources", 32, 32, why))
            GTEST_SKIP() << why;
        std::filesystem::create_directories(Sources());
        std::filesystem::create_directories(m_home.Path() + "/project");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", ("/" + m_home.Path() + "/common").c_str()));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + m_home.Path() + "/project").c_str()));

        WriteSource("TintCommon.glsl", "const float kScale = 0.5;\n");
        WriteSource("Tint.glsl", kTintSource);
        WriteSource("Plain.glsl", "#ifdef VERTEX_SHADER\nvoid vertex() { gl_Position = vec4(0.0); }\n#else\n"
                                  "out vec4 color;\nvoid pixel() { color = vec4(1.0); }\n#endif\n");
        WriteSource("VertexOnly.glsl", "void vertex() { gl_Position = vec4(0.0); }\n");
        WriteSource("Broken.glsl", "#ifdef VERTEX_SHADER\nvoid vertex() { gl_Position = vec4(0.0); }\n#else\n"
                                   "void pixel() { undeclared = 1.0; }\n#endif\n");
        WriteSource("Escape.glsl", "#include \"../Escape.glsl\"\nvoid pixel() {}\n");
        WriteDefinitions({{"Tint", {"TEXTURE", "RED"}},
                          {"Plain", {}},
                          {"Missing", {"ALPHA", "BETA"}},
                          {"VertexOnly", {}},
                          {"Broken", {}},
                          {"Escape", {}}});
        ASSERT_TRUE(GetShaderManager()._LoadDefinitions());
    }

    void TearDown() override
    {
        GetShaderManager()._FreeDefinitions();
        FileSystem::Get().UnmountAll();
        m_renderer.Stop();
    }

    std::string Sources() const { return m_home.Path() + "/common/Shaders"; }
    std::string CacheFile(const std::string& name) const
    {
        return m_home.Path() + "/project/Shaders/Compiled/" + name;
    }

    void WriteSource(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(Sources() + "/" + name, text));
    }

    // Moves a source's modification time on, as an edit does.
    void Touch(const std::string& name)
    {
        const std::string path = Sources() + "/" + name;
        std::filesystem::last_write_time(path,
                                         std::filesystem::last_write_time(path) + std::chrono::seconds(10));
    }

    void WriteDefinitions(const std::vector<FamilySpec>& specs)
    {
        std::vector<ShaderFamily*> families;
        for (const FamilySpec& spec : specs)
        {
            ShaderFamily* family = new ShaderFamily();
            family->m_name.Set(spec.name);
            for (const char* word : spec.options)
            {
                family->m_options.Grow(1, true);
                family->m_options.Last().m_name.Set(word);
            }
            families.push_back(family);
        }
        SortShaderDefinitions(families);
        std::vector<u8> image;
        ASSERT_TRUE(WriteShaderDefinitions(kStamp, families, image));
        DeleteShaderFamilies(families);
        ASSERT_TRUE(testsupport::WriteFileBytes(Sources() + "/Shaders.DefBin",
                                                std::string(image.begin(), image.end())));
    }

    // The variant file name of `family` with `options` for one stage.
    static std::string VariantName(const char* family, const char* options, bool vertex)
    {
        std::string vertexName;
        std::string pixelName;
        ShaderFamily* found = GetShaderManager().GetFamily(GetShaderManager().FindFamily(family));
        if (found == nullptr)
            return std::string(family) + "/00000000000000000000000000000000." +
                   (vertex ? "vs_3_0" : "ps_3_0");
        found->GetVariantFileNames(options, vertexName, pixelName);
        return vertex ? vertexName : pixelName;
    }

    static bool HasDeviceShader(const ResourceShader& shader)
    {
        if (shader.GetVertexShaderObject() != nullptr)
            return shader.GetVertexShaderObject()->HasDeviceShader();
        return shader.GetPixelShaderObject() != nullptr && shader.GetPixelShaderObject()->HasDeviceShader();
    }

    static int CountSeverity(const LogCapture& log, u8 severity)
    {
        int count = 0;
        for (const LogCapture::Line& line : log.Lines())
            count += line.severity == severity ? 1 : 0;
        return count;
    }

    testsupport::TempHome m_home;
    testsupport::RunningRenderer m_renderer;
};

// A cache file of `name` made from `code` with the given header fields.
std::string MakeCacheFile(u64 stamp, u32 version, const std::string& code)
{
    CompiledShader shader;
    shader.definitionsStamp = stamp;
    shader.sourceTime = 5;
    shader.code = code;
    std::string bytes = WriteCompiledShader(shader);
    bytes[4] = static_cast<char>(version);
    return bytes;
}

const char* const kCachedPixelCode = "#version 330 core\nout vec4 color;\n// cached\n"
                                     "void main() { color = vec4(0.25); }\n";
} // namespace

TEST_F(ResourceShaderTest, CompilesOnAMissAndWritesTheCacheInTheProgramFolder)
{
    const std::string name = VariantName("Tint", "TEXTURE RED", false);
    LogCapture log;
    ResourceShader shader(name.c_str());
    ASSERT_TRUE(shader._Load()) << log.All();
    EXPECT_TRUE(HasDeviceShader(shader));
    EXPECT_EQ(shader.GetVertexShaderObject(), nullptr);
    EXPECT_EQ(log.Count("Compiling shader Tint (pixel) with options 'RED TEXTURE' to file " + name), 1)
        << log.All();
    EXPECT_EQ(log.Count("Shader Tint (pixel) compiled successfully"), 1);
    EXPECT_EQ(CountSeverity(log, kLogError), 0) << log.All();

    const std::string bytes = testsupport::ReadFileBytes(CacheFile(name));
    CompiledShader cached;
    ASSERT_EQ(ReadCompiledShader(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), kStamp, cached),
              CompiledShaderVerdict::kAccepted);
    EXPECT_EQ(cached.sourceTime, shader.GetSourceTime());
    EXPECT_NE(cached.sourceTime, 0u);
    EXPECT_EQ(cached.includes.GetNames(), "|TintCommon.glsl");
    EXPECT_NE(cached.code.find("#define RED\n#define TEXTURE\n#define MAX_SHADER_SKINNING_BONES 64\n"
                               "const float kScale = 0.5;\n"),
              std::string::npos)
        << cached.code;
    EXPECT_EQ(cached.code.find("VERTEX_SHADER 1"), std::string::npos);
}

TEST_F(ResourceShaderTest, TakesACacheFileOnlyForTheCurrentDefinitions)
{
    struct Case
    {
        const char* what;
        u64 fileStamp;
        u32 version;
        bool definitionsLoaded;
        bool compiles;
    };
    const Case cases[] = {
        {"current", kStamp, 4, true, false},
        {"stale stamp", kStamp + 1, 4, true, true},
        {"version 3", kStamp, 3, true, true},
        {"no definitions: any file", kStamp + 1, 3, false, false},
    };
    const std::string name = VariantName("Tint", "TEXTURE", false);
    for (const Case& c : cases)
    {
        std::filesystem::create_directories(CacheFile("Tint"));
        ASSERT_TRUE(testsupport::WriteFileBytes(CacheFile(name),
                                                MakeCacheFile(c.fileStamp, c.version, kCachedPixelCode)));
        if (c.definitionsLoaded)
            ASSERT_TRUE(GetShaderManager()._LoadDefinitions());
        else
            GetShaderManager()._FreeDefinitions();

        LogCapture log;
        ResourceShader shader(name.c_str());
        EXPECT_TRUE(shader._Load()) << c.what << "\n" << log.All();
        EXPECT_TRUE(HasDeviceShader(shader)) << c.what;
        EXPECT_EQ(log.Count("Compiling shader Tint"), c.compiles ? 1 : 0) << c.what;

        const std::string bytes = testsupport::ReadFileBytes(CacheFile(name));
        CompiledShader cached;
        ASSERT_EQ(ReadCompiledShader(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), 0, cached),
                  CompiledShaderVerdict::kAccepted);
        // A compile rewrites the file for the current definitions; a hit leaves it.
        EXPECT_EQ(cached.code == kCachedPixelCode, !c.compiles) << c.what;
        EXPECT_EQ(cached.definitionsStamp, c.compiles ? kStamp : c.fileStamp) << c.what;
        EXPECT_EQ(shader.GetDefinitionsStamp(), c.compiles ? kStamp : c.fileStamp) << c.what;
    }
}

TEST_F(ResourceShaderTest, IgnoresCacheFilesOutsideTheProgramFolder)
{
    // A matching file in the data's (or a mod's) "common" mount is never read.
    const std::string name = VariantName("Tint", "TEXTURE", false);
    const std::string dataCache = m_home.Path() + "/common/Shaders/Compiled/" + name;
    std::filesystem::create_directories(std::filesystem::path(dataCache).parent_path());
    ASSERT_TRUE(testsupport::WriteFileBytes(dataCache, MakeCacheFile(kStamp, 4, kCachedPixelCode)));

    LogCapture log;
    ResourceShader shader(name.c_str());
    EXPECT_TRUE(shader._Load());
    EXPECT_EQ(log.Count("Compiling shader Tint"), 1) << log.All();
    EXPECT_TRUE(testsupport::FileExists(CacheFile(name)));
    EXPECT_EQ(testsupport::ReadFileBytes(dataCache), MakeCacheFile(kStamp, 4, kCachedPixelCode));
}

TEST_F(ResourceShaderTest, AnUnwritableCacheFolderStillLoadsAndWritesNothing)
{
    // A file where the cache folder should be: nothing can be made below it.
    ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/project/Shaders", "not a folder"));
    const std::string name = VariantName("Tint", "", true);
    LogCapture log;
    ResourceShader shader(name.c_str());
    EXPECT_TRUE(shader._Load()) << log.All();
    EXPECT_TRUE(HasDeviceShader(shader));
    EXPECT_EQ(CountSeverity(log, kLogError), 0) << log.All();
    EXPECT_EQ(CountSeverity(log, kLogWarning), 0) << log.All();
    EXPECT_FALSE(std::filesystem::is_directory(m_home.Path() + "/project/Shaders"));
}

TEST_F(ResourceShaderTest, ReloadRecompilesExactlyTheShadersWhoseSourceOrIncludeChanged)
{
    struct Loaded
    {
        std::unique_ptr<ResourceShader> shader;
        bool includesCommon;
    };
    std::vector<Loaded> shaders;
    for (bool vertex : {true, false})
    {
        for (const char* options : {"", "TEXTURE"})
            shaders.push_back(
                {std::make_unique<ResourceShader>(VariantName("Tint", options, vertex).c_str()), true});
        shaders.push_back(
            {std::make_unique<ResourceShader>(VariantName("Plain", "", vertex).c_str()), false});
    }
    for (Loaded& loaded : shaders)
        ASSERT_TRUE(loaded.shader->_Load()) << loaded.shader->GetName();

    const auto reloadAll = [&shaders]()
    {
        for (Loaded& loaded : shaders)
            loaded.shader->Reload();
    };
    {
        LogCapture log;
        reloadAll();
        EXPECT_TRUE(log.Lines().empty()) << log.All();
    }
    {
        Touch("TintCommon.glsl");
        LogCapture log;
        reloadAll();
        EXPECT_EQ(log.Count("Compiling shader Tint"), 4) << log.All();
        EXPECT_EQ(log.Count("Compiling shader Plain"), 0);
        for (Loaded& loaded : shaders)
            EXPECT_TRUE(HasDeviceShader(*loaded.shader)) << loaded.shader->GetName();
    }
    {
        // The new times were recorded: a second reload finds nothing to do.
        LogCapture log;
        reloadAll();
        EXPECT_TRUE(log.Lines().empty()) << log.All();
    }
    {
        Touch("Plain.glsl");
        LogCapture log;
        reloadAll();
        EXPECT_EQ(log.Count("Compiling shader Plain"), 2) << log.All();
        EXPECT_EQ(log.Count("Compiling shader Tint"), 0);
    }
}

TEST_F(ResourceShaderTest, AReloadThatDoesNotCompileKeepsTheLastGoodShader)
{
    ResourceShader shader(VariantName("Plain", "", false).c_str());
    ASSERT_TRUE(shader._Load());
    PixelShaderObject* object = shader.GetPixelShaderObject();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->HasDeviceShader());
    const u64 good = object->GetDeviceShader()->GetIdentity();

    WriteSource("Plain.glsl", "out vec4 color;\nvoid pixel() { color = undeclared; }\n");
    Touch("Plain.glsl");
    LogCapture log;
    shader.Reload();
    EXPECT_EQ(log.Count("HLSL error while compiling pixel shader Plain"), 1) << log.All();
    EXPECT_NE(log.All().find("undeclared"), std::string::npos) << "the compiler's messages are logged";
    EXPECT_EQ(shader.GetPixelShaderObject(), object) << "the object survives reloads";
    ASSERT_TRUE(object->HasDeviceShader());
    EXPECT_EQ(object->GetDeviceShader()->GetIdentity(), good);

    // Mended, the next reload replaces it.
    WriteSource("Plain.glsl", "out vec4 color;\nvoid pixel() { color = vec4(0.5); }\n");
    Touch("Plain.glsl");
    shader.Reload();
    ASSERT_TRUE(object->HasDeviceShader());
    EXPECT_NE(object->GetDeviceShader()->GetIdentity(), good);
}

TEST_F(ResourceShaderTest, ReloadRefusesWhenTheDefinitionsChanged)
{
    ResourceShader shader(VariantName("Plain", "", false).c_str());
    ASSERT_TRUE(shader._Load());
    GetShaderManager()._FreeDefinitions();
    LogCapture log;
    shader.Reload();
    EXPECT_EQ(log.Count("Cannot reload shader " + std::string(shader.GetName()) +
                        " because definition file has changed. Please restart the application."),
              1)
        << log.All();
    EXPECT_EQ(log.Count("Compiling shader"), 0);
}

TEST_F(ResourceShaderTest, FailuresAreLoggedAsTheSystemWords)
{
    struct Expected
    {
        u8 severity;
        u8 channel;
        std::string text;
    };
    struct Case
    {
        std::string name;
        std::vector<Expected> lines; // in order, each present
        bool anyErrorDetail;         // more error lines follow (the compiler's own)
        bool hasObject;
    };
    const std::string badStage = VariantName("Tint", "", false).substr(0, 38) + ".gs_3_0";
    const std::vector<Case> cases = {
        {VariantName("Missing", "ALPHA BETA", true),
         {{kLogError, kChannelResources, "Cannot load shader source Missing"},
          {kLogError, kChannelResources, "Option 00: ALPHA"},
          {kLogError, kChannelResources, "Option 01: BETA"}},
         false,
         true},
        {VariantName("VertexOnly", "", false), {}, false, true},
        {badStage,
         {{kLogError, kChannelRenderer, "Cannot find option definition for shader Tint"}},
         false,
         false},
        {VariantName("Broken", "", false),
         {{kLogError, kChannelRenderer, "HLSL error while compiling pixel shader Broken"}},
         true,
         true},
        {VariantName("Escape", "", false),
         {{kLogError, kChannelRenderer, "HLSL error while compiling pixel shader Escape"},
          {kLogError, kChannelRenderer,
           "Escape.glsl(1): error: #include \"../Escape.glsl\" rejected: only relative names inside the "
           "shader "
           "folder"}},
         false,
         true},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        ResourceShader shader(c.name.c_str());
        EXPECT_FALSE(shader._Load()) << c.name;
        EXPECT_EQ(shader.GetVertexShaderObject() != nullptr || shader.GetPixelShaderObject() != nullptr,
                  c.hasObject)
            << c.name;
        EXPECT_FALSE(HasDeviceShader(shader)) << c.name;
        EXPECT_FALSE(testsupport::FileExists(CacheFile(c.name))) << c.name;

        std::vector<LogCapture::Line> errors;
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.severity == kLogError)
                errors.push_back(line);
        }
        if (c.anyErrorDetail)
            ASSERT_GT(errors.size(), c.lines.size()) << c.name << "\n" << log.All();
        else
            ASSERT_EQ(errors.size(), c.lines.size()) << c.name << "\n" << log.All();
        for (size_t i = 0; i < c.lines.size(); ++i)
        {
            EXPECT_EQ(errors[i].channel, c.lines[i].channel) << errors[i].text;
            EXPECT_EQ(errors[i].text, c.lines[i].text);
        }
    }
}

TEST_F(ResourceShaderTest, ThePoolLoadsBothStagesOnTheResourceWorker)
{
    ASSERT_TRUE(ResourceManager::Get().Init(true));
    Resource* vertex = nullptr;
    Resource* pixel = nullptr;
    ASSERT_TRUE(GetShaderManager().GetShader("Tint", "TEXTURE", vertex, pixel, true, true, 0));
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(pixel, nullptr);
    EXPECT_EQ(vertex->GetLoadState(), kResourceLoaded);
    ShaderPair pair;
    pair.vertex = static_cast<ResourceShader*>(vertex);
    pair.pixel = static_cast<ResourceShader*>(pixel);
    pair.RefreshObjects();
    EXPECT_TRUE(pair.IsReady());
    EXPECT_TRUE(pair.vertexObject->HasDeviceShader());
    EXPECT_TRUE(pair.pixelObject->HasDeviceShader());
    EXPECT_TRUE(testsupport::FileExists(CacheFile(vertex->GetName())));
    pair.Release();
    ResourceManager::Get().Close();
}
