#include "EngineTestFixture.h"

#include "DataBuild.h"

#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "core/clock/EngineClock.h"
#include "core/clock/GameTimer.h"
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "localization/StringManager.h"
#include "platform/window/DisplayModes.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "resources/ResourceManager.h"
#include "scene/EntityManager.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/RendererDebugDrawQueue.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "support/ConsoleCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIScreen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using enginetest::EngineTest;
using testsupport::ConsoleCapture;

namespace
{
namespace fs = std::filesystem;

// The lines from the first one equal to `first` on, as logged.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& first)
{
    const auto start = std::find(lines.begin(), lines.end(), first);
    return std::vector<std::string>(start, lines.end());
}

// The console thread names its log file from the user folder when it
// starts, and the engine's platform start-up changes that folder: the file
// must be open before the engine starts.
void AwaitLogFile()
{
    GameConsole::Flush();
}

bool IsMounted(const char* name)
{
    return FileSystem::Get().FindMountPoint(name) != nullptr;
}

// Nothing the engine starts is left running or mounted.
void ExpectFullyClosed(const VornexEngine& engine)
{
    EXPECT_FALSE(engine.IsInitialised());
    EXPECT_FALSE(IsMounted("common"));
    EXPECT_FALSE(IsMounted("user"));
    EXPECT_FALSE(IsMounted("locals"));
    EXPECT_FALSE(PhysicalFileReader::Get().IsRunning());
    EXPECT_FALSE(ResourceManager::Get().IsRunning());
    EXPECT_FALSE(GetVornexRenderer().IsRunning());
    EXPECT_FALSE(GetShaderManager().IsInitialised());
    EXPECT_FALSE(GetSoundEngine().IsRunning());
    EXPECT_FALSE(GetEntityManager().IsInitialised());
    EXPECT_EQ(g_stringManager, nullptr);
    EXPECT_EQ(engine.GetSystemScheduler(), nullptr);
}
} // namespace

