/*
 * Writes three small template sources, builds and mounts them, and loads the outer compound to see
 * how a cycle of references is handled. Outer names Inner, and Inner names both Outer and a marker
 * that has a box. The test follows the loaded elements from Outer down to Inner and back, then
 * compares the bounds, which show what each element added.
 */
#include "support/BuiltDataFixture.h"

#include "scene/templates/CompoundTemplate.h"
#include "support/BoxExpectations.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Compound templates in built data that name each other, as a modder's data
// may: loading one must end, with the repetition logged.

namespace
{
// The last four numbers of the location matrix are the translation, so Inner sits at x = 10 within
// Outer.
const char* const kOuter = R"(<TemplateStub GUID="7B2F0C41-5D3E-4A10-8C6B-1E9D0A7FC001" Type="5"/>
<CompoundTemplate>
    <Properties ClassName="CompoundTemplate">
        <Prop Name="Elements">
            <Entry>
                <Properties ClassName="CompoundTemplateElement">
                    <Prop Name="Name" Value="Inner" />
                    <Prop Name="Template name" Value="Cycle/Inner" />
                    <Prop Name="Location matrix" Value="1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1" />
                </Properties>
            </Entry>
        </Prop>
    </Properties>
</CompoundTemplate>
)";

// The element leading back to Outer comes first, so the marker after it also shows that the rest
// of the list still loads once the repetition has been met. The marker is moved to z = 5.
const char* const kInner = R"(<TemplateStub GUID="7B2F0C41-5D3E-4A10-8C6B-1E9D0A7FC002" Type="5"/>
<CompoundTemplate>
    <Properties ClassName="CompoundTemplate">
        <Prop Name="Elements">
            <Entry>
                <Properties ClassName="CompoundTemplateElement">
                    <Prop Name="Name" Value="Back" />
                    <Prop Name="Template name" Value="Cycle/Outer" />
                </Properties>
            </Entry>
            <Entry>
                <Properties ClassName="CompoundTemplateElement">
                    <Prop Name="Name" Value="Marker" />
                    <Prop Name="Template name" Value="Cycle/Marker" />
                    <Prop Name="Location matrix" Value="1 0 0 0 0 1 0 0 0 0 1 0 0 0 5 1" />
                </Properties>
            </Entry>
        </Prop>
    </Properties>
</CompoundTemplate>
)";

// A flag marker of "Size" 1: x and z -1.5..1.5 (z to 1.95), y 0..4.8.
const char* const kMarker = R"(<TemplateStub GUID="7B2F0C41-5D3E-4A10-8C6B-1E9D0A7FC003" Type="2"/>
<FlagTemplate>
    <Properties ClassName="FlagTemplate">
        <Prop Name="Size" Value="1.000000" />
    </Properties>
</FlagTemplate>
)";

// Uses the fixture's own home folder for its sources instead of the project's data, so the mounted
// templates are those written here.
class CompoundTemplateCycle : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        const std::string folder = m_home.Path() + "/sources/templates/Cycle";
        std::filesystem::create_directories(folder);
        // Each stream is a temporary, destroyed at the end of its statement; that flushes and
        // closes the file before the build reads it.
        std::ofstream(folder + "/Outer.template") << kOuter;
        std::ofstream(folder + "/Inner.template") << kInner;
        std::ofstream(folder + "/Marker.template") << kMarker;
        BuildAndMount(m_home.Path() + "/sources");
    }

    // Being a member, it is constructed before SetUp runs, so it also holds what the build and the
    // mount log.
    LogCapture m_log;
};
} // namespace

TEST_F(CompoundTemplateCycle, LoadingEndsAndTheRepetitionIsHeldWithoutItsBox)
{
    TemplateManager& templates = TemplateManager::Get();
    CompoundTemplate* outer = CompoundTemplate::Of(templates.GetTemplate("Cycle/Outer", true));
    ASSERT_NE(outer, nullptr) << m_log.All();
    EXPECT_EQ(outer->GetLoadState(), kResourceLoaded);
    // Exactly one report is expected: none would mean the cycle went unnoticed, and more would
    // mean it was walked again.
    EXPECT_EQ(m_log.Count("whose definition leads back to it"), 1) << m_log.All();
    EXPECT_TRUE(m_log.Contains("names Cycle/Outer")) << m_log.All();

    ASSERT_EQ(outer->GetElements().Size(), 1);
    CompoundTemplate* inner = CompoundTemplate::Of(outer->GetElements()[0].GetTemplate());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetLoadState(), kResourceLoaded);
    ASSERT_EQ(inner->GetElements().Size(), 2);
    // Element 0 is "Back". It points to the very object the test asked for, so the cycle remains
    // in memory as a link between the two compounds.
    EXPECT_EQ(inner->GetElements()[0].GetTemplate(), outer) << "held, not loaded again";
    EXPECT_NE(inner->GetElements()[1].GetTemplate(), nullptr);

    // The inner box is the marker's alone; the outer box is the inner one
    // moved by its element.
    ExpectBoxCorners(inner->GetStaticBounds(), Vector(-1.5f, 0.0f, 3.5f, 1.0f),
                     Vector(1.5f, 4.8f, 6.95f, 1.0f));
    // Only x changes from the inner box: -1.5 + 10 = 8.5 and 1.5 + 10 = 11.5. The z range of 3.5
    // to 6.95 already contains the marker's shift of 5.
    ExpectBoxCorners(outer->GetStaticBounds(), Vector(8.5f, 0.0f, 3.5f, 1.0f),
                     Vector(11.5f, 4.8f, 6.95f, 1.0f));
    EXPECT_FALSE(m_log.Contains("Resource loading failed")) << m_log.All();
}
