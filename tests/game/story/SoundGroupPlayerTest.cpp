/*
 * Exercises the sound group player through its recorded state: channel volumes with their
 * requests, ambient tags, group entries and the current music. Each test builds its own player,
 * makes calls on it and reads the state back, so no order between tests is needed. Unusual input
 * is covered as well: channels out of range, empty names, unknown tags and stale music handles.
 */
#include "game/story/DravonSoundGroupPlayer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(SoundGroupPlayer, TakesChannelsZeroToEightAndIgnoresNine)
{
    DravonSoundGroupPlayer player;
    LogCapture log;

    player.SetChannelVolume(8, 0.25f, 1.5f);
    player.SetChannelVolume(9, 0.5f, 0.0f);
    // The largest unsigned value checks the upper bound at its extreme; it appears in the log as
    // 4294967295.
    player.SetChannelVolume(0xFFFFFFFFu, 0.5f, 0.0f);

    EXPECT_EQ(player.GetChannelVolume(8), 0.25f);
    // A channel that does not exist reads as 0, not as the default volume.
    EXPECT_EQ(player.GetChannelVolume(9), 0.0f);
    for (u32 channel = 0; channel < 8; ++channel)
    {
        EXPECT_EQ(player.GetChannelVolume(channel), DravonSoundGroupPlayer::kDefaultVolume) << channel;
    }
    const Dynarray<SoundGroupVolumeRequest>& requests = player.GetRequests();
    // Refused calls leave no request behind, so the one for channel 8 stands alone. The ASSERT
    // protects the index below.
    ASSERT_EQ(requests.Size(), 1);
    EXPECT_EQ(requests[0].channel, 8u);
    EXPECT_EQ(requests[0].volume, 0.25f);
    EXPECT_EQ(requests[0].fadeSeconds, 1.5f);
    EXPECT_EQ(log.Count("Sound group player has no channel 9"), 1) << log.All();
    EXPECT_EQ(log.Count("Sound group player has no channel 4294967295"), 1) << log.All();
}
// Joins the tags in stored order with single spaces, so one string comparison checks content,
// order and spelling. An empty set gives an empty string.
std::string AmbientTagsOf(const DravonSoundGroupPlayer& player)
{
    std::string text;
    for (const NameString& tag : player.GetAmbientTags())
        text += (text.empty() ? "" : " ") + std::string(tag.c_str());
    return text;
}

// The set sorts by lower-cased text (so "_" sorts after letters) and holds
// a tag once whatever its case; removal ignores case too.
TEST(SoundGroupPlayer, KeepsTheAmbientTagsSortedOnceEachIgnoringCase)
{
    DravonSoundGroupPlayer player;
    // Six calls leave four tags: "EXTERIOR" repeats "exterior", and the empty tag is not taken.
    for (const char* tag : {"exterior", "Danger", "ambient_night", "EXTERIOR", "ambientalt", ""})
        player.AddAmbientTag(NameString(tag));
    // After the common "ambient", "_" (95) comes before "a" (97), so ambient_night precedes
    // ambientalt. Tags keep the spelling they were first added with: "Danger" keeps its capital
    // and "exterior" is not replaced by the later "EXTERIOR".
    EXPECT_EQ(AmbientTagsOf(player), "ambient_night ambientalt Danger exterior");
    EXPECT_TRUE(player.HasAmbientTag(NameString("DANGER")));

    player.RemoveAmbientTag(NameString("DANGER"));
    // Removing a tag that is not in the set changes nothing.
    player.RemoveAmbientTag(NameString("rain"));
    player.RemoveAmbientTag(NameString("Exterior"));
    EXPECT_EQ(AmbientTagsOf(player), "ambient_night ambientalt");
    EXPECT_FALSE(player.HasAmbientTag(NameString("exterior")));
}

// A group entry plays once per entry and variant; stopping an entry fades
// every variant of it; an empty name plays nothing; clearing forgets them.
TEST(SoundGroupPlayer, PlaysEachGroupEntryOnceAndStopsEveryVariantOfAName)
{
    DravonSoundGroupPlayer player;
    player.PlayGroupSound(NameString("AMB_Rain"), NameString());
    player.PlayGroupSound(NameString("AMB_Rain"), NameString());
    player.PlayGroupSound(NameString("AMB_Rain"), NameString("Night"));
    player.PlayGroupSound(NameString("AMB_Wind"), NameString());
    player.PlayGroupSound(NameString(), NameString("Night"));
    // Five calls give three entries: rain without a variant, rain at night, and wind.
    ASSERT_EQ(player.GetGroupEntries().Size(), 3);

    // Takes both rain entries out, 3 - 2 = 1, although no variant is named.
    player.StopGroupEntry(NameString("AMB_Rain"));
    ASSERT_EQ(player.GetGroupEntries().Size(), 1);
    EXPECT_EQ(player.GetGroupEntries()[0].entryName, NameString("AMB_Wind"));
    // Gives Clear() a tag to drop as well as the remaining wind entry.
    player.AddAmbientTag(NameString("danger"));
    player.Clear();
    EXPECT_TRUE(player.GetGroupEntries().IsEmpty());
    EXPECT_TRUE(player.GetAmbientTags().IsEmpty());
}
} // namespace

namespace
{
TEST(SoundGroupPlayer, StopsOnlyTheCurrentMusicAndTheRadioGroupOutlastsTheOthers)
{
    DravonSoundGroupPlayer player;
    player.Reset(); // the radio's entry plays
    player.PlayGroupSound(NameString("Wind"), NameString());
    player.PlayMusic(NameString("Menu"));
    const i32 first = player.GetCurrentMusicHandle();
    EXPECT_GT(first, 0);

    // A handle that differs from the current one leaves the music running, so a late stop cannot
    // end a track started since.
    player.StopMusic(0.0f, first + 1);
    EXPECT_STREQ(player.GetCurrentMusic().c_str(), "Menu") << "another handle is not the current music";
    // Without a handle the call stops whatever is current; the handle then reads -1 and the name
    // is empty.
    player.StopMusic(1.0f);
    EXPECT_EQ(player.GetCurrentMusicHandle(), -1);
    EXPECT_TRUE(player.GetCurrentMusic().IsEmpty());
    player.PlayMusic(NameString("Menu"));
    EXPECT_GT(player.GetCurrentMusicHandle(), first) << "a new handle for each start";
    // Starting music with an empty name stops the current track and starts none.
    player.PlayMusic(NameString());
    EXPECT_EQ(player.GetCurrentMusicHandle(), -1);
    EXPECT_TRUE(player.GetCurrentMusic().IsEmpty());

    player.SwitchToRadio();
    EXPECT_STREQ(player.GetCurrentGroup().c_str(), DravonSoundGroupPlayer::kRadioGroup);
    // Wind is gone after the switch, and the radio's entry is the one left.
    ASSERT_EQ(player.GetGroupEntries().Size(), 1);
    EXPECT_STREQ(player.GetGroupEntries()[0].entryName.c_str(), "RADIO");
}
} // namespace
