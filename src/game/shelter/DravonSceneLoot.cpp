/*
 * Generates items from the scene's current loot definition, passes them to PlaceLoot and then logs
 * what each loot container holds. With no definition set, nothing is generated, placed or logged.
 */
#include "game/shelter/DravonScene.h"

#include "core/log/GameConsole.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonLootGenerator.h"

void DravonScene::ClearLootGenerator(const DravonLootGeneratorConfig* definition)
{
    // A call for a definition that is no longer the current one changes nothing, so a replacement
    // set in the meantime stays in place.
    if (m_lootGenerator == definition)
        m_lootGenerator = nullptr;
}

void DravonScene::GenerateSceneLoot()
{
    if (m_lootGenerator == nullptr)
        return;
    const DravonLootGenerator generator(m_lootGenerator, DravonLootGenerator::kAnyLootGroup);
    DynarraySafe<DravonItemCountEntry> items;
    generator.Generate(items);
    PlaceLoot(generator, items);
    // What each container holds now, for whoever reads the set-up's log.
    DynarraySafe<DravonLootContainerInfo> containers;
    CollectLootContainers(containers);
    for (const DravonLootContainerInfo& container : containers)
    {
        if (DravonItemEntity* item = container.Container.Get())
            GameConsole::PrintMessage(0, 0, "LootGenerator: Container [%s] holds [%d] pieces",
                                      item->GetName().c_str(),
                                      item->GetInventoryContainer().GetTotalItemCount());
    }
}
