#pragma once
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "rendercore/files/StreamingFileReader.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// A scratch folder mounted as "sounds" and a real worker serving streaming
// readers, as the game streams sounds; both are taken down after each test.
class StreamedSoundsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/sounds");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("sounds", ("/" + m_home.Path() + "/sounds").c_str()));
        ASSERT_TRUE(m_service.Start());
        StreamingFileReader::SetServiceThread(&m_service);
    }
    void TearDown() override
    {
        StreamingFileReader::ClearServiceThread(&m_service);
        m_service.Stop();
        FileSystem::Get().UnmountAll();
    }

    void WriteSound(const std::string& name, const std::vector<u8>& bytes) const
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/sounds/" + name,
                                                std::string(bytes.begin(), bytes.end())));
    }
    // A reader of sounds/<name> whose open has run, as a sound polls for it.
    StreamingFileReader* OpenReader(const char* name, u32 ringSize)
    {
        auto* reader = new StreamingFileReader(ringSize, name, nullptr, "sounds", false);
        while (!reader->IsOpened())
            std::this_thread::yield();
        return reader;
    }

    testsupport::TempHome m_home;
    LogCapture m_log;
    BaseThread m_service{"StreamService", 65'536, true, kWaitInfinite, 0};
};
