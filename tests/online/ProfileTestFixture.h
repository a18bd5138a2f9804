#pragma once
#include "core/memory/Memory.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "online/GamerProfile.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace profiletest
{
// The game's side of a profile: nothing but counts.
class TestProfile final : public VCDravonGamerProfile
{
public:
    void ResetData() override { ++resets; }
    void RetrieveSavedGames() override {}
    int resets = 0;
};

inline constexpr u32 kBlockTag = 0x53415645; // "SAVE"
inline constexpr u32 kLayout = 0x1234ABCD;

// A temporary user folder mounted as "project", a running save worker, a
// log capture and one logged-in profile "Alice".
class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(ProjectFolder());
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + ProjectFolder()).c_str()));
        ASSERT_TRUE(StartWorker());
        m_profile = new TestProfile();
        ASSERT_TRUE(m_profile->LogIn("Alice", 0));
    }
    void TearDown() override
    {
        m_profile->DestroyFromScript();
        StopWorker();
        FileSystem::Get().UnmountAll();
    }

    // Saves run on the worker while it is started, as the engine wires them.
    bool StartWorker()
    {
        if (!m_worker.Start())
            return false;
        GamerProfile::SetSaveWorker(&m_worker);
        return true;
    }
    // Runs every queued save, then leaves profiles without a worker.
    void StopWorker()
    {
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
    }

    std::string ProjectFolder() const { return m_home.Path() + "/project"; }
    std::string HostPath(const std::string& fileName) const { return ProjectFolder() + "/Alice/" + fileName; }

    // Queues a save of `text` and waits until it ran.
    bool Save(const std::string& text, const char* fileName = "block", bool usePrevious = false)
    {
        u8* data = static_cast<u8*>(MemAlloc(text.size()));
        std::memcpy(data, text.data(), text.size());
        const bool queued =
            GamerProfile::_QueueSave(m_profile, fileName, kBlockTag, kLayout, data,
                                     static_cast<u32>(text.size()), &m_stamp, nullptr, usePrevious);
        GamerProfile::WaitForPendingSaves();
        return queued;
    }

    // The loaded text, or "<none>" when the load failed.
    std::string Load(bool loadPrevious = false, u32* stamp = nullptr, const char* fileName = "block")
    {
        u8* data = nullptr;
        u32 length = 0;
        u32 loadedStamp = 0;
        if (!GamerProfile::_LoadNewest(m_profile, fileName, kBlockTag, kLayout, &data, &length, &loadedStamp,
                                       nullptr, loadPrevious))
        {
            EXPECT_EQ(data, nullptr);
            return "<none>";
        }
        if (stamp != nullptr)
        {
            *stamp = loadedStamp;
        }
        std::string text(reinterpret_cast<const char*>(data), length);
        MemFree(data);
        return text;
    }

    testsupport::TempHome m_home;
    testsupport::ConsoleCapture m_log{m_home.Path()};
    // The engine runs profile saves on its resource worker; this is one like it.
    BaseThread m_worker{kResourceManagerWorker};
    TestProfile* m_profile = nullptr;
    u32 m_stamp = 0;
};
} // namespace profiletest
