/*
 * Tests what the engine accepts as its configuration on disk. One test saves a real configuration,
 * rewrites it into the older layout without the idle time-out and expects it to load, then changes
 * its layout value and expects a refusal. The other puts FIFOs in place of the configuration and
 * the preset and expects both to be turned down without waiting. The helpers build the older
 * payload through the reflection system and wrap it in the file's 12-byte checked header.
 */
#include "EngineTestFixture.h"

#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/LittleEndian.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/config/CoreConfig.h"
#include "support/LogCapture.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using enginetest::EngineTest;
namespace fs = std::filesystem;

namespace
{
// The core level as it was before "Console idle timeout": unversioned, the
// same four properties. Its layout value is that level's share of the
// configuration's value in files of that time.
class LegacyCoreLevel : public RTTIReflected<LegacyCoreLevel, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "LegacyCoreLevelOfConfigInputsTest";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<LegacyCoreLevel>& builder)
    {
        // The null pointer ends the list of enumerated names.
        static const char* const names[] = {"Disabled", "Append to every line", "Only when changed", nullptr};
        builder.Add("Connect to external console", &LegacyCoreLevel::m_connect);
        builder.Add("Break on assert", &LegacyCoreLevel::m_break);
        builder.Add("Skip failed console log messages", &LegacyCoreLevel::m_skip);
        builder.Add("Log frame info", &LegacyCoreLevel::m_frameInfo, kPropertyEnumerated, nullptr, names);
    }
    bool m_connect = false;
    bool m_break = false;
    bool m_skip = false;
    u8 m_frameInfo = 0;
};
// Registers the class during static initialization, so its layout value and serializer are there
// when the test runs.
const RTTIRegistration<LegacyCoreLevel> s_legacyCoreLevel;

// Serializes the object and drops the 4-byte size in front, leaving just the property bytes that
// sit inside a configuration payload.
std::string Payload(RTTIPolyBaseClass& object)
{
    Dynarray<u8> image;
    EXPECT_TRUE(object.SolidSerializeToImage(image, 0));
    // Mode 0: the size, then the payload.
    return std::string(reinterpret_cast<const char*>(image.Data) + 4, image.CurrentSize - 4);
}

// Puts payload size, layout value and CRC-32 of the payload in front, each as four little-endian
// bytes. Size and checksum always fit the payload given, so a refused file is refused for its
// layout value.
std::string CheckedFile(const std::string& payload, u32 magic)
{
    u8 header[12];
    StoreLE32(header, static_cast<u32>(payload.size()));
    StoreLE32(header + 4, magic);
    StoreLE32(header + 8, CRC32::Compute(CRC32::GetDefaultTable(), payload.data(), payload.size()));
    return std::string(reinterpret_cast<const char*>(header), sizeof(header)) + payload;
}
} // namespace

