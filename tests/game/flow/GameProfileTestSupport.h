#pragma once
#include "core/memory/Memory.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "filesystem/checksum/LittleEndian.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonGlobalState.h"
#include "online/ProfileFile.h"
#include "reflection/SolidStream.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

// What the game-profile tests share: a temporary home whose "project" mount
// holds the profile folders, the real profile file service on a running
// save worker, a log capture and one game profile (not logged in).
namespace gameprofiletest
{
inline constexpr const char* kProfileName = "Alice";

// The solid payload (binary, flags 0) of a record.
template <class Record> std::string RecordPayload(const Record& record)
{
    const RTTIClass& rtti = *GetRTTIClassOf<Record>();
    const u32 size = rtti.MeasureSolidProperties(RTTIObjectAddress(&record), 0);
    std::string bytes(size, '\0');
    SolidWriter writer(reinterpret_cast<u8*>(bytes.data()), size, 0);
    rtti.SolidSerializeProperties(writer, RTTIObjectAddress(&record));
    return bytes;
}

// A whole profile file around `raw` (deflated behind its size, framed and
// CRC-checked as the file service writes it).
inline std::string ProfileFileImage(u32 tag, u32 layout, u32 stamp, const std::string& raw)
{
    u8* payload = nullptr;
    u32 payloadLength = 0;
    if (!CompressProfilePayload(reinterpret_cast<const u8*>(raw.data()), static_cast<u32>(raw.size()),
                                &payload, &payloadLength))
    {
        return std::string();
    }
    std::string file(kProfileFileOverheadBytes + payloadLength, '\0');
    u8* bytes = reinterpret_cast<u8*>(file.data());
    BuildProfileFileFrame(tag, layout, stamp, payload, payloadLength, bytes,
                          bytes + kProfileFileHeaderBytes + payloadLength);
    std::memcpy(bytes + kProfileFileHeaderBytes, payload, payloadLength);
    MemFree(payload);
    return file;
}

// Every blob's stamp counter back to 0 and stories mode off: they are
// process-wide, and tests run in any order.
inline void ResetProfileBlobState()
{
    for (u32 i = 0; i < kDravonProfileBlobCount; ++i)
    {
        *GetDravonProfileBlobStampCounter(static_cast<DravonProfileBlob>(i)) = 0;
    }
    SetDravonStoriesMode(false);
}

class GameProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProfileBlobState();
        GetDravonGlobalState().Clear();
        std::filesystem::create_directories(ProjectFolder());
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + ProjectFolder()).c_str()));
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        m_profile = new DravonGamerProfile();
    }
    void TearDown() override
    {
        if (m_profile != nullptr)
        {
            m_profile->DestroyFromScript();
        }
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
        GetDravonGlobalState().Clear();
        ResetProfileBlobState();
    }

    // A second profile object on the same folder, as a later start of the
    // program makes it (the first one released). Stamp counters restart.
    void Restart(u32 flags = 0)
    {
        m_profile->DestroyFromScript();
        for (u32 i = 0; i < kDravonProfileBlobCount; ++i)
        {
            *GetDravonProfileBlobStampCounter(static_cast<DravonProfileBlob>(i)) = 0;
        }
        m_profile = new DravonGamerProfile();
        ASSERT_TRUE(m_profile->LogIn(kProfileName, flags));
    }

    std::string ProjectFolder() const { return m_home.Path() + "/project"; }
    std::string HostPath(const std::string& fileName) const
    {
        return ProjectFolder() + "/" + kProfileName + "/" + fileName;
    }
    // The stamp field of a file on disk; 0 when there is no such file.
    u32 StampOnDisk(const std::string& fileName) const
    {
        const std::string bytes = testsupport::ReadFileBytes(HostPath(fileName));
        return bytes.size() >= kProfileFileHeaderBytes
                   ? LoadLE32(reinterpret_cast<const u8*>(bytes.data()) + 8)
                   : 0;
    }
    u32 TagOnDisk(const std::string& fileName) const
    {
        const std::string bytes = testsupport::ReadFileBytes(HostPath(fileName));
        return bytes.size() >= 4 ? LoadLE32(reinterpret_cast<const u8*>(bytes.data())) : 0;
    }
    // Writes a profile file into the profile folder.
    bool PlaceFile(const std::string& fileName, const std::string& image) const
    {
        std::filesystem::create_directories(ProjectFolder() + "/" + kProfileName);
        return !image.empty() && testsupport::WriteFileBytes(HostPath(fileName), image);
    }
    // Writes `record` as the blob file `fileName` with the record's own
    // layout value, as a store would.
    template <class Record>
    bool PlaceRecord(const std::string& fileName, u32 tag, u32 stamp, const Record& record) const
    {
        return PlaceFile(fileName, ProfileFileImage(tag, GetRTTIClassOf<Record>()->GetLayoutMagic(), stamp,
                                                    RecordPayload(record)));
    }
    u32 Stamp(DravonProfileBlob blob) const { return *GetDravonProfileBlobStampCounter(blob); }

    testsupport::TempHome m_home;
    testsupport::ConsoleCapture m_log{m_home.Path()};
    // The engine runs profile saves on its resource worker; this is one like it.
    BaseThread m_worker{kResourceManagerWorker};
    DravonGamerProfile* m_profile = nullptr;
};
} // namespace gameprofiletest
