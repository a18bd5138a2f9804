/*
 * Checks the path of a probe map from readable XML source to sampled light. One test runs the
 * whole data build, mounts the resulting container and loads the map by name; the others call the
 * converter directly, on broken sources for its error texts and on the Shelter's own sources for
 * the look of their light. The file system and the file reader are shared by the whole process, so
 * the container test starts, mounts, unmounts and stops them in that order.
 */
#include "ProbeMapConversion.h"
#include "support/SourcePaths.h"
#include "DataBuild.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "renderer/lighting/LightProbeMap.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The same scale as in the loaded map: a source value of 255 becomes light 2.0.
constexpr float kProbeSourceByte = 2.0f / 255.0f;

// Two cells along x; layer 0 has a warm probe whose top (PosY) and -x side
// differ from its other sides, the other layers one grey probe.
const char* const kTwoCellSource = R"(<LightProbeMap Width="2" Depth="1" Bounds="0 0 20 10">
    <Layer>
        <Probe Id="warm" Color="200 150 100" PosY="250 200 150" NegX="10 20 30" />
        <Probe Id="dark" Color="20 20 40" />
        <Row>warm dark</Row>
    </Layer>
    <Layer><Probe Id="grey" Color="60 60 60" /><Row>grey grey</Row></Layer>
    <Layer><Probe Id="grey" Color="60 60 60" /><Row>grey grey</Row></Layer>
    <Layer><Probe Id="grey" Color="60 60 60" /><Row>grey grey</Row></Layer>
</LightProbeMap>
)";

// A file that can't be opened gives an empty string and no error of its own. Binary mode keeps the
// line ends as they are stored.
std::string ReadSourceFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Vector SourceColour(float r, float g, float b)
{
    return Vector(r * kProbeSourceByte, g * kProbeSourceByte, b * kProbeSourceByte, 0.0f);
}

// The w component is compared exactly, because sampled colours carry a plain 0 there.
void ExpectColourNear(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_EQ(actual.w, 0.0f);
}

// The map a source converts to, as the renderer reads it.
bool LoadConvertedSource(const std::string& source, LightProbeMap& map, std::string& error)
{
    std::vector<u8> image;
    // The map is loaded only if the conversion succeeds. The error text comes from the conversion
    // alone, so a false result with an empty error points to the load.
    return databuild::ConvertProbeMapSource(source, "test.lpd.xml", image, error) &&
           map.LoadFromMemory(image.data(), image.size());
}
} // namespace

// The data build turns the readable source into the ".lpd" file of the
// scenes container, which the renderer then loads by name and samples.
TEST(ProbeMapConversion, TheBuiltSourceLoadsFromTheScenesContainerAndSamplesAsWritten)
{
    testsupport::TempHome home;
    const std::string sources = home.Path() + "/data";
    std::filesystem::create_directories(sources + "/scenes");
    // The file name carries both parts the renderer asks for later: "Cellar" and "_var01" come
    // together as Cellar_var01, and the build drops the ".xml".
    ASSERT_TRUE(testsupport::WriteFileBytes(sources + "/scenes/Cellar_var01.lpd.xml", kTwoCellSource));
    std::string error;
    ASSERT_TRUE(databuild::BuildData(sources, home.Path() + "/build", error)) << error;

    PhysicalFileReader::Get().Start();
    const std::string container = "/" + home.Path() + "/build/scenes.dat";
    ASSERT_TRUE(
        FileSystem::Get().MountContainer("scenes", container.c_str(), 2, kContainerHashMultiplier, 8));
    // The container must hold the converted file and not the XML it was made from.
    EXPECT_FALSE(FileSystem::Get().FileExists("Cellar_var01.lpd", "xml", "scenes"));

    LightProbeMap map;
    // The result is only stored here and asserted after the clean-up. A failing ASSERT leaves the
    // test at once, and the mounted container and running reader would then carry over into later
    // tests.
    const bool loaded = map.Load("Cellar", "_var01");
    FileSystem::Get().UnmountAll();
    PhysicalFileReader::Get().Stop();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(map.GetWidth(), 2u);
    EXPECT_EQ(map.GetDepth(), 1u);
    EXPECT_EQ(map.GetBounds()[2], 20.0f);

    // At the first probe on the lowest layer: its own colours, side by side.
    Vector cube[6];
    // Height 5 is the lowest layer and x = 0 the first cell, so nothing is blended. Side 0 is NegX
    // and side 3 is PosY, which have colours of their own; sides 1 and 5 fall back to the probe's
    // Color.
    map.SampleAmbientCube(Vector(0.0f, 5.0f, 0.0f, 1.0f), cube);
    ExpectColourNear(cube[0], SourceColour(10, 20, 30));
    ExpectColourNear(cube[1], SourceColour(200, 150, 100));
    ExpectColourNear(cube[3], SourceColour(250, 200, 150));
    ExpectColourNear(cube[5], SourceColour(200, 150, 100));
    // Halfway to the dark probe and halfway up to the grey layer.
    map.SampleAmbientCube(Vector(5.0f, 10.0f, 3.0f, 1.0f), cube);
    // The cells are 10 wide, so x = 5 is halfway between the probes, and height 10 is halfway
    // between the layers at 5 and 15. Red is 0.5 x (125 + 10) + 30 = 97.5. With a single row, z =
    // 3 has no effect.
    ExpectColourNear(cube[3], SourceColour(0.5f * (0.5f * 250 + 0.5f * 20) + 0.5f * 60,
                                           0.5f * (0.5f * 200 + 0.5f * 20) + 0.5f * 60,
                                           0.5f * (0.5f * 150 + 0.5f * 40) + 0.5f * 60));
}