TEST_F(EngineTest, StartsOnTheDataInConsoleModeAndClosesInOrder)
{
    ConsoleCapture log(m_home.Path());
    AwaitLogFile();
    ASSERT_EQ(GameConsole::GetConsoleMode(), ConsoleMode::Console);

    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    EXPECT_TRUE(m_engine.IsInitialised());
    EXPECT_TRUE(log.Contains("Initializing engine..."));
    EXPECT_TRUE(log.Contains("Mounting internal file system: 0xFFFFFF7F"));
    EXPECT_TRUE(log.Contains("Mounting internal file system: 0x80"));
    EXPECT_TRUE(log.Contains("Engine successfully initialized"));
    EXPECT_FALSE(log.Contains("Unable to mount container"));
    // The renderer starts its thread and initialises the device there.
    EXPECT_TRUE(log.Contains("Initializing VornexRenderer..."));
    EXPECT_TRUE(log.Contains("Rendering device initialization started"));
    EXPECT_TRUE(log.Contains("VornexRenderer initialized"));
    EXPECT_TRUE(GetRenderThread().IsRunning());
    // Entities' debug drawing goes to the renderer.
    EXPECT_EQ(GetDebugDrawQueue(), &GetRendererDebugDrawQueue());

    for (const char* mount : {"animations", "common", "scenes", "sounds", "templates", "voices", "videos",
                              "textures", "localizations", "user", "project", "locals", "programDir"})
        EXPECT_TRUE(IsMounted(mount)) << mount;
    EXPECT_FALSE(IsMounted("MainDataDir")) << "standalone builds have no main data folder";
    EXPECT_TRUE(FileSystem::Get().FileExists("Project", "ConfigBin", "common"));
    EXPECT_STREQ(g_projectConfig.m_executableFileName, "Kelderwick");
    EXPECT_EQ(m_engine.GetDataFolder(), "/" + enginetest::FixtureContainers());

    // First run: volumes take the project's defaults, the string manager its
    // language, the scene the project's world.
    EXPECT_FLOAT_EQ(m_config.m_sfxVolume, g_projectConfig.m_defaultSoundVolume);
    EXPECT_FLOAT_EQ(GetSoundEngine().GetMusicVolume(), g_projectConfig.m_defaultMusicVolume);
    const float range = g_projectConfig.GetWorldRange();
    EXPECT_EQ(GetEntityManager().GetWorldMin(), Vector(-range, -25.0f, -range, 0.0f));
    EXPECT_EQ(GetEntityManager().GetWorldMax(), Vector(range, 200.0f, range, 0.0f));
    ASSERT_NE(g_stringManager, nullptr);
    EXPECT_TRUE(g_stringManager->IsFinalBuild());
    EXPECT_NE(g_stringManager->GetMasterCollection(), nullptr)
        << "the data build writes the master collection";
    EXPECT_TRUE(m_resources.ArePoolsServing());
    ASSERT_EQ(m_scripts.calls.size(), 2u);
    EXPECT_EQ(m_scripts.calls[0], "Init");
    EXPECT_EQ(m_scripts.calls[1].rfind("SetLanguage ", 0), 0u);
    EXPECT_TRUE(fs::exists(ProjectFolder())) << "the project folder is created";

    m_engine.Close();
    EXPECT_FALSE(GetRenderThread().IsRunning());
    EXPECT_EQ(GetDebugDrawQueue(), nullptr);
    std::vector<std::string> closing = LinesFrom(log.Lines(), "VornexEngine closing...");
    for (std::string& line : closing)
    {
        if (line.rfind("Unused templates unloaded in ", 0) == 0)
            line = "Unused templates unloaded";
    }
    // The sound engine's close reports the mixer's missed frames, which a
    // loaded machine may have had; how many says nothing of the close order.
    std::erase_if(closing, [](const std::string& line)
                  { return line.find(" sound glithes during ") != std::string::npos; });
    // The shader manager's built-in shaders, released at its close, go with
    // the shader pool's last eviction: one line per variant stage, folded
    // here into their count.
    size_t builtInShaders = 0;
    for (auto it = closing.begin(); it != closing.end();)
    {
        const bool shader = it->rfind("Removing unused resource: ", 0) == 0 && it->size() > 7 &&
                            (it->compare(it->size() - 7, 7, ".vs_3_0") == 0 ||
                             it->compare(it->size() - 7, 7, ".ps_3_0") == 0);
        builtInShaders += shader ? 1 : 0;
        it = shader ? closing.erase(it) : it + 1;
    }
    EXPECT_GT(builtInShaders, 0u);
    // The template directory ends with an eviction of its own, which takes
    // the UI's scene-parameter template the start loaded; the scene data lets
    // its lightmaps go (none here) with an eviction of scene textures; the
    // engine evicts all but the shaders; the resource manager's close does the
    // same and then evicts everything as its pools shut down.
    const std::vector<std::string> expected = {
        "VornexEngine closing...",
        "Evicting resources",
        "Removing unused resource: templates/Shelter/ShelterLook",
        "Evicted 1 resources",
        "Unused templates unloaded",
        "Evicting resources",
        "Evicted 0 resources",
        "Evicting resources",
        "Evicted 0 resources",
        "ShaderManager closing...",
        "ShaderManager closed",
        // The shipped font table's two definitions (the interface's font
        // and the Chinese state list's) go with the table.
        "FontDefinition destruct",
        "FontDefinition destruct",
        "ResourceManager closing...",
        "Evicting resources",
        "Removing unused resource: System/Gray_4x4$cxy.dds",
        "Removing unused resource: System/RefractionNoise.dds",
        "Removing unused resource: System/SteamAvatar0.dds",
        "Removing unused resource: System/SteamAvatar1.dds",
        "Removing unused resource: System/White_4x4$cxy.dds",
        "Evicted 5 resources",
        "Evicting resources",
        "Evicted " + std::to_string(builtInShaders) + " resources",
        "ResourceManager closed",
        "VornexRenderer closing...",
        "_CloseDX waiting for jobs",
        "_CloseDX all jobs complete",
        "_CloseDX Delete arrays",
        "_CloseDX closing device",
        "_CloseDX All done!!!",
        "VornexRenderer closed",
        "VornexEngine closed",
    };
    EXPECT_EQ(closing, expected);
    EXPECT_EQ(m_scripts.calls.back(), "Close");
    ExpectFullyClosed(m_engine);
}

