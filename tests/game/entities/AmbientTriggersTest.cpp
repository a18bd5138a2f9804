// The two ambient triggers switch the sound-group player's ambience for
// game entities only: the first one in switches it on, the first one out
// switches it off.
#include "game/entities/TriggerEntitiesFixture.h"

namespace triggertest
{
using AmbientCalls = std::vector<std::string>;

TEST_F(TriggerEntities, AnAmbientTagTriggerAddsItsTagOnceAndTakesItAwayWithTheFirstOut)
{
    auto* trigger = PlaceTrigger<DravonAmbientTagTriggerEntity>(AmbientTagTrigger, "Cellar");
    ASSERT_NE(trigger, nullptr);
    trigger->SetAmbientTag(NameString("danger"));
    DravonGameEntity* first = PlaceCharacter("First");
    DravonGameEntity* second = PlaceCharacter("Second");
    // A plain Entity, not a game entity, which the trigger has to ignore both on entering and on
    // leaving.
    auto* crate = new Entity();
    crate->SetParent(Manager.GetRootEntity());
    ASSERT_TRUE(first && second);
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    // Taking the calls also empties the record, so whatever the setup caused is not counted below.
    TakeSystemCalls();

    Enter(*trigger, *first);
    Enter(*trigger, *second);
    Enter(*trigger, *crate);
    // Three entities went in but one call is recorded: the second finds the tag applied and the
    // crate does not count.
    EXPECT_EQ(TakeSystemCalls(), AmbientCalls{"DravonSoundGroupPlayer::AddAmbientTag"});
    EXPECT_EQ(Join(player.GetActiveTags()), "danger");
    EXPECT_TRUE(trigger->IsApplied());

    Exit(*trigger, *crate);
    EXPECT_EQ(Join(player.GetActiveTags()), "danger") << "an entity that is no game entity changes nothing";
    Exit(*trigger, *first);
    EXPECT_EQ(Join(player.GetActiveTags()), "") << "though the second stays";
    // The tag went with the first exit, so this one must not add a second RemoveAmbientTag.
    Exit(*trigger, *second);
    EXPECT_EQ(TakeSystemCalls(), AmbientCalls{"DravonSoundGroupPlayer::RemoveAmbientTag"});

    // After a full cycle the trigger works again: the entry applies the tag anew, and Clear takes
    // it away without any exit.
    Enter(*trigger, *second);
    Clear(*trigger);
    EXPECT_EQ(Join(player.GetActiveTags()), "");
    EXPECT_FALSE(trigger->IsApplied());
    // With nothing applied, Clear makes no call, so the record holds one add and one remove.
    Clear(*trigger);
    EXPECT_EQ(TakeSystemCalls(), (AmbientCalls{"DravonSoundGroupPlayer::AddAmbientTag",
                                               "DravonSoundGroupPlayer::RemoveAmbientTag"}));
}

TEST_F(TriggerEntities, AnAmbientTriggerPlaysItsEntryForTheFirstInAndFadesItForTheFirstOut)
{
    auto* trigger = PlaceTrigger<DravonAmbientTriggerEntity>(AmbientTrigger, "Attic");
    ASSERT_NE(trigger, nullptr);
    trigger->SetAmbientName(NameString("AMB_Rain"));
    DravonGameEntity* first = PlaceCharacter("First");
    DravonGameEntity* second = PlaceCharacter("Second");
    auto* crate = new Entity();
    crate->SetParent(Manager.GetRootEntity());
    ASSERT_TRUE(first && second);
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    TakeSystemCalls();

    // The crate goes in first, while the list is still empty, so an entry started by it could not
    // be mistaken for a character's.
    Enter(*trigger, *crate);
    EXPECT_TRUE(player.GetGroupEntries().IsEmpty());
    Enter(*trigger, *first);
    Enter(*trigger, *second);
    ASSERT_EQ(player.GetGroupEntries().Size(), 1) << "the second refreshes the playing entry";
    EXPECT_EQ(player.GetGroupEntries()[0].m_tableEntry, NameString("AMB_Rain"));
    EXPECT_TRUE(player.GetGroupEntries()[0].m_extraTag.IsEmpty());

    Exit(*trigger, *crate);
    EXPECT_EQ(player.GetGroupEntries().Size(), 1);
    Exit(*trigger, *first);
    // Stopping does not remove the entry at once: it stays in the list with both flags set. The
    // mask below leaves its other flags out of the comparison.
    ASSERT_EQ(player.GetGroupEntries().Size(), 1);
    EXPECT_EQ(player.GetGroupEntries()[0].m_flags &
                  (DravonSoundRecord::kStopping | DravonSoundRecord::kFadingOut),
              DravonSoundRecord::kStopping | DravonSoundRecord::kFadingOut)
        << "though the second stays, the entry fades out to be removed";
    // Unlike the tag trigger, this one calls the player again on Clear although the exit already
    // stopped the entry. Two character entries give two plays, and the first exit and this Clear
    // give two stops; the crate adds none.
    Clear(*trigger);
    EXPECT_EQ(
        TakeSystemCalls(),
        (AmbientCalls{"DravonSoundGroupPlayer::PlayGroupSound", "DravonSoundGroupPlayer::PlayGroupSound",
                      "DravonSoundGroupPlayer::StopGroupEntry", "DravonSoundGroupPlayer::StopGroupEntry"}));
}
} // namespace triggertest
