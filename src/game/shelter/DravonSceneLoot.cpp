#include "game/shelter/DravonScene.h"

#include "game/items/DravonLootGenerator.h"

void DravonScene::ClearLootGenerator(const DravonLootGeneratorConfig* definition)
{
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
}