TEST_F(EngineTest, AConfigurationSavedBeforeTheIdleTimeoutStillLoads)
{
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    // Values unlike those set before the reload, so that the later checks can tell a loaded value
    // from one left in memory.
    m_config.m_logFrameInfo = 2;
    m_config.m_port = 1234;
    m_config.m_consoleIdleTimeoutSeconds = 5;
    ASSERT_TRUE(m_engine.SaveConfig());
    const std::string path = ProjectFolder() + "/config.bin3";
    const std::string saved = testsupport::ReadFileBytes(path);
    ASSERT_GT(saved.size(), 12u);
    ASSERT_EQ(LoadLE32(reinterpret_cast<const u8*>(saved.data())), saved.size() - 12);

    // The same file as the layout before wrote it: the core level without
    // its version head and without the time-out (the level's last value).
    LegacyCoreLevel legacy;
    legacy.m_frameInfo = 2;
    const std::string legacyLevel = Payload(legacy);
    const std::string payload = saved.substr(12);
    const std::string head = payload.substr(0, 8);
    // The saved payload opens with an 8-byte version head, a marker and then version 2, followed
    // by the core level's properties.
    ASSERT_EQ(LoadLE32(reinterpret_cast<const u8*>(head.data())), 0xDEADD00Du);
    ASSERT_EQ(LoadLE32(reinterpret_cast<const u8*>(head.data() + 4)), 2u);
    // Proves that the older class writes the same bytes for the four shared properties. The cut
    // below relies on that length.
    ASSERT_EQ(payload.substr(8, legacyLevel.size()), legacyLevel);
    // Skips the 8-byte head, the shared properties and the 4-byte time-out, then keeps the rest.
    // The result is 12 bytes shorter than the saved payload.
    const std::string oldPayload = legacyLevel + payload.substr(8 + legacyLevel.size() + 4);
    // The layout value combines the levels by XOR, so applying the current core level's share
    // again cancels it, and the older level's share takes its place.
    const u32 oldMagic = GetRTTIClassOf<GameConfig>()->GetLayoutMagic() ^
                         GetRTTIClassOf<CoreConfig>()->GetLayoutMagic() ^
                         GetRTTIClassOf<LegacyCoreLevel>()->GetLayoutMagic();
    ASSERT_NE(oldMagic, GetRTTIClassOf<GameConfig>()->GetLayoutMagic());
    enginetest::WriteHostFile(path, CheckedFile(oldPayload, oldMagic));

    m_config.m_logFrameInfo = 0;
    m_config.m_port = EngineConfig::kDefaultPort;
    // The older file holds no time-out, so the default set here must survive the load. Another
    // value would mean that bytes of a later property were read as the time-out.
    m_config.m_consoleIdleTimeoutSeconds = CoreConfig::kDefaultConsoleIdleTimeoutSeconds;
    EXPECT_TRUE(m_engine.LoadConfig());
    EXPECT_EQ(m_config.m_logFrameInfo, 2);
    EXPECT_EQ(m_config.m_port, 1234u);
    EXPECT_EQ(m_config.m_consoleIdleTimeoutSeconds, CoreConfig::kDefaultConsoleIdleTimeoutSeconds);

    // Any other layout value is still refused, the values left alone.
    enginetest::WriteHostFile(path, CheckedFile(oldPayload, oldMagic ^ 0x10));
    m_config.m_port = 77;
    LogCapture log;
    EXPECT_FALSE(m_engine.LoadConfig());
    EXPECT_TRUE(log.Contains("magic check error")) << log.All();
    EXPECT_EQ(m_config.m_port, 77u);
}

TEST_F(EngineTest, AFifoAsTheConfigurationOrThePresetIsRefusedWithoutBlocking)
{
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    const std::string fifos[] = {ProjectFolder() + "/config.bin3", LocalsFolder() + "/OptimalSettings.cfg"};
    for (const std::string& fifo : fifos)
    {
        // mkfifo fails on an existing path, so whatever the engine's start left there goes first.
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;
    }

    LogCapture log;
    // Opening a FIFO for reading normally waits until a writer appears. The load runs on its own
    // thread so that the test can notice a hang instead of hanging too.
    std::future<bool> loading = std::async(std::launch::async, [this] { return m_engine.LoadConfig(); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        // A writer coming and going lets a reader stuck opening a FIFO go on.
        for (const std::string& fifo : fifos)
        {
            // A non-blocking open for writing succeeds only when a reader has the FIFO open or is
            // waiting to open it, so a path without one returns -1 and is passed over.
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
        // The thread still uses the engine, so it must finish before the test returns and the
        // fixture is torn down.
        loading.wait();
        FAIL() << "loading the configuration blocked on a FIFO";
    }
    EXPECT_FALSE(loading.get());
    EXPECT_TRUE(log.Contains("config.bin3 is a FIFO, not a regular file; not opened")) << log.All();
    EXPECT_TRUE(log.Contains("OptimalSettings.cfg is a FIFO, not a regular file; not opened")) << log.All();
    for (const std::string& fifo : fifos)
        EXPECT_TRUE(fs::is_fifo(fifo)) << "left as it was: " << fifo;
}
