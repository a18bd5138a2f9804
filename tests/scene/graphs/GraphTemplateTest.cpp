#include "GraphTestScene.h"
#include "renderer/ShaderManager.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <string>

namespace
{
// How often the "Graph" variant with exactly `options` was asked for: with no
// shader definitions loaded, each request is logged as an unknown family.
i64 ShaderRequests(const LogCapture& log, const char* options)
{
    const std::string expected = std::string("Cannot load shader Graph with options ") + options;
    return std::count_if(log.Lines().begin(), log.Lines().end(),
                         [&](const LogCapture::Line& line) { return line.text == expected; });
}

// Asks for shaders as a program without a device does: no depth-reading
// option words, whatever a device started by an earlier test set.
class WithoutDeviceOptionWords
{
public:
    WithoutDeviceOptionWords() : m_saved(ShaderManager::GetHardwareDepthOptionBits())
    {
        ShaderManager::SetHardwareDepthOptionBits(0);
    }
    ~WithoutDeviceOptionWords() { ShaderManager::SetHardwareDepthOptionBits(m_saved); }
    WithoutDeviceOptionWords(const WithoutDeviceOptionWords&) = delete;
    WithoutDeviceOptionWords& operator=(const WithoutDeviceOptionWords&) = delete;

private:
    u32 m_saved;
};

TEST(GraphTemplateTest, DefaultsAreThoseNewGraphsAreDrawnWith)
{
    GraphTemplate graph;
    EXPECT_STREQ(graph.GetNodeTemplate().c_str(), "Graph/GraphNode");
    EXPECT_FLOAT_EQ(graph.GetWidth(), 1.0f);
    EXPECT_TRUE(graph.GetTextureName().IsEmpty());
    EXPECT_EQ(graph.GetBlendMode(), kGraphBlendNone);
    EXPECT_FLOAT_EQ(graph.GetMappingSize(), 10.0f);
    EXPECT_FALSE(graph.CutsOffNastyEnds());
    EXPECT_EQ(graph.GetTypeId(), static_cast<u32>(ENTITY_GRAPH));
    ASSERT_TRUE(graph.SetPropertyFromString("Blend mode", "7"));
    EXPECT_EQ(graph.GetBlendMode(), kGraphBlendModulateInv);
}

TEST(GraphTemplateTest, EveryEditAsksForTheShadersOfTheCurrentTexture)
{
    const WithoutDeviceOptionWords plainOptions;
    GraphTemplate graph;
    LogCapture log;
    ASSERT_EQ(GetShaderManager().GetFamilyCount(), 0u);

    ASSERT_TRUE(graph.SetPropertyFromString("Texture", "Paths/Rope.dds"));
    graph.OnPropertyChanged("Texture");
    EXPECT_EQ(ShaderRequests(log, "TEXTURE"), 1);
    EXPECT_EQ(ShaderRequests(log, "TEXTURE CATMULL_ROM"), 1);
    EXPECT_EQ(ShaderRequests(log, "ARROW"), 1);

    // Clearing the texture switches the lines and curves to the plain
    // options at the next change.
    log.Clear();
    ASSERT_TRUE(graph.SetPropertyFromString("Texture", ""));
    graph.OnPropertyChanged("Texture");
    EXPECT_EQ(ShaderRequests(log, "TEXTURE"), 0);
    EXPECT_EQ(ShaderRequests(log, ""), 1);
    EXPECT_EQ(ShaderRequests(log, "CATMULL_ROM"), 1);
    EXPECT_EQ(ShaderRequests(log, "ARROW"), 1);
    EXPECT_EQ(log.Count("Cannot load shader"), 3);
    // Without definitions every pair stays empty.
    EXPECT_EQ(graph.GetLineShaders().Vertex, nullptr);
    EXPECT_EQ(graph.GetCurveShaders().Pixel, nullptr);
    EXPECT_EQ(graph.GetTexture(), nullptr);
}

class GraphContextTest : public graphtest::GraphScene
{
};

TEST_F(GraphContextTest, TheContextTakesTheTemplatesDrawingSettings)
{
    ASSERT_TRUE(Graph.SetPropertyFromString("Width", "2.5"));
    ASSERT_TRUE(Graph.SetPropertyFromString("Mappnig size", "4"));
    ASSERT_TRUE(Graph.SetPropertyFromString("Blend mode", "2"));

    Rebuild();

    auto* context = static_cast<GraphEntityRenderingContext*>(GraphUnderTest->GetRenderingContext());
    ASSERT_NE(context, nullptr);
    EXPECT_FLOAT_EQ(context->GetWidthScale(), 2.5f);
    EXPECT_FLOAT_EQ(context->GetInverseLength(), 0.25f);
    EXPECT_EQ(context->GetBlendMode(), kGraphBlendAdd);
}
} // namespace