TEST_F(EngineTest, OptimalSettingsApplyOnceAndAreDeleted)
{
    enginetest::WriteHostFile(LocalsFolder() + "/OptimalSettings.cfg", "3\r\n0.75\r\n");
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    EXPECT_EQ(m_config.m_rendererConfig.m_gfxQualityLevel, 2u);
    EXPECT_FLOAT_EQ(m_config.m_rendererConfig.m_semiResolutionScreenScale, 0.75f);
    EXPECT_FALSE(fs::exists(LocalsFolder() + "/OptimalSettings.cfg"));
    EXPECT_TRUE(fs::exists(ProjectFolder() + "/config.bin3")) << "the configuration is saved at once";
    m_engine.Close();

    // The next start reads the saved configuration and finds no preset.
    GameConfig again;
    enginetest::SetRepositoryPath(again, enginetest::FixtureContainers());
    ASSERT_TRUE(m_engine.Init(nullptr, "Kelderwick", "Game.Config", &again, false, nullptr));
    EXPECT_EQ(again.m_rendererConfig.m_gfxQualityLevel, 2u);
    EXPECT_FLOAT_EQ(again.m_rendererConfig.m_semiResolutionScreenScale, 0.75f);
    m_engine.Close();
}

TEST_F(EngineTest, OptimalSettingsLinesThatDoNotApply)
{
    struct Case
    {
        const char* text;
        u32 quality;
        float scale;
    };
    const u32 untouchedQuality = GameConfig().m_rendererConfig.m_gfxQualityLevel;
    const Case cases[] = {
        {"0\n0\n", untouchedQuality, 1.0f},     {"9\n2.5", 4, 2.5f},   {"-2\nnan\n", 4, 1.0f},
        {"five\n-1\n", untouchedQuality, 1.0f}, {"1\ninf\n", 0, 1.0f}, {"", untouchedQuality, 1.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        fs::remove(ProjectFolder() + "/config.bin3");
        enginetest::WriteHostFile(LocalsFolder() + "/OptimalSettings.cfg", test.text);
        GameConfig config;
        enginetest::SetRepositoryPath(config, enginetest::FixtureContainers());
        ASSERT_TRUE(m_engine.Init(nullptr, "Kelderwick", "Game.Config", &config, false, nullptr));
        EXPECT_EQ(config.m_rendererConfig.m_gfxQualityLevel, test.quality);
        EXPECT_FLOAT_EQ(config.m_rendererConfig.m_semiResolutionScreenScale, test.scale);
        EXPECT_FALSE(fs::exists(LocalsFolder() + "/OptimalSettings.cfg"));
        m_engine.Close();
    }
}

TEST_F(EngineTest, FullScreenModeTheDisplayLacksFallsBackToTheDesktop)
{
    platform::DisplayModeList modes;
    modes.Add({1920, 1080, 60, 32});
    m_engine.SetDisplayModes(&modes);

    m_config.m_rendererConfig.m_fullScreenWidth = 1920;
    m_config.m_rendererConfig.m_fullScreenHeight = 1080;
    m_config.m_rendererConfig.m_fullScreenRefreshRate = 60;
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    EXPECT_EQ(m_config.m_rendererConfig.m_fullScreenWidth, 1920u) << "a listed mode stays";
    m_engine.Close();

    m_config.m_rendererConfig.m_fullScreenRefreshRate = 144;
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    EXPECT_EQ(m_config.m_rendererConfig.m_fullScreenWidth, 0u);
    EXPECT_EQ(m_config.m_rendererConfig.m_fullScreenHeight, 0u);
    EXPECT_EQ(m_config.m_rendererConfig.m_fullScreenRefreshRate, 0u);
}

TEST_F(EngineTest, MissingMandatoryContainerFailsTheStartAndLeavesNothingBehind)
{
    const std::string data = enginetest::ContainersWithout(m_home.Path() + "/data", {"voices"});
    ConsoleCapture log(m_home.Path());
    AwaitLogFile();
    EXPECT_FALSE(StartOn(data));
    EXPECT_TRUE(log.Contains("Unable to mount container: /" + data + "/voices.dat"));
    EXPECT_FALSE(log.Contains("Unable to mount container: /" + data + "/common.dat"))
        << "the other containers are still mounted";
    EXPECT_EQ(m_engine.GetStartFailure(), "cannot open the game data: " + data + "/voices.dat");
    EXPECT_TRUE(log.Contains("Engine start failed: cannot open the game data: " + data + "/voices.dat"));
    EXPECT_FALSE(log.Contains("Engine successfully initialized"));
    EXPECT_TRUE(log.Contains("VornexEngine closed"));
    EXPECT_TRUE(m_scripts.calls.empty()) << "the start ended before the script host";
    ExpectFullyClosed(m_engine);

    m_engine.Close();
    ExpectFullyClosed(m_engine);
}

TEST_F(EngineTest, MissingProjectConfigurationOrTitleFailsTheStart)
{
    const std::string data = m_home.Path() + "/folders";
    fs::create_directories(data + "/common");
    EXPECT_FALSE(m_engine.Init(nullptr, "", "Game.Config", &m_config, true, nullptr));
    ExpectFullyClosed(m_engine);

    for (const char* name :
         {"animations", "scenes", "sounds", "templates", "voices", "videos", "localizations"})
        fs::create_directories(data + "/" + name);
    EXPECT_FALSE(StartOn(data, false)) << "no Project.ConfigBin in common";
    EXPECT_EQ(m_engine.GetStartFailure(),
              "cannot read the project configuration Project.ConfigBin in " + data + "/common");
    ExpectFullyClosed(m_engine);
}

TEST_F(EngineTest, ADamagedShaderDefinitionsFileStopsTheStartNamingTheFileAndWhy)
{
    struct Case
    {
        std::string bytes;
        std::string logged; // the log line before the stop
        std::string why;    // how the stop says it
    };
    const Case cases[] = {
        {std::string("\xC0\x5B\xEA\x23\x01\x02\x03", 7), "Shaders.DefBin is corrupt: ", " is corrupt: "},
        {std::string(16, '\x01'), "Shaders.DefBin magic mismatch", " is not a shader definitions file"},
    };
    for (const Case& c : cases)
    {
        const std::string data = enginetest::FixtureFolders(m_home.Path() + "/folders");
        enginetest::WriteHostFile(data + "/common/Shaders/Shaders.DefBin", c.bytes);
        ConsoleCapture log(m_home.Path());
        AwaitLogFile();
        EXPECT_FALSE(StartOn(data, false));
        const std::string file = data + "/common/Shaders/Shaders.DefBin";
        const std::string& failure = m_engine.GetStartFailure();
        EXPECT_EQ(failure.rfind("the shader manager cannot start: " + file + c.why, 0), 0u) << failure;
        EXPECT_TRUE(log.Contains(c.logged)) << log.Html();
        if (c.why == " is corrupt: ")
        {
            // The reason the log line gives, word for word.
            const std::string reason = failure.substr(failure.find(c.why) + c.why.size());
            EXPECT_FALSE(reason.empty());
            EXPECT_TRUE(log.Contains(c.logged + reason)) << reason << "\n" << log.Html();
        }
        ExpectFullyClosed(m_engine);
    }
}

TEST_F(EngineTest, DirectoryModeMountsFolders)
{
    const std::string data = enginetest::FixtureFolders(m_home.Path() + "/folders");
    ASSERT_TRUE(StartOn(data, false));
    char physical[kMaxPathLength];
    ASSERT_TRUE(
        FileSystem::Get().GetPhysicalPath("Project", "ConfigBin", "common", physical, sizeof(physical)))
        << "a folder mount, not a container";
    EXPECT_EQ(std::string(physical), "/" + data + "/common/Project.ConfigBin");
    for (const char* mount :
         {"animations", "scenes", "sounds", "templates", "voices", "videos", "textures", "localizations"})
        EXPECT_TRUE(IsMounted(mount)) << mount;
    EXPECT_FALSE(IsMounted("MainDataDir"));
    EXPECT_FALSE(IsMounted("textures-s3"));
}

// The project's focus-search power reaches the screens' gamepad search at
// start-up; one out of range is held to the limit.
TEST_F(EngineTest, TheProjectsGamepadDotMultPowerReachesTheFocusSearch)
{
    const float saved = UIScreen::GetGamepadDotMultPower();
    const struct
    {
        const char* configured;
        float used;
    } cases[] = {{"3.500000", 3.5f}, {"1000.000000", 8.0f}};
    for (const auto& c : cases)
    {
        const std::string data = enginetest::FixtureFolders(m_home.Path() + "/power" + c.configured);
        const std::string path = data + "/common/Project.ConfigBin";
        std::ifstream source(std::string(testsupport::DataSourceDir()) + "/common/Project.ConfigBin.xml");
        std::string xml((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
        const std::string key = "<Prop Name=\"UI Gamepad DotMultPower\" Value=\"2.000000\" />";
        const size_t at = xml.find(key);
        ASSERT_NE(at, std::string::npos);
        xml.replace(at, key.size(),
                    std::string("<Prop Name=\"UI Gamepad DotMultPower\" Value=\"") + c.configured + "\" />");
        std::vector<u8> image;
        std::string error;
        ASSERT_TRUE(databuild::ConvertXMLSource(xml, "Project.ConfigBin.xml", image, error)) << error;
        enginetest::WriteHostFile(path, std::string(image.begin(), image.end()));
        UIScreen::SetGamepadDotMultPower(2.0f);
        ASSERT_TRUE(StartOn(data, false));
        EXPECT_EQ(UIScreen::GetGamepadDotMultPower(), c.used) << c.configured;
        m_engine.Close();
    }
    UIScreen::SetGamepadDotMultPower(saved);
}

TEST_F(EngineTest, RelativeRepositoryPathResolvesAgainstTheProgramFolder)
{
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    const fs::path programFolder = fs::path(GetProgramDir()).lexically_normal();
    m_engine.Close();

    const std::string relative =
        "./unused/../" + fs::relative(enginetest::FixtureContainers(), programFolder).string();
    ASSERT_TRUE(StartOn(relative));
    EXPECT_EQ(m_engine.GetDataFolder(), "/" + enginetest::FixtureContainers());
}

TEST_F(EngineTest, StartsAndClosesTwiceInOneProcess)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ConsoleCapture log(m_home.Path());
        AwaitLogFile();
        m_scripts.calls.clear();
        ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
        EXPECT_TRUE(log.Contains("Engine successfully initialized"));
        EXPECT_TRUE(ResourceManager::Get().IsRunning());
        EXPECT_FALSE(m_engine.Init(nullptr, "Kelderwick", "Game.Config", &m_config, true, nullptr));
        EXPECT_TRUE(m_engine.IsInitialised()) << "a second start leaves the running engine alone";
        m_engine.Close();
        EXPECT_TRUE(log.Contains("VornexEngine closed"));
        EXPECT_EQ(m_scripts.calls.front(), "Init");
        EXPECT_EQ(m_scripts.calls.back(), "Close");
        ExpectFullyClosed(m_engine);
    }
}

TEST_F(EngineTest, ScriptHostThatFailsStopsTheStart)
{
    m_scripts.failInit = true;
    EXPECT_FALSE(StartOn(enginetest::FixtureContainers()));
    EXPECT_EQ(m_scripts.calls, std::vector<std::string>{"Init"}) << "a host that never started is not closed";
    ExpectFullyClosed(m_engine);
}

TEST_F(EngineTest, OutsideStandaloneBuildsTheBaseFolderIsAlsoMounted)
{
    // A development build reads no binary project configuration, so its
    // start stops after the data mounts; the mounts are what is looked at.
    const std::string data = enginetest::FixtureFolders(m_home.Path() + "/folders");
    EngineConfig development;
    enginetest::SetRepositoryPath(development, data);
    ConsoleCapture log(m_home.Path());
    AwaitLogFile();
    EXPECT_FALSE(m_engine.Init(nullptr, "Kelderwick", "Game.Config", &development, true, nullptr));
    EXPECT_TRUE(log.Contains("Mounting directory /" + data + " to MainDataDir"));
    EXPECT_TRUE(log.Contains("Mounting directory /" + data + "/common to common"));
    EXPECT_TRUE(log.Contains("Mounted (ok:1)"));
    ExpectFullyClosed(m_engine);
}

TEST_F(EngineTest, UpdateRunsTheSystemClockScriptsAndACollectionStep)
{
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    ASSERT_NE(m_engine.GetSystemScheduler(), nullptr);
    m_engine.GetSystemScheduler()->ScheduleScript(nullptr, "Ping()", GetEngineClock().GetTime(), 0.0f,
                                                  SCRIPTCALL_SYSTEMTIME);
    m_scripts.calls.clear();
    GameTimer timer;
    m_engine.Update(timer, 0.0f, timer, 0.0f, false);
    EXPECT_EQ(m_scripts.calls, (std::vector<std::string>{"ExecuteString Ping()", "CollectGarbageStep"}));
}

TEST_F(EngineTest, TheSystemTimerFollowsTheEngineClockOneFramePerUpdate)
{
    const ScopedAnimationClocks restore(AnimationClocks::Get());
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    const GameTimer& system = m_engine.GetSystemTimer();
    ASSERT_EQ(AnimationClocks::Get().system, &system);
    EXPECT_EQ(system.GetGameTime(), GetEngineClock().GetTime());

    GameTimer timer;
    for (int frame = 1; frame <= 3; ++frame)
    {
        SCOPED_TRACE(frame);
        const Time before = GetEngineClock().GetTime();
        GetEngineClock().Tick(Time::Now() + Time::FromSeconds(0.25 * frame), false);
        m_engine.Update(timer, 0.0f, timer, 0.0f, false);
        EXPECT_NEAR(Time::ToSeconds(system.GetGameTime() - GetEngineClock().GetTime()), 0.0f, 1e-6f);
        EXPECT_NEAR(system.GetElapsedGameTime(), Time::ToSeconds(GetEngineClock().GetTime() - before), 1e-6f);
        EXPECT_EQ(AnimationClocks::GetEngineFrame(), static_cast<u32>(frame));
    }
    // A second update within one engine tick takes a frame but no time (at
    // most the rounding of the last step to whole ticks).
    m_engine.Update(timer, 0.0f, timer, 0.0f, false);
    EXPECT_NEAR(system.GetElapsedGameTime(), 0.0f, 1e-6f);
    EXPECT_EQ(AnimationClocks::GetEngineFrame(), 4u);

    m_engine.Close();
    EXPECT_EQ(AnimationClocks::Get().system, nullptr);
}

TEST_F(EngineTest, OwnedObjectsAreDestroyedAtClose)
{
    struct Owned final : EngineOwnedObject
    {
        explicit Owned(int& count) : destroyed(count) {}
        ~Owned() override { ++destroyed; }
        int& destroyed;
    };
    int destroyed = 0;
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    EXPECT_TRUE(m_engine.AdoptObject(new Owned(destroyed)));
    EXPECT_TRUE(m_engine.AdoptObject(new Owned(destroyed)));
    EXPECT_FALSE(m_engine.AdoptObject(nullptr));
    m_engine.Close();
    EXPECT_EQ(destroyed, 2);
    m_engine.Close();
    EXPECT_EQ(destroyed, 2) << "each object is destroyed once";
}
