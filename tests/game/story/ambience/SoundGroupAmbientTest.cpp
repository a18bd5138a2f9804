// The scene's secondary ambient sounds under the group sounds: heard under a
// group that lets them, faded out and paused under one that does not (and
// started silent while it plays), faded back in when a group that lets them
// be heard wins again; channel 1 follows the current group.
#include "SoundGroupPlayerFixture.h"
#include "game/entities/DravonGameEntity.h"

namespace soundgrouptest
{
namespace
{
const DravonSoundRecord* AmbientOf(i32 instance)
{
    for (const DravonSoundRecord& sound : GetDravonSoundGroupPlayer().GetAmbientSounds())
        if (sound.m_instance == instance)
            return &sound;
    return nullptr;
}
} // namespace

TEST_F(SoundGroupPlayerFixture, AnAmbientSoundStartsSilentAndFadesInAtItsEntity)
{
    DravonGameEntity stove;
    EXPECT_EQ(Player().PlayAmbientSound(NameString(), &stove), -1);
    EXPECT_TRUE(Player().GetAmbientSounds().IsEmpty());

    const i32 drip = Player().PlayAmbientSound(Name("Drip"), &stove);
    ASSERT_GT(drip, 0);
    const DravonSoundRecord* record = AmbientOf(drip);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_source.Get(), &stove);
    EXPECT_EQ(State(*record), R::kFadingIn) << "no current group keeps it out";
    EXPECT_FLOAT_EQ(record->m_volume, 0.6f);
    EXPECT_EQ(LastVolumeOf(drip), 0.0f) << "set silent at once";

    // Its fades wait for a current group, then follow its curve.
    Tick();
    EXPECT_EQ(AmbientOf(drip)->m_factor, 0.0f);
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    Run(0.5);
    EXPECT_NEAR(AmbientOf(drip)->m_factor, 0.5f, 1e-4f);
    EXPECT_NEAR(LastVolumeOf(drip), 0.3f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(State(*AmbientOf(drip)), R::kFull);

    // Stopped by its instance: the first such sound goes, others stay.
    const i32 hum = Player().PlayAmbientSound(Name("Hum"), &stove);
    Commands.Clear();
    Player().StopAmbientSound(12345);
    Player().StopAmbientSound(drip);
    EXPECT_EQ(AmbientOf(drip), nullptr);
    ASSERT_NE(AmbientOf(hum), nullptr);
    ASSERT_EQ(Commands.Count(kSoundCommandStop), 1u);
    EXPECT_EQ(static_cast<i32>(Commands.Of(kSoundCommandStop)[0].Id), drip);
}

TEST_F(SoundGroupPlayerFixture, AGroupKeepingAmbientsOutSilencesThemUntilOneLettingThemInWinsAgain)
{
    DravonGameEntity stove;
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    const i32 drip = Player().PlayAmbientSound(Name("Drip"), &stove);
    Run(1.0);
    ASSERT_EQ(State(*AmbientOf(drip)), R::kFull);

    // The alarm keeps secondary ambients out: they fade with its fade-out
    // curve, and so does channel 1.
    Player().PlayGroupSound(Name("Amb_Alarm"), NameString());
    Tick();
    EXPECT_EQ(AmbientOf(drip)->m_flags & (R::kSuppressed | R::kFadingOut), R::kSuppressed | R::kFadingOut);
    Run(0.5);
    EXPECT_NEAR(AmbientOf(drip)->m_factor, 0.5f, 1e-4f);
    EXPECT_NEAR(Player().GetChannel(DravonSoundGroupPlayer::kAmbientEntitiesChannel).m_scale, 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(State(*AmbientOf(drip)), R::kSilent);
    EXPECT_EQ(Player().GetChannel(DravonSoundGroupPlayer::kAmbientEntitiesChannel).m_scale, 0.0f);
    EXPECT_GE(CountFor(kSoundCommandPause, drip), 1u);

    // Started while the alarm plays: silent, and it stays so.
    const i32 hum = Player().PlayAmbientSound(Name("Hum"), &stove);
    EXPECT_EQ(State(*AmbientOf(hum)), R::kSilent);
    Run(1.0);
    EXPECT_EQ(AmbientOf(hum)->m_factor, 0.0f);
    EXPECT_EQ(LastVolumeOf(hum), 0.0f);

    // The alarm ends; the shelter lets them in again, and both fade back in.
    Commands.Clear();
    Player().StopGroupEntry(Name("Amb_Alarm"));
    Tick();
    EXPECT_EQ(Player().GetCurrentGroup(), Name("SHELTER"));
    Run(0.5);
    for (const i32 instance : {drip, hum})
    {
        SCOPED_TRACE(instance);
        const DravonSoundRecord* sound = AmbientOf(instance);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->m_flags & R::kSuppressed, 0u);
        EXPECT_NEAR(sound->m_factor, 0.5f, 1e-4f);
    }
    EXPECT_GE(CountFor(kSoundCommandResume, drip), 1u) << "the paused one plays again";
    EXPECT_NEAR(LastVolumeOf(drip), 0.3f, 1e-4f);
    EXPECT_NEAR(Player().GetChannel(DravonSoundGroupPlayer::kAmbientEntitiesChannel).m_scale, 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(State(*AmbientOf(drip)), R::kFull);
    EXPECT_EQ(State(*AmbientOf(hum)), R::kFull);
    EXPECT_EQ(Player().GetChannel(DravonSoundGroupPlayer::kAmbientEntitiesChannel).m_scale, 1.0f);
}

// The radio takes over: every group sound and ambient sound fades out and is
// stopped and forgotten.
TEST_F(SoundGroupPlayerFixture, SwitchingToTheRadioFadesOutAndStopsEverything)
{
    DravonGameEntity stove;
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    const i32 drip = Player().PlayAmbientSound(Name("Drip"), &stove);
    Run(1.0);
    const i32 shelter = Group("Amb_Shelter")->m_instance;

    Player().SwitchToRadio();
    EXPECT_EQ(Player().GetCurrentGroup(), Name("RADIO"));
    Tick();
    Run(0.5);
    EXPECT_NEAR(Group("Amb_Shelter", false)->m_factor, 0.5f, 1e-4f);
    EXPECT_NEAR(AmbientOf(drip)->m_factor, 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_TRUE(Player().GetGroupEntries().IsEmpty());
    EXPECT_TRUE(Player().GetAmbientSounds().IsEmpty());
    EXPECT_EQ(CountFor(kSoundCommandStop, shelter), 1u);
    EXPECT_EQ(CountFor(kSoundCommandStop, drip), 1u);
}
} // namespace soundgrouptest
