/*
 * Packs two containers that hold the same file name with different texts, mounts one directly and
 * lets MountStoreContainers find the other. Reading the shared name then shows which container
 * wins. The physical reader is started before anything is mounted and stopped only after
 * everything is unmounted.
 */
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "online/StoreService.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ReadAll(const char* path)
{
    FileReader reader(path, nullptr, nullptr, 0);
    if (!reader.IsOpen())
    {
        return "<missing>";
    }
    std::string bytes(reader.GetSize(), '\0');
    // An empty file skips the read and returns an empty string, so it stays distinct from the two
    // marker texts for a missing file and a failed read.
    if (!bytes.empty() && !reader.Read(bytes.data(), static_cast<u32>(bytes.size())))
    {
        return "<read failed>";
    }
    return bytes;
}

TEST(StoreContainersTest, MissingStoreContainersDoNotStopTheOthers)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    PhysicalFileReader::Get().Start();
    auto pack = [&home](const char* name, const char* text)
    {
        ContainerPacker packer;
        ASSERT_TRUE(packer.AddFile("a.txt", text, ContainerPacker::Compression::WhenSmaller));
        ASSERT_TRUE(packer.Write(home.Path() + "/" + name));
    };
    pack("common.dat", "base");
    // Of the store containers only this one is created, so the others that are tried have no file.
    // Its a.txt must hide the one in common.dat.
    pack("gog.dat", "store edition");
    const std::string programFolder = "/" + home.Path();
    ASSERT_TRUE(FileSystem::Get().MountContainer("common", (programFolder + "/common.dat").c_str(), 1,
                                                 kContainerHashMultiplier, 8));

    MountStoreContainers(programFolder.c_str());
    EXPECT_EQ(ReadAll("common/a.txt"), "store edition");
    EXPECT_TRUE(log.Contains("gog4.dat at common")); // tried after the missing ones

    FileSystem::Get().UnmountAll();
    PhysicalFileReader::Get().Stop();
}
} // namespace
