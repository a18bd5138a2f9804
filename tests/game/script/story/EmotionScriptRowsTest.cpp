// The emotion configuration's and the field of vision's rows through the
// real script host, on the game's singletons filled by each test: the help
// records (the first of an item wins), the cheer sets and their bounds, the
// depression change toward zero from real characters' answers, the random
// cheer set with one draw of the shared generator, and hostile calls.
#include "core/random/RandomMWC.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/script/GameScriptGlobals.h"

#include "DiaryEmotionScriptHost.h"

#include <initializer_list>

namespace diaryemotionrows
{
class EmotionScriptRows : public DiaryEmotionScriptHost
{
protected:
    void SetUp() override
    {
        DiaryEmotionScriptHost::SetUp();
        // As the game's start-up does once the configurations are loaded.
        StoreConfigurationScriptGlobals();
        ReadRandomMWCSeed(m_seedZ, m_seedW);
        Config().Reset();
    }
    void TearDown() override
    {
        Config().Reset();
        GetDravonFieldOfVision().Enable(false, false);
        SeedRandomMWC(m_seedZ, m_seedW);
        DiaryEmotionScriptHost::TearDown();
    }

    static DravonEmotionalInfluenceConfig& Config() { return GetDravonEmotionalInfluenceConfig(); }

    static void AddHelp(const char* item, const char* speak, const char* action, const char* victim)
    {
        DravonHelpDwellerConfig help;
        help.m_itemName = NameString(item);
        help.m_speakPath = NameString(speak);
        help.m_actionAnimationName = NameString(action);
        help.m_victimAnimationName = NameString(victim);
        Config().m_helpDwellerSettings.Add(help);
    }

    // A set whose four names are `prefix` followed by A, A2, V and V2.
    static void AddCheerSet(const char* prefix, const char* reqTag, bool kidRelation, float distance)
    {
        const std::string base(prefix);
        DravonCheerAnimationSet set;
        set.m_cheerDwellerActionAnimationName = NameString((base + "A").c_str());
        set.m_cheerDwellerActionAnimationNamePhaseTwo = NameString((base + "A2").c_str());
        set.m_cheerDwellerVictimAnimationName = NameString((base + "V").c_str());
        set.m_cheerDwellerVictimAnimationNamePhaseTwo = NameString((base + "V2").c_str());
        set.m_reqTag = NameString(reqTag);
        set.m_kidRelation = kidRelation;
        set.m_animationDistance = distance;
        Config().m_cheerDwellerAnimationSets.Add(set);
    }

    DravonItemEntity& MakeTagged(const char* global, std::initializer_list<const char*> tags)
    {
        DravonItemEntity& character = MakeItem(global);
        for (const char* tag : tags)
            character.AddTag(NameString(tag));
        return character;
    }

    // The set the row chooses for (a, b), given as script expressions,
    // after seeding the generator; `draws` receives the generator's first
    // two draws from that seed, and `drewOnce` whether the row took exactly
    // the first.
    i32 RandomSet(const char* a, const char* b, u32 draws[2], bool& drewOnce)
    {
        SeedRandomMWC(kSeedZ, kSeedW);
        draws[0] = RandomMWC();
        draws[1] = RandomMWC();
        SeedRandomMWC(kSeedZ, kSeedW);
        const std::string call =
            std::string("gDravonEmotionalInfluenceConfig:GetRandomCheerAnimationSetIndex(") + a + ", " + b +
            ")";
        const double index = Number(call.c_str());
        drewOnce = RandomMWC() == draws[1];
        return static_cast<i32>(index);
    }

