/*
 * Checks that the ambient sound kind is registered under the compound kind, that its template and
 * entity take properties by name, and that requesting dependencies queues one load per sound of
 * the named entry. The sound entries live in a container shared by the whole program, so the test
 * that fills it empties it first and again at the end. Queued commands are read back through a log
 * object that has to exist before the first request.
 */
#include "scene/templates/AmbientSoundTemplate.h"
#include "audio/SoundEntriesContainer.h"
#include "reflection/RTTIClass.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/AmbientSoundEntity.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <memory>

TEST(AmbientSoundTemplateTest, IsACompoundKindMadeByItsTypeId)
{
    const TemplateTypeEntry* table = GetTemplateTypeTable();
    ASSERT_NE(table[ENTITY_AMBIENTSOUND].m_className, nullptr);
    EXPECT_STREQ(table[ENTITY_AMBIENTSOUND].m_className, "AmbientSoundTemplate");
    EXPECT_EQ(table[ENTITY_AMBIENTSOUND].m_parent, static_cast<u32>(ENTITY_COMPOUND));
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, ENTITY_AMBIENTSOUND, ENTITY_COMPOUND));

    // Only the type id chooses the class here. The caller owns the result, so it goes straight
    // into a unique_ptr.
    std::unique_ptr<EntityTemplate> made(EntityTemplate::CreateOfType("Ambient/Wind", ENTITY_AMBIENTSOUND));
    ASSERT_NE(made, nullptr);
    AmbientSoundTemplate* ambient = AmbientSoundTemplate::Of(made.get());
    ASSERT_NE(ambient, nullptr);
    // The same object has to answer as its base kind too, so code that handles compounds also
    // accepts ambient sounds.
    EXPECT_NE(CompoundTemplate::Of(made.get()), nullptr);
    EXPECT_EQ(ambient->GetTypeId(), static_cast<u32>(ENTITY_AMBIENTSOUND));
    EXPECT_STREQ(ambient->GetTemplateClassName(), "AmbientSoundTemplate");
    EXPECT_STREQ(ambient->GetEntityClassName(), "AmbientSoundEntity");
    EXPECT_TRUE(ambient->GetSoundEntry().IsEmpty());

    std::unique_ptr<Entity> entity(ambient->CreateEntity());
    ASSERT_NE(AmbientSoundEntity::From(entity.get()), nullptr);
    EXPECT_NE(CompoundEntity::From(entity.get()), nullptr);
    EXPECT_TRUE(AmbientSoundEntity::From(entity.get())->IsActiveAtStart());
}

TEST(AmbientSoundTemplateTest, ItsPropertiesReadByName)
{
    AmbientSoundTemplate ambient;
    ASSERT_TRUE(ambient.SetPropertyFromString("Sound entry", "Cave drips"));
    EXPECT_STREQ(ambient.GetSoundEntry().c_str(), "Cave drips");

    AmbientSoundEntity entity;
    // A new entity starts active, so "false" is the value that proves the text was read.
    ASSERT_TRUE(entity.SetPropertyFromString("ActiveAtStart", "false"));
    EXPECT_FALSE(entity.IsActiveAtStart());
}

TEST(AmbientSoundTemplateTest, RequestsTheSoundsOfItsEntryOnly)
{
    SoundEntriesContainer::RemoveAllSoundEntries();
    SoundEntryParams wind;
    wind.AddSound("wind_1.ogg");
    wind.AddSound("wind_2.ogg");
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Wind", wind));
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Rain", SoundEntryParams()));
    SoundCommandLog commands;

    AmbientSoundTemplate silent;
    silent.RequestDependencies();
    EXPECT_TRUE(commands.All().empty()) << "an empty entry requests nothing";

    AmbientSoundTemplate windy;
    windy.SetSoundEntry("Wind");
    windy.RequestDependencies();
    // The sound thread is asked to load (not play) each sound of the entry.
    const std::vector<QueuedSoundCommand> loads = commands.Of(kSoundCommandPlay);
    // A load is queued under the play command and differs from a real play by the just-load flag
    // checked in the loop. The order follows the AddSound calls.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].Name, "wind_1.ogg");
    EXPECT_EQ(loads[1].Name, "wind_2.ogg");
    for (const QueuedSoundCommand& load : loads)
    {
        EXPECT_NE(load.Params.Flags & SoundParamWrapper::kFlagJustLoad, 0u);
        EXPECT_EQ(load.SecondName, "Wind");
    }
    SoundEntriesContainer::RemoveAllSoundEntries();
}
