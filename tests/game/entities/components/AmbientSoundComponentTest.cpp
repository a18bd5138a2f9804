/*
 * Follows one ambient sound from entity set-up to detaching, through the sound-group player's list
 * and the log of queued sound commands. Init is what starts the sound and fills in the component's
 * handle; removing the components must take the record off the list and queue a stop for that same
 * handle. An empty entry name goes the same way without ever adding a record.
 */
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "audio/engine/SoundCommandIds.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/components/DravonAmbientSoundComponent.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

// The ambient-sound component through the game's sound-group player: the
// handle it is given at the entity's set-up and the sound it stops when
// detached.
namespace ambientsoundtest
{
class AmbientSoundComponent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonSoundGroupPlayer().Clear();
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::EnableSoundsPlay(true);
        SoundEntryParams params;
        params.Attenuate = true;
        params.AddSound("stove_crackle.ogg");
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Stove_Crackle", params));
        // Cleared last, so commands queued by the preparation are not counted in the test.
        Commands.Clear();
    }
    void TearDown() override
    {
        GetDravonSoundGroupPlayer().Clear();
        SoundEntriesContainer::RemoveAllSoundEntries();
        Commands.Clear();
    }

    SoundCommandLog Commands;
};

TEST_F(AmbientSoundComponent, PlaysItsEntryFromTheSetUpUntilDetached)
{
    struct SoundCase
    {
        const char* label;
        const char* entryName;
        bool plays;
    };
    const SoundCase cases[] = {
        {"a named entry", "Stove_Crackle", true},
        {"an empty name plays nothing and keeps -1", "", false},
    };
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    for (const SoundCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The size before the set-up is also the index at which the new record is expected.
        const i32 heldBefore = player.GetAmbientSounds().Size();
        // Declared before the entity, so it outlives the component made from it.
        DravonAmbientSoundComponentConfig config;
        config.m_soundTableEntryName.Set(c.entryName);
        DravonGameEntity entity;
        auto* component = static_cast<DravonAmbientSoundComponent*>(config.CreateComponent(0));
        entity.AddComponent(component);
        // The handle has three states: 0 before the set-up, positive while a sound is held, and -1
        // when the set-up had nothing to play.
        EXPECT_EQ(component->GetSoundHandle(), 0) << "nothing before the set-up";

        entity.Init();
        if (c.plays)
        {
            EXPECT_GT(component->GetSoundHandle(), 0);
            ASSERT_EQ(player.GetAmbientSounds().Size(), heldBefore + 1);
            const DravonSoundRecord& held = player.GetAmbientSounds()[heldBefore];
            EXPECT_EQ(held.m_instance, component->GetSoundHandle());
            EXPECT_EQ(held.m_tableEntry, NameString(c.entryName));
            EXPECT_EQ(held.m_source.Get(), &entity);
        }
        else
        {
            EXPECT_EQ(component->GetSoundHandle(), -1);
            EXPECT_EQ(player.GetAmbientSounds().Size(), heldBefore);
        }

        // Detached by the entity's deinitialisation: the sound stops.
        const i32 handle = component->GetSoundHandle();
        // The handle is copied beforehand because the component must not be read after this call.
        entity.RemoveAllComponents();
        EXPECT_EQ(player.GetAmbientSounds().Size(), heldBefore);
        for (const DravonSoundRecord& held : player.GetAmbientSounds())
            EXPECT_NE(held.m_instance, handle);
        if (c.plays)
        {
            const std::vector<QueuedSoundCommand> stops = Commands.Of(kSoundCommandStop);
            ASSERT_EQ(stops.size(), 1u);
            EXPECT_EQ(static_cast<i32>(stops[0].Id), handle);
        }
        // The log spans both cases, so it is emptied to keep each count of stops to its own case.
        Commands.Clear();
    }
}
} // namespace ambientsoundtest
