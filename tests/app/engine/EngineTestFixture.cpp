/*
 * Supplies what the engine tests share: a script host that records its calls, data to start on and
 * the start itself. The containers are built once per test process in a private temporary folder,
 * and tests that need fewer of them get copies. Other tests can start on loose folders holding
 * just the files the engine can't start without. The fixture connects its hosts before the start
 * and closes the engine after each test.
 */
#include "EngineTestFixture.h"
#include "support/SourcePaths.h"

#include "DataBuild.h"
#include "core/memory/Memory.h"
#include "support/ShippedShaderDefinitions.h"
#include "text/LanguageTable.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace enginetest
{
namespace fs = std::filesystem;

bool RecordingScriptHost::Init()
{
    // Recorded before the outcome is decided, so a start that fails on purpose still shows the
    // attempt.
    calls.push_back("Init");
    return !failInit;
}

void RecordingScriptHost::Close()
{
    calls.push_back("Close");
}

bool RecordingScriptHost::ExecuteFile(const char* name, const char* folder)
{
    calls.push_back(std::string("ExecuteFile ") + folder + "/" + name);
    return true;
}

void RecordingScriptHost::CollectGarbageStep()
{
    calls.push_back("CollectGarbageStep");
}

void RecordingScriptHost::CollectGarbageFull()
{
    calls.push_back("CollectGarbageFull");
}

void RecordingScriptHost::SetLanguage(const LanguageID& language)
{
    const LanguageInfo* info = LanguageTable::FindLanguageInfo(language);
    // A language missing from the table is recorded by its ID text, so the call still leaves a
    // readable entry.
    calls.push_back(std::string("SetLanguage ") +
                    (info != nullptr ? info->Name : LanguageIDText(language).c_str()));
}

bool RecordingScriptHost::ExecuteString(const char* text)
{
    calls.push_back(std::string("ExecuteString ") + text);
    return true;
}

bool RecordingScriptHost::CallObjectMethod(ScriptObject*, const char* method, const char*)
{
    calls.push_back(std::string("CallObjectMethod ") + method);
    return true;
}

namespace
{
std::string MakePrivateFolder()
{
    // mkdtemp replaces the six X characters in place and creates the folder for this user only. An
    // empty string tells the caller that it failed.
    std::string pattern = (fs::temp_directory_path() / "vx-engine-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

struct BuiltData
{
    BuiltData()
    {
        root = MakePrivateFolder();
        std::string error;
        // An empty root skips the build, which would otherwise write to /containers. A constructor
        // can't use ASSERT, so the failure is added and the tests that need the data fail later on
        // their own.
        if (root.empty() || !databuild::BuildData(testsupport::DataSourceDir(), root + "/containers", error))
            ADD_FAILURE() << "data build: " << error;
    }
    ~BuiltData()
    {
        // With an error code, a file that can't be removed doesn't throw out of the destructor.
        std::error_code ignored;
        if (!root.empty())
            fs::remove_all(root, ignored);
    }
    std::string root;
};

BuiltData& Built()
{
    // Built on first use and removed at process exit, so tests that don't ask for containers don't
    // pay for the build.
    static BuiltData data;
    return data;
}
} // namespace

const std::string& FixtureContainers()
{
    static const std::string folder = Built().root + "/containers";
    return folder;
}

std::string ContainersWithout(const std::string& folder, const std::vector<std::string>& left)
{
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(FixtureContainers()))
    {
        // The data build's folders beside the containers (the built-in
        // custom content) are not containers.
        if (!entry.is_regular_file())
            continue;
        // Names are compared without their ending, exactly and with case, so "sounds" leaves out
        // sounds.dat.
        const std::string stem = entry.path().stem().string();
        bool leave = false;
        for (const std::string& name : left)
            leave = leave || stem == name;
        if (!leave)
            fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
    }
    return folder;
}

std::string FixtureFolders(const std::string& folder)
{
    for (const char* name : {"animations", "common", "scenes", "sounds", "templates", "voices", "videos",
                             "textures", "localizations"})
        fs::create_directories(fs::path(folder) / name);
    // The project configuration is converted from the XML source here, because loose folders need
    // the binary form that the data build would otherwise have packed.
    std::ifstream source(std::string(testsupport::DataSourceDir()) + "/common/Project.ConfigBin.xml");
    const std::string xml((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    std::vector<u8> image;
    std::string error;
    EXPECT_TRUE(databuild::ConvertXMLSource(xml, "Project.ConfigBin.xml", image, error)) << error;
    WriteHostFile(folder + "/common/Project.ConfigBin", std::string(image.begin(), image.end()));
    // The shader manager needs the definitions for the engine to start.
    std::string definitions;
    EXPECT_TRUE(testsupport::ShippedShaderDefinitions(testsupport::DataSourceDir(), definitions, error)) << error;
    WriteHostFile(folder + "/common/Shaders/Shaders.DefBin", definitions);
    return folder;
}

// Creates missing parent folders and replaces the content of a file that is already there.
void WriteHostFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void SetRepositoryPath(EngineConfig& config, const std::string& path)
{
    // The config holds the path as a raw MemAlloc block, so the old one is freed first and the new
    // one has room for the closing zero.
    MemFree(config.m_repositoryPath);
    config.m_repositoryPath = static_cast<char*>(MemAlloc(path.size() + 1));
    std::memcpy(config.m_repositoryPath, path.c_str(), path.size() + 1);
}

void EngineTest::SetUp()
{
    m_engine.SetScriptHost(&m_scripts);
    m_engine.SetResourceHost(&m_resources);
}

void EngineTest::TearDown()
{
    // Also runs after a test that closed the engine itself or failed to start it, so Close must
    // bear being called again.
    m_engine.Close();
}

bool EngineTest::StartOn(const std::string& dataFolder, bool containers)
{
    SetRepositoryPath(m_config, dataFolder);
    m_config.m_useContainerFiles = containers;
    // The engine gets a pointer to m_config, so a test can change its fields and have SaveConfig
    // write them.
    return m_engine.Init(nullptr, "Kelderwick", "Game.Config", &m_config, true, nullptr);
}

std::string EngineTest::ProjectFolder() const
{
    // The folder name repeats the project name given to Init and has to change along with it.
    return m_home.Path() + "/.local/share/orvanta/Kelderwick";
}

std::string EngineTest::LocalsFolder() const
{
    return m_home.Documents() + "/Kelderwick";
}
} // namespace enginetest