TEST(ProbeMapConversion, AnInvalidSourceFailsWithItsFault)
{
    // A valid layer for two columns and one row. Each case below breaks one thing around it, so
    // the reported fault can be told from the rest.
    const std::string layer = R"(<Layer><Probe Id="p" Color="1 2 3" /><Row>p p</Row></Layer>)";
    const std::string threeLayers = layer + layer + layer;
    const auto map = [](const std::string& attributes, const std::string& body)
    { return "<LightProbeMap " + attributes + ">" + body + "</LightProbeMap>"; };
    const std::string sides = R"(Width="2" Depth="1" Bounds="0 0 20 10")";
    // Bounds run minimum x, minimum z, maximum x, maximum z, so "0 20 20 10" has its minimum z
    // above its maximum. A probe without Color must name all six sides; with PosY alone, the first
    // one found missing is NegX.
    const struct
    {
        std::string source;
        const char* fault;
    } cases[] = {
        {map(sides, threeLayers), "4 layers, this one 3"},
        {map(sides, threeLayers + layer + layer), "more than 4 layers"},
        {map(R"(Width="0" Depth="1" Bounds="0 0 20 10")", threeLayers + layer), "Width must be"},
        {map(R"(Width="2" Depth="70000" Bounds="0 0 20 10")", threeLayers + layer), "Depth must be"},
        {map(R"(Width="2" Depth="1" Bounds="0 0 20")", threeLayers + layer), "Bounds must be four numbers"},
        {map(R"(Width="2" Depth="1" Bounds="0 20 20 10")", threeLayers + layer), "minimum lies above"},
        {map(sides + R"( Height="5")", threeLayers + layer), "unknown attribute Height"},
        {map(sides, threeLayers + R"(<Layer><Probe Id="p" Color="1 2 3" /><Row>p</Row></Layer>)"),
         "1 cells for a width of 2"},
        {map(sides, threeLayers + R"(<Layer><Probe Id="p" Color="1 2 3" /></Layer>)"),
         "0 rows for a depth of 1"},
        {map(sides, threeLayers + R"(<Layer><Probe Id="p" Color="1 2 3" /><Row>p q</Row></Layer>)"),
         "no probe q"},
        {map(sides, R"(<Layer><Probe Id="p" Color="1 2 256" /><Row>p p</Row></Layer>)" + threeLayers),
         "Color must be"},
        {map(sides, R"(<Layer><Probe Id="p" Colour="1 2 3" /><Row>p p</Row></Layer>)" + threeLayers),
         "unknown attribute Colour"},
        {map(sides, R"(<Layer><Probe Id="p" PosY="1 2 3" /><Row>p p</Row></Layer>)" + threeLayers),
         "no colour for NegX"},
        {map(sides,
             R"(<Layer><Probe Id="p" Color="1 2 3" /><Probe Id="p" Color="1 2 3" /><Row>p p</Row></Layer>)" +
                 threeLayers),
         "given twice"},
        {map(sides, R"(<Layer><Row>p p</Row></Layer>)" + threeLayers), "no Probe"},
        {"<LightProbes/>", "not a LightProbeMap source"},
    };
    for (const auto& c : cases)
    {
        std::vector<u8> image;
        std::string error;
        EXPECT_FALSE(databuild::ConvertProbeMapSource(c.source, "Bad.lpd.xml", image, error)) << c.source;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // Finding the prefix at position 0 means the message starts with the source's name, so a
        // failed build tells which file to mend.
        EXPECT_EQ(error.rfind("Bad.lpd.xml: ", 0), 0u) << error;
    }
    std::string name;
    // The name lacks the ".lpd" before ".xml", so it is not taken for a probe map source.
    EXPECT_FALSE(databuild::ProbeMapFileName("Shelter.xml", name));
}

// The Shelter's maps light its cross-section plainly: the normal one warm
// and bright on the side facing the camera (+y) in the hall, under the hall
// light, and darker in the far corner of the upper room, its variant a
// different, cold light.
TEST(ProbeMapConversion, TheShelterMapsAreWarmNearTheHallLightAndTheVariantIsCold)
{
    const std::string folder = std::string(testsupport::DataSourceDir()) + "/scenes/";
    LightProbeMap normal;
    LightProbeMap variant;
    std::string error;
    ASSERT_TRUE(LoadConvertedSource(ReadSourceFile(folder + "Shelter.lpd.xml"), normal, error)) << error;
    ASSERT_TRUE(LoadConvertedSource(ReadSourceFile(folder + "Shelter_var00.lpd.xml"), variant, error))
        << error;

    // Height 0 lies below the first layer at 5, so both points read the lowest layer. In this
    // scene x and z span the cross-section and y points to the camera.
    const Vector underHallLight(1.6f, 0.0f, 1.0f, 1.0f);
    const Vector farCorner(13.0f, 0.0f, 7.0f, 1.0f);
    Vector hall[6];
    Vector corner[6];
    Vector cold[6];
    normal.SampleAmbientCube(underHallLight, hall);
    normal.SampleAmbientCube(farCorner, corner);
    variant.SampleAmbientCube(underHallLight, cold);
    // Side 3 faces +y, the camera. The limits are inequalities, so the sources can be retuned
    // within them: 1.4 is a byte of about 179, and a lead of 0.4 for red over blue is 51 steps.
    EXPECT_GT(hall[3].x, 1.4f);
    EXPECT_GT(hall[3].x, hall[3].z + 0.4f);
    // Compared with the hall and not with a fixed level, so the corner stays darker even if the
    // whole map is made brighter.
    EXPECT_LT(corner[3].x, hall[3].x * 0.6f);
    EXPECT_GT(cold[3].z, cold[3].x);
    EXPECT_LT(cold[3].x, 0.6f);
}
