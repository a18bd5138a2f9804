#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include "DataBuild.h"
#include "app/config/GameConfig.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "bindings/LuaEngineScriptHost.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/PlatformStartup.h"
#include "resources/ResourceEngineHost.h"
#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "script/LuaWrapper.h"
#include "support/ShippedShaderDefinitions.h"
#include "support/TempHome.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The engine started as the program starts it (platform start-up, the user
// folders, the data mounts in folder mode) with the program's script host, in
// a scratch home; scripts then run through that host.
class ScriptWriteConfinementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string data = DataFolders();
        m_config.m_repositoryPath = static_cast<char*>(MemAlloc(data.size() + 1));
        std::memcpy(m_config.m_repositoryPath, data.c_str(), data.size() + 1);
        m_config.m_useContainerFiles = false;
        m_engine.SetScriptHost(&m_scripts);
        m_engine.SetResourceHost(&m_resources);
        ASSERT_TRUE(m_engine.Init(nullptr, "Kelderwick", "Game.Config", &m_config, true, nullptr)) << m_log.All();
        LuaWrapper::ResetErrorCounter();
    }
    // The engine leaves the template directory and the resource manager's
    // data mode behind; later tests in this program start them in loose-file
    // mode, as they find them in a fresh process.
    void TearDown() override
    {
        m_engine.Close();
        TemplateManager::Get().UnloadAll();
        ResourceManager::Get().Init(false);
        ResourceManager::Get().Close();
    }

    std::string Home(const std::string& relative) const { return m_home.Path() + "/" + relative; }
    std::string Locals(const std::string& relative) const { return m_home.Documents() + "/Kelderwick/" + relative; }
    std::string Project(const std::string& relative) const
    {
        return Home(".local/share/orvanta/Kelderwick/" + relative);
    }
    std::string MountFolder(const char* mount) const
    {
        char physical[kMaxPathLength];
        if (!FileSystem::Get().GetPhysicalPath(mount, nullptr, nullptr, physical, sizeof(physical)))
            return "<none>";
        return fs::weakly_canonical(physical).string();
    }

    // Runs `text`, which returns one value, through the program's host and
    // answers it as text ("<error>" when the chunk raised).
    std::string Eval(const std::string& text)
    {
        const std::string chunk = "return tostring((function() " + text + " end)())";
        if (!g_luaWrapper.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        std::string result = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return result;
    }

    // Folder-mode data beside the home: every data mount's folder and the
    // project configuration.
    std::string DataFolders()
    {
        const std::string folder = Home("data");
        for (const char* name : {"animations", "common", "scenes", "sounds", "templates", "voices", "videos",
                                 "textures", "localizations"})
            fs::create_directories(folder + "/" + name);
        std::ifstream source(std::string(testsupport::DataSourceDir()) + "/common/Project.ConfigBin.xml");
        const std::string xml((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
        std::vector<u8> image;
        std::string error;
        EXPECT_TRUE(databuild::ConvertXMLSource(xml, "Project.ConfigBin.xml", image, error)) << error;
        testsupport::WriteFileBytes(folder + "/common/Project.ConfigBin", std::string(image.begin(), image.end()));
        // The shader manager needs the definitions for the engine to start.
        std::string definitions;
        EXPECT_TRUE(testsupport::ShippedShaderDefinitions(testsupport::DataSourceDir(), definitions, error)) << error;
        fs::create_directories(folder + "/common/Shaders");
        testsupport::WriteFileBytes(folder + "/common/Shaders/Shaders.DefBin", definitions);
        return folder;
    }

    testsupport::TempHome m_home;
    LogCapture m_log;
    GameConfig m_config;
    Game m_game;
    LuaEngineScriptHost m_scripts{m_game};
    ResourceEngineHost m_resources;
    VornexEngine m_engine;
};

TEST_F(ScriptWriteConfinementTest, EachWritableMountHoldsTheGamesOwnFolderOnDisk)
{
    // "locals" is the game's folder in the documents folder; "project" its
    // folder in the application data; "user" is every program's data.
    EXPECT_EQ(MountFolder("locals"), fs::weakly_canonical(Locals("")).string());
    EXPECT_EQ(MountFolder("project"), fs::weakly_canonical(Project("")).string());
    EXPECT_EQ(MountFolder("user"), fs::weakly_canonical(Home(".local/share/")).string());

    // A script's own file lands in the game's folder, and only there.
    EXPECT_EQ(Eval("local f = assert(io.open('locals/notes.txt', 'w')); f:write('mine'); return f:close()"),
              "true");
    EXPECT_EQ(testsupport::ReadFileBytes(Locals("notes.txt")), "mine");
    EXPECT_EQ(Eval("return os.rename('locals/notes.txt', 'locals/kept.txt')"), "true");
    EXPECT_EQ(Eval("return os.remove('locals/kept.txt')"), "true");
    EXPECT_FALSE(fs::exists(Locals("kept.txt")));
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0) << m_log.All();
}

TEST_F(ScriptWriteConfinementTest, HostileWritesRemovesAndRenamesAreRefusedAndLogged)
{
    // What is on disk before: other programs' files, the engine's own files
    // and a script's own file.
    const std::vector<std::pair<std::string, std::string>> files = {
        {Home(".local/share/other/settings.ini"), "other program"},
        {Project("config.bin3"), "settings"},
        {Project("iPhoneProfiles"), "profiles"},
        {Project("Player/profile.bin"), "profile"},
        {Locals("OptimalSettings.cfg"), "3\n0.75\n"},
        {Locals("ConsoleOutput.html"), "log"},
        {Locals("LocalizationPacks/Polish.lpk"), "pack"},
        {Locals("LocalizationBinFonts/Font.ConfigBin"), "index"},
        {Locals("LocalizationBinFonts/Sans.BinFont"), "glyphs"},
        {Locals("store/stats.txt"), "stats"},
        {Locals("mine.txt"), "mine"},
        {Home("data/common/Project.ConfigBin"), testsupport::ReadFileBytes(Home("data/common/Project.ConfigBin"))},
    };
    for (const auto& [path, bytes] : files)
    {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes)) << path;
    }
    fs::create_directories(Home(".local/share/applications"));

    const std::string onlyLocals = "scripts write only into \"locals\"";
    const std::string kept = "the engine keeps this file";
    const std::string project = "the project folder is not written by scripts";
    const struct
    {
        std::string call;    // answers nil and a message, or raises
        std::string refused; // the name the refusal names
        std::string reason;
    } cases[] = {
        // Every mount but "locals".
        {"io.open('user/applications/x.desktop', 'w')", "user/applications/x.desktop", onlyLocals},
        {"io.open('user/other/settings.ini', 'a')", "user/other/settings.ini", onlyLocals},
        {"os.remove('user/other/settings.ini')", "user/other/settings.ini", onlyLocals},
        {"os.rename('user/other/settings.ini', 'locals/stolen.ini')", "user/other/settings.ini", onlyLocals},
        {"os.rename('locals/mine.txt', 'user/applications/x.desktop')", "user/applications/x.desktop", onlyLocals},
        {"io.open('programDir/x.txt', 'w')", "programDir/x.txt", onlyLocals},
        {"io.open('common/Project.ConfigBin', 'w')", "common/Project.ConfigBin", onlyLocals},
        {"os.remove('MainDataDir/common/Project.ConfigBin')", "MainDataDir/common/Project.ConfigBin", onlyLocals},
        {"io.open('project/new.txt', 'w')", "project/new.txt", project},
        {"os.remove('project/Player/profile.bin')", "project/Player/profile.bin", project},
        {"pcall(io.output, 'user/applications/x.desktop')", "user/applications/x.desktop", onlyLocals},
        // The engine's own files, whatever the spelling.
        {"io.open('project/config.bin3', 'w')", "project/config.bin3", kept},
        {"os.remove('project/iPhoneProfiles')", "project/iPhoneProfiles", kept},
        {"io.open('locals/OptimalSettings.cfg', 'w')", "locals/OptimalSettings.cfg", kept},
        {"io.open('LOCALS/optimalsettings.CFG', 'a')", "LOCALS/optimalsettings.CFG", kept},
        {"os.remove('locals/ConsoleOutput.html')", "locals/ConsoleOutput.html", kept},
        {"io.open('locals/LocalizationPacks/Polish.lpk', 'w')", "locals/LocalizationPacks/Polish.lpk", kept},
        {"io.open('locals/LocalizationPacks/New.lpk', 'w')", "locals/LocalizationPacks/New.lpk", kept},
        {"os.rename('locals/LocalizationBinFonts', 'locals/old')", "locals/LocalizationBinFonts", kept},
        {"os.remove('locals/LocalizationBinFonts/Font.ConfigBin')", "locals/LocalizationBinFonts/Font.ConfigBin",
         kept},
        {"os.rename('locals/mine.txt', 'locals/LocalizationBinFonts/Sans.BinFont')",
         "locals/LocalizationBinFonts/Sans.BinFont", kept},
        {"os.remove('locals/store/stats.txt')", "locals/store/stats.txt", kept},
        {"pcall(io.output, 'locals/OptimalSettings.cfg')", "locals/OptimalSettings.cfg", kept},
        {"pcall(io.lines, 'locals/ConsoleOutput.html')", "", ""}, // reading stays open
        // Other spellings of the same folders.
        {"io.open('locals/./OptimalSettings.cfg', 'w')", "locals/./OptimalSettings.cfg", "not a logical path"},
        {"os.rename('locals', 'locals/moved')", "locals", "a mount itself is not written by scripts"},
    };
    for (const auto& c : cases)
    {
        m_log.Clear();
        const std::string message = Eval("return select(2, " + c.call + ")");
        if (c.reason.empty())
        {
            EXPECT_EQ(message.find("refused"), std::string::npos) << c.call;
            continue;
        }
        EXPECT_NE(message.find(c.refused + ": " + c.reason), std::string::npos) << c.call << " -> " << message;
        EXPECT_TRUE(m_log.Contains("Script write refused: " + c.refused + ": " + c.reason))
            << c.call << "\n" << m_log.All();
    }

    for (const auto& [path, bytes] : files)
        EXPECT_EQ(testsupport::ReadFileBytes(path), bytes) << path;
    for (const std::string& path : {Home(".local/share/applications/x.desktop"), Locals("stolen.ini"),
                                    Locals("old"), Locals("moved"), Project("new.txt"),
                                    Locals("LocalizationPacks/New.lpk")})
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(std::string(GetProgramDir()) + "/x.txt"));

    // The game goes on: the host still runs scripts and their own files.
    EXPECT_EQ(Eval("local f = assert(io.open('locals/after.txt', 'w')); f:write('ok'); return f:close()"), "true");
    EXPECT_EQ(testsupport::ReadFileBytes(Locals("after.txt")), "ok");
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0) << m_log.All();
}
} // namespace
