/*
 * Checks the game configuration's defaults and its round trips through the binary and XML forms,
 * then the values set up at program start: constant boxes and transforms, the seeded random state
 * and the start log. The round trips save one object, load into another whose values differ, and
 * compare the two through the class's property record. The file-based test needs a mounted folder
 * and unmounts it at its end, because the file system is shared.
 */
#include "app/config/GameConfig.h"
#include "app/config/StartupState.h"

#include "core/math/Noise1D.h"
#include "filesystem/FileSystem.h"
#include "reflection/RTTIClass.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

TEST(GameConfig, AnswersOfTheShippedGame)
{
    GameConfig config;
    EXPECT_EQ(config.m_windowWidth, 800u);
    EXPECT_EQ(config.m_windowHeight, 500u);
    EXPECT_TRUE(config.UsesContainerFiles());
    config.m_useContainerFiles = false;
    EXPECT_FALSE(config.UsesContainerFiles());
    EXPECT_TRUE(config.IsStandaloneBuild());
    EXPECT_FALSE(config.IsDataBesideExecutable());
    EXPECT_TRUE(config.IsHDMode());
    EXPECT_FALSE(config.m_connectToExternalConsole);

    const RTTIClass* record = config.GetRTTIClass();
    EXPECT_STREQ(record->GetClassName(), "GameConfig");
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "EngineConfig");
    // Stops the test on a different count, since the next check reads index 2 of the list.
    ASSERT_EQ(record->GetProperties().CurrentSize, 3);
    EXPECT_STREQ(record->GetProperties()[2]->GetName(), "Use container files");
    // Compares addresses, not contents: the property list belongs to the class, so two separate
    // objects must hand out the very same list.
    EXPECT_EQ(&g_gameConfig.GetRTTIClass()->GetProperties(), &record->GetProperties());
}

TEST(GameConfig, FreshConfigurationSavesAndReloadsWithItsDefaults)
{
    testsupport::TempHome home;
    ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + home.Path()).c_str()));
    GameConfig fresh;
    ASSERT_TRUE(fresh.SolidSerializeToFile("config", "bin3", "project", 0x10));

    GameConfig loaded;
    // Each of these is moved off its default, so a load that skipped one of them would leave the
    // wrong value and be seen.
    loaded.m_windowWidth = 1;
    loaded.m_windowHeight = 2;
    loaded.m_useContainerFiles = false;
    loaded.m_port = 5;
    ASSERT_TRUE(loaded.SolidDeserializeFromFile("config", "bin3", "project", 0x10));
    EXPECT_EQ(loaded.m_windowWidth, 800u);
    EXPECT_EQ(loaded.m_windowHeight, 500u);
    EXPECT_TRUE(loaded.m_useContainerFiles);
    EXPECT_EQ(loaded.m_port, 9876u);
    EXPECT_TRUE(loaded.GetRTTIClass()->PropertiesEqual(&fresh, &loaded));
    FileSystem::Get().UnmountAll();
}

TEST(GameConfig, XMLRoundTripComparesEqual)
{
    GameConfig source;
    source.m_windowWidth = 1280;
    source.m_useContainerFiles = false;
    // Together the changes cover a plain number, a flag, a key binding and a value inside the
    // nested renderer settings. The copy starts from defaults, so each has to travel through the
    // text.
    source.SetKeyBind(88, "gGame:Screenshot()");
    source.m_rendererConfig.m_brightness = 0.75f;
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(source, text));
    GameConfig copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, text.Data, "test"));
    EXPECT_TRUE(copy.GetRTTIClass()->PropertiesEqual(&source, &copy));
    EXPECT_EQ(copy.m_windowWidth, 1280u);
}

TEST(StartupState, ConstantsAndTheSeededRandomState)
{
    // The empty box is inside out, with the largest float as minimum and its negative as maximum.
    // Growing it by a point at 5 therefore gives 5 for both, with no special case for the first
    // point.
    EXPECT_EQ(kEmptyBoundingBox4.min.x, 3.4028235e38f);
    EXPECT_EQ(kEmptyBoundingBox4.max.w, -3.4028235e38f);
    EXPECT_EQ(kAllSpaceBoundingBox4.min.y, -3.4028235e38f);
    EXPECT_EQ(kUnitBoundingBox4.min, Vector(-1, -1, -1, 1));
    EXPECT_EQ(kUnitBoundingBox4.max, Vector(1, 1, 1, 1));
    EXPECT_EQ(kZeroBoundingBox4.max, Vector(0, 0, 0, 0));
    EXPECT_EQ(kIdentityTransform3x4.rows[2], Vector(0, 0, 1, 0));
    EXPECT_EQ(kZeroTransform3x4.rows[0], Vector(0, 0, 0, 0));

    // The noise seed was taken from words 1 and 2 after they were advanced.
    const RandomState& state = GetStartupRandomState();
    // With words 3 and 7 the seed would be 3 * 65536 + 7 = 196615. This holds only while the state
    // has not been advanced since the seed was taken.
    EXPECT_EQ(g_noise1D.GetSeed(), (state.Words[1] << 16) + state.Words[2]);
    // The combined value is zero only if all three words are zero.
    EXPECT_NE(state.Words[0] | state.Words[3] | state.Words[4], 0u) << "seeded from the clock";
}

TEST(StartupState, StartupLogWritesLinesOnceOpened)
{
    testsupport::TempHome home;
    StartupLog log;
    // Lines written before Open are lost, not kept for later: the file below holds "first" alone.
    log.WriteLine("dropped while closed");
    const std::string path = home.Path() + "/init.txt";
    ASSERT_TRUE(log.Open(path.c_str()));
    log.WriteLine("first");
    log.Close();
    EXPECT_EQ(testsupport::ReadFileBytes(path), "first\n");

    // An "init.txt" that is a FIFO would block the start until something
    // read it: refused, with a logged line.
    const std::string fifo = home.Path() + "/fifo-init.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    LogCapture capture;
    EXPECT_FALSE(log.Open(fifo.c_str()));
    EXPECT_TRUE(capture.Contains("fifo-init.txt is a FIFO, not a regular file; not opened")) << capture.All();
}
