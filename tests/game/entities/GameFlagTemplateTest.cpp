#include "game/entities/DravonFlagEntity.h"
#include "game/entities/DravonFlagTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "reflection/RTTIClass.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/GraphEntity.h"

#include <gtest/gtest.h>

#include <memory>

// The game's flag template: a flag template of its own kind, whose entities
// are the engine's flags.
TEST(GameFlagTemplate, IsAFlagTemplateOfTheGameKindThatMakesGameFlags)
{
    const TemplateTypeEntry& entry = GetTemplateTypeTable()[DRAVON_TEMPLATE_FLAG];
    EXPECT_STREQ(entry.m_className, "DravonFlagTemplate");
    EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_FLAG));

    // The template manager's way: by kind.
    std::unique_ptr<EntityTemplate> made(
        EntityTemplate::CreateOfType("Graph/PatrolFlag", DRAVON_TEMPLATE_FLAG));
    ASSERT_NE(made, nullptr);
    DravonFlagTemplate* flagTemplate = dynamic_cast<DravonFlagTemplate*>(made.get());
    ASSERT_NE(flagTemplate, nullptr);
    EXPECT_EQ(flagTemplate->GetTypeId(), static_cast<u32>(DRAVON_TEMPLATE_FLAG));
    EXPECT_STREQ(flagTemplate->GetRTTIClass()->GetBaseClass()->GetClassName(), "FlagTemplate");
    EXPECT_STREQ(flagTemplate->GetTemplateClassName(), "DravonFlagTemplate");
    EXPECT_STREQ(flagTemplate->GetEntityClassName(), "DravonFlagEntity");
    // The base's defaults: its "Size" and the marker's box that follows it.
    FlagTemplate plain;
    EXPECT_FLOAT_EQ(flagTemplate->GetSize(), plain.GetSize());
    EXPECT_EQ(flagTemplate->GetStaticBounds(), plain.GetStaticBounds());
    ASSERT_TRUE(flagTemplate->SetPropertyFromString("Size", "2"));
    flagTemplate->OnPropertyChanged("Size");
    EXPECT_FLOAT_EQ(flagTemplate->GetStaticBounds().max.y, 2.0f * plain.GetStaticBounds().max.y);

    // Its flags are of the game kind and are flags to a graph.
    std::unique_ptr<Entity> flag(flagTemplate->CreateEntity());
    ASSERT_NE(flag, nullptr);
    EXPECT_STREQ(flag->GetRTTIClass()->GetClassName(), "DravonFlagEntity");
    EXPECT_STREQ(flag->GetRTTIClass()->GetBaseClass()->GetClassName(), "FlagEntity");
    flag->InitFromTemplate(flagTemplate, 0);
    EXPECT_EQ(flag->GetEntityKind(), static_cast<u32>(DRAVON_TEMPLATE_FLAG));
    EXPECT_TRUE(flag->IsKindOf(ENTITY_FLAG));
    EXPECT_EQ(GraphEntity::AsFlag(flag.get()), flag.get());
    EXPECT_EQ(flag->GetLocalBounds(), flagTemplate->GetStaticBounds());
    flag.reset();
}