    static constexpr u32 kSeedZ = 362436069u;
    static constexpr u32 kSeedW = 521288629u;

private:
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
};

TEST_F(EmotionScriptRows, HelpAndCheerRowsReadTheRecordsAndAnswerNilOutsideTheList)
{
    AddHelp("Bandage", "Speech/Bandage", "HelpWrap", "HelpWrapped");
    AddHelp("Bandage", "Speech/Second", "Second", "Second");
    AddHelp("Soup", "", "HelpFeed", "");
    AddCheerSet("Hug", "", false, 1.5f);
    AddCheerSet("Joke", "", true, 0.75f);
    EXPECT_EQ(RunCase("story/Emotion", "records"), "");
}

TEST_F(EmotionScriptRows, TheRandomCheerSetPrefersATagThenTheKidRelationWithOneDraw)
{
    AddCheerSet("Song", "Musician", true, 1.0f);
    AddCheerSet("Game", "", true, 1.0f);
    AddCheerSet("Talk", "", false, 1.0f);
    MakeTagged("Mara", {"Musician"});
    MakeTagged("Ivo", {});
    MakeTagged("Oren", {"Grim"});
    MakeTagged("Pip", {"Kid"});

    u32 draws[2] = {};
    bool drewOnce = false;
    EXPECT_EQ(RandomSet("Ivo", "Mara", draws, drewOnce), 0) << "the musician's set";
    EXPECT_TRUE(drewOnce);
    EXPECT_EQ(RandomSet("Ivo", "Oren", draws, drewOnce), 2) << "the one set without a kid";
    EXPECT_TRUE(drewOnce);
    // A kid takes part: both kid sets qualify, the first draw picks one.
    const i32 withKid = RandomSet("Pip", "Ivo", draws, drewOnce);
    EXPECT_EQ(withKid, static_cast<i32>(draws[0] % 2u));
    EXPECT_TRUE(drewOnce);
    // Nil and other objects are nobody: no tag, no kid.
    EXPECT_EQ(RandomSet("nil", "gDravonFieldOfVision", draws, drewOnce), 2);
}

TEST_F(EmotionScriptRows, WithoutAFittingSetEverySetCountsAndWithoutSetsTheAnswerIsMinusOne)
{
    MakeTagged("Ivo", {});
    u32 draws[2] = {};
    bool drewOnce = true;
    EXPECT_EQ(RandomSet("Ivo", "Ivo", draws, drewOnce), -1);
    EXPECT_FALSE(drewOnce) << "no draw without sets";
    EXPECT_EQ(Number("gDravonEmotionalInfluenceConfig:GetCheerDwellerAnimationSetCount()"), 0.0);

    AddCheerSet("Game", "", true, 1.0f);
    AddCheerSet("Song", "Musician", true, 1.0f);
    AddCheerSet("Dance", "", true, 1.0f);
    const i32 any = RandomSet("Ivo", "nil", draws, drewOnce);
    EXPECT_EQ(any, static_cast<i32>(draws[0] % 3u));
    EXPECT_TRUE(drewOnce);
}

TEST_F(EmotionScriptRows, TheDepressionChangeIsTruncatedTowardZero)
{
    DravonCheerDepressionChange gentle;
    gentle.m_psycheTag = NameString("Gentle");
    gentle.m_depressionChangeOnCheer = -2.7f;
    DravonCheerDepressionChange grim;
    grim.m_psycheTag = NameString("Grim");
    grim.m_depressionChangeOnCheer = 3.9f;
    Config().m_depressionChangeOnCheer.Add(gentle);
    Config().m_depressionChangeOnCheer.Add(grim);

    const auto psyche = [](const char* tag) {
        return [tag](void* payload) { static_cast<DravonPsycheInfo*>(payload)->psycheTag = NameString(tag); };
    };
    DravonItemEntity& mara = MakeTagged("Mara", {});
    AddAnsweringComponent(mara, {{DRAVON_EVENT_GETPSYCHEINFO, psyche("Gentle")}});
    DravonItemEntity& ivo = MakeTagged("Ivo", {});
    AddAnsweringComponent(ivo, {{DRAVON_EVENT_GETPSYCHEINFO, psyche("Grim")}});
    DravonItemEntity& pip = MakeTagged("Pip", {"Kid"});
    DravonGameEntity* protector = &mara;
    AddAnsweringComponent(pip, {{DRAVON_EVENT_GETCHILDPROTECTOR, [protector](void* payload) {
                                     static_cast<DravonChildProtectorQuery*>(payload)->protector = protector;
                                 }}});

    EXPECT_EQ(RunCase("story/Emotion", "depression_change"), "");
}

TEST_F(EmotionScriptRows, TheFieldOfVisionKeepsWhatEnableSetAndSwitchesOffWithoutArguments)
{
    ASSERT_TRUE(Run("gDravonFieldOfVision:Enable(true, 0)"));
    EXPECT_TRUE(GetDravonFieldOfVision().IsEnabled());
    EXPECT_TRUE(GetDravonFieldOfVision().GetSecondFlag()) << "0 is true to scripts";
    EXPECT_EQ(Text("tostring(gDravonFieldOfVision:IsEnabled())"), "true");
    ASSERT_TRUE(Run("gDravonFieldOfVision:Enable()"));
    EXPECT_FALSE(GetDravonFieldOfVision().IsEnabled());
    EXPECT_FALSE(GetDravonFieldOfVision().GetSecondFlag());
    EXPECT_EQ(Text("tostring(gDravonFieldOfVision:IsEnabled())"), "false");
}

TEST_F(EmotionScriptRows, HostileCallsRaiseTheRowsErrorOrAnswerNeutrally)
{
    AddCheerSet("Hug", "", false, 1.5f);
    EXPECT_EQ(RunCase("story/Emotion", "hostile"), "");
    EXPECT_FALSE(GetDravonFieldOfVision().IsEnabled());
}
} // namespace diaryemotionrows
