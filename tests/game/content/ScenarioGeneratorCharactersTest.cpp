// The characters of a custom war through the real services: the sample's
// child template, loaded by the template manager, brings the adult it names
// as its first protector; the adult brings nobody. Custom characters come
// from the custom content manager by identity; unknown ones are skipped.
#include "ScenarioGeneratorFixture.h"
#include "game/content/DravonCustomContentManager.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

namespace scenariogeneratortest
{
namespace
{
class ScenarioGeneratorCharacters : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_config.m_availableDwellerTemplates.Add(N("Characters/DwellerEntity"));
        m_config.m_availableDwellerTemplates.Add(N("Characters/ChildEntity"));
        m_generator.m_config = &m_config;
    }

    DravonCustomContentConfig m_config;
    ScenarioGenerator m_generator;
    DravonGameSetup m_setup;
};

TEST_F(ScenarioGeneratorCharacters, AChildBringsItsProtectorAndOnlyKnownCustomCharactersJoin)
{
    m_generator.m_dwellerIndexes.Add(0);
    m_generator.m_dwellerIndexes.Add(1);

    DravonCustomContentManager manager;
    DravonCustomContentDweller dweller;
    dweller.m_templateName = N("Characters/DwellerEntity");
    manager.StoreDweller(dweller);
    m_generator.m_customContent = &manager;
    SimpleGUID unknown;
    unknown.Generate();
    m_generator.m_customDwellerGuids.Add(unknown);
    m_generator.m_customDwellerGuids.Add(dweller.m_contentGUID);

    AddDwellersAndShelter(m_generator, m_setup);
    const DynarraySafe<NameString>& templates = m_setup.m_initialDwellerSet.m_dwellerTemplates;
    ASSERT_EQ(templates.Size(), 3);
    EXPECT_EQ(templates[0], N("Characters/DwellerEntity")) << "an adult brings nobody";
    EXPECT_EQ(templates[1], N("Characters/ChildEntity"));
    EXPECT_EQ(templates[2], N("Characters/DwellerEntity")) << "the child's first protector";
    ASSERT_EQ(m_setup.m_customDwellers.Size(), 1);
    EXPECT_EQ(m_setup.m_customDwellers[0].m_contentGUID, dweller.m_contentGUID);
    EXPECT_EQ(m_setup.m_customDwellers[0].m_templateName, dweller.m_templateName);
}
} // namespace
} // namespace scenariogeneratortest
