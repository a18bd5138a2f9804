#pragma once
#include "app/config/GameConfig.h"
#include "app/engine/EngineScriptHost.h"
#include "app/engine/VornexEngine.h"
#include "resources/ResourceEngineHost.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest
{
// Records what the engine asks of the script host, in order.
class RecordingScriptHost final : public EngineScriptHost
{
public:
    bool Init() override;
    void Close() override;
    bool ExecuteFile(const char* name, const char* folder) override;
    void CollectGarbageStep() override;
    void CollectGarbageFull() override;
    void SetLanguage(const LanguageID& language) override;
    bool ExecuteString(const char* text) override;
    bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) override;
    void ReleaseObject(ScriptObject*) override {}

    std::vector<std::string> calls;
    bool failInit = false;
};

// The data containers of the project's own sample data, built once for the
// whole program into a private folder (host path).
const std::string& FixtureContainers();
// A folder holding the containers but the ones named (e.g. "voices").
std::string ContainersWithout(const std::string& folder, const std::vector<std::string>& left);
// Data folders for directory mode: every mount's folder, with the project
// configuration in "common".
std::string FixtureFolders(const std::string& folder);

void WriteHostFile(const std::string& path, const std::string& bytes);
// Sets the configuration's "Repository path" (an owned text).
void SetRepositoryPath(EngineConfig& config, const std::string& path);

// A fresh home and an engine wired to the recording script host and the
// program's resource system; the engine is closed after every test.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    bool StartOn(const std::string& dataFolder, bool containers = true);
    // Where the engine keeps the user's configuration and reads the preset.
    std::string ProjectFolder() const;
    std::string LocalsFolder() const;

    testsupport::TempHome m_home;
    GameConfig m_config;
    RecordingScriptHost m_scripts;
    ResourceEngineHost m_resources;
    VornexEngine m_engine;
};
} // namespace enginetest
