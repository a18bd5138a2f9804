/*
 * Writes light probe maps into a temporary folder mounted as "scenes" and loads them by name
 * through LightProbeMap. TwoCellProbeFile supplies a valid map, which the tests store as it is or
 * damage first. Results are judged by the map's state and by the captured log, which tells a
 * refused name or a damaged file from one that is missing. The failure tests load a good map
 * first, to show that a failed load leaves nothing of it behind.
 */
#include "filesystem/FileSystem.h"
#include "renderer/lighting/LightProbeMap.h"
#include "support/LightProbeFileBytes.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

namespace
{
// A "scenes" mount on a folder of the test's own, as the game reads probe
// maps: through the file system, by name.
class LightProbeFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has to exist before it is mounted.
        std::filesystem::create_directories(ScenesFolder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", ("/" + ScenesFolder()).c_str()));
    }
    // The file system is reached through a global accessor, so the mount has to be dropped here or
    // it would carry over into the next test.
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    std::string ScenesFolder() const { return m_home.Path() + "/scenes"; }
    void WriteMap(const std::string& path, const std::string& bytes) const
    {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes)) << path;
    }
    void WriteSceneMap(const std::string& name, const LightProbeFileBytes& file) const
    {
        WriteMap(ScenesFolder() + "/" + name + ".lpd", file.Text());
    }
    int LinesOfSeverity(u8 severity) const
    {
        int count = 0;
        for (const LogCapture::Line& line : m_log.Lines())
            count += line.severity == severity ? 1 : 0;
        return count;
    }

    testsupport::TempHome m_home;
    LogCapture m_log;
    LightProbeMap m_map;
};

// What one layer of TwoCellProbeFile takes: two cells and two probes.
constexpr size_t kTwoCellLayerBytes = 2 * 4 + 2 * 18;

// Two cells along x over (0, 0)-(20, 10), two probes a layer, every colour
// byte `level` in the first probe and 2 x `level` in the second.
LightProbeFileBytes TwoCellProbeFile(u8 level)
{
    // Only the upper corner is set, so the lower one relies on the defaults of
    // LightProbeFileBytes. Each cell is 10 wide: cell 0 covers x from 0 to 10 and cell 1 from 10
    // to 20.
    LightProbeFileBytes file;
    file.width = 2;
    file.depth = 1;
    file.bounds[2] = 20.0f;
    file.bounds[3] = 10.0f;
    for (LightProbeFileBytes::Layer& layer : file.layers)
    {
        // The second level wraps above a `level` of 127; the tests use 40 and 50, giving 80 and
        // 100.
        layer.probes = {LightProbeFileBytes::Uniform(level),
                        LightProbeFileBytes::Uniform(static_cast<u8>(2 * level))};
        // Cell values are indices into the layer's probes, so with two probes 2 is already out of
        // range.
        layer.cells = {0, 1};
    }
    return file;
}

// Compares the whole text, so a line with anything added does not count.
bool HasLine(const LogCapture& log, u8 severity, u8 channel, const std::string& text)
{
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.severity == severity && line.channel == channel && line.text == text)
            return true;
    }
    return false;
}
} // namespace

TEST_F(LightProbeFiles, TheNameAndSuffixNameTheFileAndTheLoadIsLogged)
{
    WriteSceneMap("Cellar_var03", TwoCellProbeFile(40));
    // Cleared so that the line counts below cover the load alone.
    m_log.Clear();

    ASSERT_TRUE(m_map.Load("Cellar", "_var03"));
    EXPECT_EQ(m_log.Lines().size(), 2u) << m_log.All();
    EXPECT_TRUE(HasLine(m_log, 1, 3, "Loading game light probe map Cellar")) << m_log.All();
    EXPECT_TRUE(HasLine(m_log, 1, 3, "Loaded game light probe map (2x1)")) << m_log.All();
    EXPECT_EQ(m_map.GetWidth(), 2u);
    EXPECT_EQ(m_map.GetBounds()[2], 20.0f);
    Vector cube[6];
    // The point lies exactly on the border of the cells: 10 / 20 * 2 = 1, which picks cell 1 and
    // its probe of level 80. The expected value is that level alone, not a blend with the 40
    // beside it, and a stored byte b stands for 2b / 255.
    m_map.SampleAmbientCube(Vector(10.0f, 5.0f, 0.0f, 1.0f), cube);
    EXPECT_NEAR(cube[3].x, 80.0f * 2.0f / 255.0f, 1e-6f);

    // A missing file: the map the previous load left is gone as well.
    m_log.Clear();
    // Without the suffix the name leads to Cellar.lpd, which was never written. The bounds fall
    // back from 20 to 1, and the log holds just the opening line, with no complaint.
    EXPECT_FALSE(m_map.Load("Cellar", nullptr));
    EXPECT_TRUE(m_map.IsEmpty());
    EXPECT_EQ(m_map.GetBounds()[2], 1.0f);
    ASSERT_EQ(m_log.Lines().size(), 1u) << m_log.All();
    EXPECT_TRUE(HasLine(m_log, 1, 3, "Loading game light probe map Cellar"));
}

