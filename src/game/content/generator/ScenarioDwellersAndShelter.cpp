// The characters and the shelter of a custom war.
#include "game/characters/DravonChildComponent.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonRecordCopy.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "resources/templates/TemplateManager.h"

namespace scenariodwellers
{
// The first protector a child of template `templateName` starts with
// (loading the template), or the empty name for anyone else.
NameString FindInitialProtector(const NameString& templateName)
{
    // An empty name returns before the template manager is asked to load anything.
    if (templateName.IsEmpty())
        return NameString();
    const DravonGameEntityTemplate* entityTemplate =
        DravonGameEntityTemplate::Of(GetTemplateManager().GetTemplate(templateName.c_str(), true));
    if (entityTemplate == nullptr)
        return NameString();
    for (const DravonComponentConfig* config : entityTemplate->GetComponents())
    {
        // The cast gives null for every component that is not a child's. A child component that
        // names no protector does not end the search either; the next ones are still tried.
        const auto* child = dynamic_cast<const DravonChildComponentConfig*>(config);
        if (child != nullptr && !child->m_initialProtectorTemplateName.IsEmpty())
            return child->m_initialProtectorTemplateName;
    }
    return NameString();
}
} // namespace scenariodwellers

void AddDwellersAndShelter(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    // The configuration must be set by now; InitGenerator sees to that.
    const DravonCustomContentConfig& config = *generator.m_config;
    DynarraySafe<NameString>& templates = setup.m_initialDwellerSet.m_dwellerTemplates;
    for (const i32 index : generator.m_dwellerIndexes)
    {
        // CheckCustomScenario already refuses a scenario with such an index. If the check was
        // skipped, only this dweller is left out and the others still join.
        if (index < 0 || index >= config.m_availableDwellerTemplates.Size())
            continue;
        const NameString& name = config.m_availableDwellerTemplates[index];
        templates.Add(name);
        // A child brings its protector.
        const NameString protector = scenariodwellers::FindInitialProtector(name);
        if (!protector.IsEmpty())
            templates.Add(protector);
    }

    // The custom content manager is optional. Without it, or for a GUID it does not know, the
    // custom dweller is left out and generation goes on.
    if (generator.m_customContent != nullptr)
    {
        for (const SimpleGUID& guid : generator.m_customDwellerGuids)
        {
            if (const DravonCustomContentDweller* dweller =
                    generator.m_customContent->FindDwellerByGuid(guid))
                setup.m_customDwellers.Add(*dweller);
        }
    }

    // No shelter set-up to draw from: the set-up keeps none.
    const DravonCustomScenarioDifficultySettings* difficulty = generator.m_difficulty;
    // This return may only come after the dwellers are added, as a war without a difficulty still
    // has its characters.
    if (difficulty == nullptr || difficulty->m_availableShelterSetups.IsEmpty())
        return;
    // The draw is taken even when there is one set-up to choose from, or when the chosen one is
    // not found below. In the latter case the shelter set-up stays as it was.
    const u32 pick = ScenarioDraws::Modulo(static_cast<u32>(difficulty->m_availableShelterSetups.Size()));
    if (const DravonInitialShelterSetup* shelter = GetDravonScenariosConfig().FindShelterSetup(
            difficulty->m_availableShelterSetups[static_cast<i32>(pick)]))
    {
        CopyDravonRecord(*shelter, setup.m_initialShelterSetup);
    }
}
