/*
 * Drives a listener's sensor through timed updates and reads the hearing list on its blackboard
 * after each. Sounds are started in the scene from two entries added to the global sound table,
 * and the listener is moved or the sound finished to push a list entry from heard to silent to
 * gone. Each step advances the gameplay clock before the update, so the silent times follow from
 * the seconds passed in.
 */
#include "SensorFixture.h"

#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"

// "HearingTargets" over several updates: the scene's live sounds within
// their radius times HearingMult of the listener's body centre (three
// dimensions), silent ones remembered for SightRememberTime, ended ones
// dropped.
namespace sensortest
{
class SensorHearing : public SensorScene
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because adding characters needs its initialised entity
        // manager.
        SensorScene::SetUp();
        // With a factor of 2 the "Near" sounds carry 4 m and the "Far" ones 10 m.
        Config.m_hearingMult = 2.0f;
        Listener = AddCharacter("Listener", 0.0f, 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
        AddSensor(*Listener);
        Source = AddCharacter("Source", 30.0f, 0.0f, -1.0f, DRAVON_GROUP_ENEMY);
        // Heard within 2 (and 5), lasting until finished, playing nothing.
        for (const float range : {2.0f, 5.0f})
        {
            DravonSoundParamsEntry entry;
            entry.m_name = NameString(range == 2.0f ? "Near" : "Far");
            entry.m_range = range;
            entry.m_duration = -1.0f;
            GetDravonSoundParams().m_entries.Add(entry);
        }
    }
    void TearDown() override
    {
        SensorScene::TearDown();
        // The sound table is global, so entries left in it would still be there when the next test
        // adds "Near" and "Far" again.
        GetDravonSoundParams().m_entries.Free();
    }

    DravonSoundEntry* StartSound(const char* entryName, const Vector& position, DravonGameEntity* source)
    {
        return Scene->StartSound(position, source, NameString(entryName), NameString());
    }

    DravonGameEntity* Listener = nullptr;
    DravonGameEntity* Source = nullptr;
};

TEST_F(SensorHearing, SoundsWithinTheMultipliedRadiusAreHeardThenSilentThenForgotten)
{
    // The listener's centre is (0, 0, 0.9); radius 2 x 2 reaches 4.
    struct DistanceCase
    {
        Vector position;
        bool heard;
    };
    // The third point is 3, 2 and 2 m off along the axes, about 4.12 m in all. Leaving out any one
    // axis would bring it within 4 m, so it fails only when all three are counted.
    for (const DistanceCase& c : {DistanceCase{Vector(3.9f, 0.0f, 0.9f, 1.0f), true},
                                  DistanceCase{Vector(0.0f, 3.9f, 0.9f, 1.0f), true},
                                  DistanceCase{Vector(3.0f, 2.0f, 2.9f, 1.0f), false},
                                  DistanceCase{Vector(4.2f, 0.0f, 0.9f, 1.0f), false}})
    {
        SCOPED_TRACE(testing::Message()
                     << "at " << c.position.x << " " << c.position.y << " " << c.position.z);
        DravonSoundEntry* sound = StartSound("Near", c.position, Source);
        Step(*Listener, 0.5f);
        EXPECT_EQ(HearingOf(*Listener).targets.Size(), c.heard ? 1 : 0);
        Scene->FinishSound(sound);
        Step(*Listener, 0.5f);
        EXPECT_EQ(HearingOf(*Listener).targets.Size(), 0) << "an ended sound leaves the list";
    }

    DravonSoundEntry* sound = StartSound("Near", Vector(3.0f, 0.0f, 0.9f, 1.0f), Source);
    Step(*Listener, 0.5f);
    ASSERT_EQ(HearingOf(*Listener).targets.Size(), 1);
    EXPECT_EQ(HearingOf(*Listener).targets[0].sound.Get(), sound);
    EXPECT_EQ(HearingOf(*Listener).targets[0].state, DravonHearingTarget::kHeard);

    // The listener walks away: silent, then remembered for 3 s.
    Place(*Listener, -5.0f, 0.0f, 1.0f);
    // The listener is now 8 m from the sound, twice its reach. The update that first finds it out
    // of reach sets the silent time to 0, and the 0.5 s before that update is not counted.
    Step(*Listener, 0.5f);
    ASSERT_EQ(HearingOf(*Listener).targets.Size(), 1);
    EXPECT_EQ(HearingOf(*Listener).targets[0].state, DravonHearingTarget::kSilent);
    EXPECT_FLOAT_EQ(HearingOf(*Listener).targets[0].silentTime, 0.0f);
    Step(*Listener, 2.0f);
    EXPECT_FLOAT_EQ(HearingOf(*Listener).targets[0].silentTime, 2.0f);

    // Back within reach before it is forgotten: the same entry, heard anew.
    HearingOf(*Listener).targets[0].handled = true;
    Place(*Listener, 0.0f, 0.0f, 1.0f);
    Step(*Listener, 0.5f);
    ASSERT_EQ(HearingOf(*Listener).targets.Size(), 1);
    EXPECT_EQ(HearingOf(*Listener).targets[0].state, DravonHearingTarget::kHeard);
    // The handled flag was set by hand above, so finding it cleared shows that hearing the sound
    // again resets the entry.
    EXPECT_EQ(HearingOf(*Listener).targets[0].updates, 0);
    EXPECT_FALSE(HearingOf(*Listener).targets[0].handled);

    Place(*Listener, -5.0f, 0.0f, 1.0f);
    Step(*Listener, 0.5f);
    // The silent time is now exactly 3 s, and the entry stays because the limit must be exceeded.
    // The next step makes it 3.5 s and drops it, though the sound itself is still playing.
    Step(*Listener, 3.0f);
    EXPECT_EQ(HearingOf(*Listener).targets.Size(), 1) << "3 s is not past the remember time";
    Step(*Listener, 0.5f);
    EXPECT_EQ(HearingOf(*Listener).targets.Size(), 0);
}

TEST_F(SensorHearing, NobodyHearsTheirOwnSoundsNorWithoutABody)
{
    // This sound sits at the listener's own centre, so distance cannot be why it goes unheard.
    StartSound("Far", Vector(0.0f, 0.0f, 0.9f, 1.0f), Listener);
    DravonGameEntity* bodiless = AddCharacter("Bodiless", 1.0f, 0.0f, 1.0f, DRAVON_GROUP_DWELLER, false);
    AddSensor(*bodiless);
    StartSound("Far", Vector(1.0f, 0.0f, 0.9f, 1.0f), Source);

    Step(*Listener, 0.5f);
    // Updated without another tick, so both sensors work at the same clock time. The sound from
    // Source is well within the 10 m reach of both characters, which leaves the missing body as
    // the difference.
    Update(*bodiless);
    ASSERT_EQ(HearingOf(*Listener).targets.Size(), 1) << "only the other sound";
    EXPECT_EQ(HearingOf(*Listener).targets[0].sound.Get()->Source.Get(), Source);
    EXPECT_EQ(HearingOf(*bodiless).targets.Size(), 0);
}
} // namespace sensortest
