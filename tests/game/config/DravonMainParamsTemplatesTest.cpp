/*
 * Releases the resources of a DravonMainParams whose name fields point at sample templates, then
 * looks in the template manager to see which stubs now hold a template. The data must be mounted
 * before a stub can be found.
 */
#include "game/config/DravonMainParams.h"
#include "support/SourcePaths.h"
#include "resources/templates/EntityTemplateStub.h"
#include "support/BuiltDataFixture.h"

#include <memory>

// The templates the main parameters name are asked of the program's template
// manager over the project's built sample data.
namespace
{
class DravonMainParamsTemplates : public BuiltDataFixture
{
protected:
    // False both for an unknown path and for a stub holding no template yet, so the test first
    // asserts that the stubs exist.
    static bool IsCreated(const char* path)
    {
        EntityTemplateStub* stub = TemplateManager::Get().FindStub(path);
        return stub != nullptr && stub->GetHeldTemplate() != nullptr;
    }
};
} // namespace

TEST_F(DravonMainParamsTemplates, ReleaseResourcesStartsTheNamedTemplatesAndPassesOverTheOthers)
{
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_NE(TemplateManager::Get().FindStub("Shelter/Lamp"), nullptr);
    ASSERT_NE(TemplateManager::Get().FindStub("Shelter/Smoke"), nullptr);
    ASSERT_FALSE(IsCreated("Shelter/Lamp"));
    ASSERT_FALSE(IsCreated("Shelter/Smoke"));

    auto params = std::make_unique<DravonMainParams>();
    params->m_clickableObjectName.Set("Shelter/Lamp");
    params->m_moveDestinationTemplate.Set("Shelter/NoSuchMarker");
    params->m_rejectMoveDestinationTemplate.Set("Shelter/Smoke"); // not one of the preloaded three
    params->ReleaseResources(nullptr, nullptr);
    EXPECT_TRUE(IsCreated("Shelter/Lamp"));
    EXPECT_FALSE(IsCreated("Shelter/Smoke"));

    // The reject name still holds Smoke and did not create it before, so creation now comes from
    // the placement helper's name.
    params->m_clickableObjectName.Clear();
    params->m_gamepadPlacementHelperName.Set("Shelter/Smoke");
    params->ReleaseResources(nullptr, nullptr);
    EXPECT_TRUE(IsCreated("Shelter/Smoke"));
}