TEST_F(LightProbeFiles, ANameThatLeavesTheMountOrDoesNotFitIsRefusedUnread)
{
    // A valid map outside the mount, where a name that climbs out would land.
    WriteMap(m_home.Path() + "/Outside.lpd", TwoCellProbeFile(40).Text());
    WriteSceneMap("Good", TwoCellProbeFile(40));
    // Together with the suffix this makes 260 characters, before the folder and the extension are
    // added.
    const std::string longName(200, 'n');
    const std::string longSuffix(60, 's');
    // The climb may sit in the name, behind a subfolder, behind a backslash or in the suffix:
    // "Out" with "/../../Outside" only leaves the mount once the two are joined, so checking the
    // name alone would miss it.
    const struct
    {
        std::string name;
        const char* suffix;
    } cases[] = {
        {"../Outside", nullptr},
        {"sub/../../Outside", nullptr},
        {"..\\Outside", nullptr},
        {"Out", "/../../Outside"},
        {"/" + m_home.Path() + "/Outside", nullptr},
        {"//" + m_home.Path() + "/Outside", nullptr},
        {"\\Outside", nullptr},
        {longName, longSuffix.c_str()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_map.Load("Good", nullptr));
        m_log.Clear();
        EXPECT_FALSE(m_map.Load(c.name.c_str(), c.suffix));
        EXPECT_TRUE(m_map.IsEmpty());
        // A missing file also fails to load and empties the map, but logs nothing of severity 4.
        // This line is what shows that the name itself was refused.
        EXPECT_EQ(LinesOfSeverity(4), 1) << m_log.All();
        EXPECT_TRUE(m_log.Contains("not loaded")) << m_log.All();
    }
}

TEST_F(LightProbeFiles, DamagedOrForeignFilesLoadLikeAMissingOne)
{
    using FieldEdit = void (*)(LightProbeFileBytes&);
    using ByteEdit = void (*)(std::string&);
    // `fields` edits the description before it becomes bytes and `bytes` edits the result, for
    // cuts the description cannot express; a null one is skipped. The cut in a cell table falls at
    // 44 + 2 * 44 + 4 = 136 bytes: the header, two whole layers and one of the third layer's two
    // cell entries.
    const struct
    {
        const char* what;
        bool damaged; // else refused without a word, as not a probe map
        FieldEdit fields;
        ByteEdit bytes;
    } cases[] = {
        {"wrong magic", false, [](LightProbeFileBytes& f) { f.magic = 0x4C504401u; }, nullptr},
        {"version 3", false, [](LightProbeFileBytes& f) { f.version = 3; }, nullptr},
        {"layer count 5", false, [](LightProbeFileBytes& f) { f.layerCount = 5; }, nullptr},
        {"empty file", true, nullptr, [](std::string& b) { b.clear(); }},
        {"short header", true, nullptr, [](std::string& b) { b.resize(30); }},
        {"cut inside a cell table", true, nullptr,
         [](std::string& b) { b.resize(44 + 2 * kTwoCellLayerBytes + 4); }},
        {"cut inside the last probe", true, nullptr, [](std::string& b) { b.resize(b.size() - 1); }},
        {"a cell naming the probe count", true, [](LightProbeFileBytes& f) { f.layers[1].cells[1] = 2; },
         nullptr},
        {"a layer without probes", true, [](LightProbeFileBytes& f) { f.layers[3].probes.clear(); }, nullptr},
        {"sides whose cell count overflows 32 bits", true,
         [](LightProbeFileBytes& f)
         {
             // 65535 x 65535 is 4294836225 cells, and at 4 bytes each their size no longer fits 32
             // bits.
             f.width = 0xFFFF;
             f.depth = 0xFFFF;
         },
         nullptr},
        {"a probe count whose size overflows 32 bits", true,
         [](LightProbeFileBytes& f)
         {
             // The override lets the written count differ from the two probes the layer really
             // has.
             f.layers[0].overrideCount = true;
             f.layers[0].count = 0xFFFFFFFFu;
         },
         nullptr},
        {"bounds not a number", true,
         [](LightProbeFileBytes& f) { f.bounds[0] = std::numeric_limits<float>::quiet_NaN(); }, nullptr},
        {"bounds reversed", true, [](LightProbeFileBytes& f) { f.bounds[1] = 11.0f; }, nullptr},
    };
    const LightProbeFileBytes good = TwoCellProbeFile(50);
    WriteSceneMap("Good", good);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that no damage adds to the one before.
        LightProbeFileBytes file = good;
        if (c.fields)
            c.fields(file);
        std::string bytes = file.Text();
        if (c.bytes)
            c.bytes(bytes);
        WriteMap(ScenesFolder() + "/Bad.lpd", bytes);
        // Gives the map bounds and probes that the failed load has to clear.
        ASSERT_TRUE(m_map.Load("Good", nullptr));
        m_log.Clear();

        EXPECT_FALSE(m_map.Load("Bad", nullptr));
        EXPECT_TRUE(m_map.IsEmpty());
        EXPECT_EQ(m_map.GetBounds()[0], 0.0f);
        // The good map has 10 here, so 1 shows that the bounds were reset; bounds[0] is 0 either
        // way.
        EXPECT_EQ(m_map.GetBounds()[3], 1.0f);
        EXPECT_TRUE(HasLine(m_log, 1, 3, "Loading game light probe map Bad"));
        // Compared for equality, so a foreign file fails the case if it does log the complaint,
        // just as a damaged one does if it stays silent.
        EXPECT_EQ(m_log.Contains("cut short or inconsistent"), c.damaged) << m_log.All();
        EXPECT_EQ(m_log.Lines().size(), c.damaged ? 2u : 1u) << m_log.All();
        // Refused before anything was allocated for it.
        EXPECT_FALSE(m_log.Contains("memory")) << m_log.All();
    }
}
