#include "game/content/DravonScenariosConfig.h"
#include "resources/templates/EntityTemplateStub.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include <memory>

// The templates the scenarios configuration asks the program's template
// manager for, over the project's built sample data: every dweller of every
// dweller set, and the prologue dweller of a timeline only while its
// prologue is interactive.
namespace
{
class ScenariosConfigTemplates : public BuiltDataFixture
{
protected:
    static bool IsCreated(const char* path)
    {
        EntityTemplateStub* stub = TemplateManager::Get().FindStub(path);
        return stub != nullptr && stub->GetHeldTemplate() != nullptr;
    }
};

TEST_F(ScenariosConfigTemplates, RequestsTheDwellersOfEverySetAndOfInteractivePrologues)
{
    BuildAndMount(testsupport::DataSourceDir());
    for (const char* path : {"Characters/Civilian", "Shelter/Lamp", "Shelter/Smoke"})
    {
        ASSERT_NE(TemplateManager::Get().FindStub(path), nullptr) << path;
        ASSERT_FALSE(IsCreated(path)) << path;
    }

    auto config = std::make_unique<DravonScenariosConfig>();
    DravonInitialDwellerSet& first = config->m_dwellerSets[config->m_dwellerSets.Grow(1, true)];
    first.m_dwellerTemplates.Add(NameString("Shelter/NoSuchDweller"));
    first.m_dwellerTemplates.Add(NameString());
    first.m_dwellerTemplates.Add(NameString("Characters/Civilian"));
    config->m_dwellerSets.Grow(1, true); // a set without dwellers
    DravonTimelineDef& quiet = config->m_timelines[config->m_timelines.Grow(1, true)];
    quiet.m_prologueDwellerTemplate = NameString("Shelter/Smoke");
    DravonTimelineDef& prologue = config->m_timelines[config->m_timelines.Grow(1, true)];
    prologue.m_interactivePrologue = true;
    prologue.m_prologueDwellerTemplate = NameString("Shelter/Lamp");

    config->ReleaseResources("Package", nullptr);

    EXPECT_TRUE(IsCreated("Characters/Civilian"));
    EXPECT_TRUE(IsCreated("Shelter/Lamp"));
    EXPECT_FALSE(IsCreated("Shelter/Smoke")) << "a prologue that is not interactive holds no dweller";
}
} // namespace
