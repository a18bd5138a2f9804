#include "filesystem/FileSystem.h"
#include "game/ScratchStringManager.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "localization/StringManager.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The character sheet's texts of a character's parameters, looked up in a
// real string manager in the character's gender form.
namespace itemsheettextstest
{
NameString N(const char* text)
{
    return NameString(text);
}

// A character's personality and stimulant habits as far as the sheet asks:
// its sex, and whether it had its coffee and its smoke.
class CharacterStandIn : public DravonComponent
{
public:
    CharacterStandIn()
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_GET_STIMULANTS_INFO);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            static_cast<DravonPersonalInfo*>(payload)->m_isMale = m_isMale;
            return;
        }
        // Every event other than the personal info one ends here and its payload is cast
        // unchecked. Subscribing to a third event therefore needs a branch of its own above this
        // line.
        auto* info = static_cast<DravonStimulantsInfo*>(payload);
        info->CoffeeRequirementFulfilled = m_hadCoffee;
        info->CigaretteRequirementFulfilled = m_smoked;
    }

    // Read when an event arrives, not when the component is attached, so a test can change the
    // answers between two calls on the same entity.
    bool m_isMale = true;
    bool m_hadCoffee = false;
    bool m_smoked = false;
};

// The text up to its terminating zero; the zero must be there.
std::u16string Terminated(const Dynarray<unichar>& text)
{
    // The emptiness test must come first, as Size() - 1 is no valid index in an empty array.
    if (text.IsEmpty() || text[text.Size() - 1] != 0)
    {
        // ADD_FAILURE records the failure but does not leave the function, so the caller still
        // gets the whole content to compare.
        ADD_FAILURE() << "no terminating zero";
        return std::u16string(text.Data, text.Size());
    }
    return std::u16string(text.Data, text.Size() - 1);
}

// For the appending methods, whose output carries no terminating zero. A zero at the end would
// count as a character here and make the comparison fail.
std::u16string Plain(const Dynarray<unichar>& text)
{
    return std::u16string(text.Data, text.Size());
}

class ItemEntitySheetTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_strings.IsMounted());
        // Each pair deduces to plain character pointers, which lets texts of different lengths
        // share one initializer list.
        for (const auto& [key, text] : {
                 // Level keys are made of the parameter name and the level, with "_f" added for
                 // the fragmented state. The braces hold the gender forms: "ms" text stays for a
                 // male character, "fs" text for a female one, so this gives "He is hungry" or
                 // "She is hungry".
                 std::pair{"CharacterParameters/Hungry/Levels/2", u"{msHe is}{fsShe is} hungry"},
                 std::pair{"CharacterParameters/Wounded/Levels/1", u"Wounded"},
                 std::pair{"CharacterParameters/Wounded/Levels/1_f", u"Bandaged"},
                 std::pair{"Notes/FoodComing", u"(food on the way)"},
                 std::pair{"Notes/Resting", u"[resting]"},
                 std::pair{"Notes/NeedBoth", u"needs coffee and a smoke"},
                 std::pair{"Notes/NeedSmoke", u"needs a smoke"},
                 std::pair{"Notes/NeedCoffee", u"needs coffee"},
             })
            m_strings.Manager().SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);

        DravonStimulantsConfig& stimulants = GetDravonStimulantsConfig();
        // Slot 0 holds the text for both cravings, 1 the cigarette's, 2 the coffee's; TearDown
        // relies on the same order.
        m_savedCravings[0] = stimulants.m_needCigaretteAndCoffeeText;
        m_savedCravings[1] = stimulants.m_needCigaretteText;
        m_savedCravings[2] = stimulants.m_needCoffeeText;
        stimulants.m_needCigaretteAndCoffeeText = N("Notes/NeedBoth");
        stimulants.m_needCigaretteText = N("Notes/NeedSmoke");
        stimulants.m_needCoffeeText = N("Notes/NeedCoffee");

        m_standIn = new CharacterStandIn;
        m_character.AddComponent(m_standIn);
    }
    void TearDown() override
    {
        DravonStimulantsConfig& stimulants = GetDravonStimulantsConfig();
        stimulants.m_needCigaretteAndCoffeeText = m_savedCravings[0];
        stimulants.m_needCigaretteText = m_savedCravings[1];
        stimulants.m_needCoffeeText = m_savedCravings[2];
    }

    void SetLevel(const char* name, i32 level, bool fragmented = false)
    {
        // The lookup is asked to add a missing parameter, so the order of first calls decides the
        // order in which the level texts are joined.
        DravonItemParameterEntry& entry =
            m_character.GetParameters()[m_character.FindParameterIndex(N(name), true)];
        entry.m_level = level;
        entry.m_fragmentedState = fragmented;
    }
    void AddRecovery(const char* parameter, const char* text, bool shortForm)
    {
        m_character.GetRecoveryInfos().Add(DravonRecoveryInfoEntry{N(parameter), N(text), shortForm});
    }
    // A consumed item with one influence and one level influence on
    // `parameter`, each with its delay left and its note.
    void AddPendingItem(const char* parameter, u32 delayLeft, u32 levelDelayLeft)
    {
        DravonItemElementConfigParameterInfluence influence;
        influence.m_name = N(parameter);
        influence.m_delayedStateNote = N("Notes/FoodComing");
        influence.m_delayTimeDays = delayLeft;
        DravonItemStateEntry& item =
            m_character.GetActivatedItems()[m_character.GetActivatedItems().Grow(1, true)];
        item.m_itemName = N("Stew");
        item.m_influences.Add(influence);
        // The same local is added twice with different delays. This counts on the first Add having
        // stored a copy, which the new delay must not reach.
        influence.m_delayTimeDays = levelDelayLeft;
        item.m_levelInfluences.Add(influence);
    }

    ScratchStringManager m_strings;
    NameString m_savedCravings[3];
    DravonItemEntity m_character;
    CharacterStandIn* m_standIn = nullptr;
};

TEST_F(ItemEntitySheetTexts, LevelTextsAreJoinedWithoutALeadingSeparatorAndTheirNotesFollow)
{
    // Listed first and without a text: no separator may come before the
    // next one's text.
    SetLevel("Tired", 0);
    SetLevel("Hungry", 2);
    // A long-form recovery adds nothing to the level texts, so "Tired" stays silent until it gets
    // a short-form one further down.
    AddRecovery("Tired", "Notes/Resting", false);
    m_standIn->m_isMale = false;
    Dynarray<unichar> text;
    EXPECT_TRUE(m_character.GetParameterLevelTexts(text));
    EXPECT_EQ(Terminated(text), u"She is hungry");

    // A fragmented state has its own text; a pending influence still in its
    // delay adds its note (and is one), one past its delay does not.
    SetLevel("Wounded", 1, true);
    // Only the influence is still delayed; the level influence has 0 days left. That is why the
    // food note appears once, after a space and not a separator.
    AddPendingItem("Hungry", 1, 0);
    m_standIn->m_isMale = true;
    text.Clear();
    EXPECT_TRUE(m_character.GetParameterLevelTexts(text));
    EXPECT_EQ(Terminated(text), u"He is hungry (food on the way), Bandaged");
    EXPECT_TRUE(m_character.HasDelayedStateNote(N("Hungry")));
    EXPECT_FALSE(m_character.HasDelayedStateNote(N("Wounded")));

    // A parameter without a level text shows its short-form recovery notes
    // without their first and last character, separated like the others.
    AddRecovery("Tired", "Notes/Resting", true);
    // No string is stored under this key, so the entry must add neither text nor a separator.
    AddRecovery("Tired", "Notes/Missing", true);
    text.Clear();
    EXPECT_TRUE(m_character.GetParameterLevelTexts(text));
    EXPECT_EQ(Terminated(text), u"resting, He is hungry (food on the way), Bandaged");

    // With no parameters at all the result is false, yet the terminating zero is still written.
    DravonItemEntity empty;
    text.Clear();
    EXPECT_FALSE(empty.GetParameterLevelTexts(text));
    EXPECT_EQ(Terminated(text), u"");
}

TEST_F(ItemEntitySheetTexts, StateNotesTakeDelayedInfluencesAndRecoveriesOfTheirParameter)
{
    // The reverse of the earlier case: here the level influence alone is delayed, and its note
    // counts just the same.
    AddPendingItem("Hungry", 0, 2);
    AddPendingItem("Sick", 3, 3);
    AddRecovery("Hungry", "Notes/Resting", false);
    AddRecovery("Hungry", "Notes/Missing", false);
    AddRecovery("Hungry", "Notes/Resting", true);

    Dynarray<unichar> text;
    EXPECT_TRUE(m_character.AppendStateNotes(text, N("Hungry"), false));
    // The full form takes long and short recoveries alike, brackets kept, each with a space in
    // front. The note of "Sick" and the missing text leave no trace.
    EXPECT_EQ(Plain(text), u" (food on the way) [resting] [resting]");
    text.Clear();
    // The short form takes only the short-form recovery, strips its brackets and drops both the
    // food note and the leading space.
    EXPECT_TRUE(m_character.AppendStateNotes(text, N("Hungry"), true));
    EXPECT_EQ(Plain(text), u"resting");
    text.Clear();
    EXPECT_FALSE(m_character.AppendStateNotes(text, N("Wounded"), false));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ItemEntitySheetTexts, TheStatesHiddenBehindDrinkAndSleepinessAreNotShown)
{
    // A hangover of 0.5 is enough to hide "BadSleep" while "Morale" stays visible. Further down
    // drunkenness alone turns these two around.
    m_character.WriteParameterValue(N("Drunk"), 0.0f);
    m_character.WriteParameterValue(N("Hangover"), 0.5f);
    EXPECT_FALSE(m_character.IsParameterStateShown(N("Sleepy")));
    EXPECT_TRUE(m_character.IsParameterStateShown(N("Morale")));
    EXPECT_FALSE(m_character.IsParameterStateShown(N("BadSleep")));
    EXPECT_TRUE(m_character.IsParameterStateShown(N("Hungry")));
    m_character.WriteParameterValue(N("Drunk"), 1.0f);
    m_character.WriteParameterValue(N("Hangover"), 0.0f);
    EXPECT_FALSE(m_character.IsParameterStateShown(N("Morale")));
    EXPECT_TRUE(m_character.IsParameterStateShown(N("BadSleep")));
}

TEST_F(ItemEntitySheetTexts, TheMoraleNoteNamesWhatAnUnhappyCharacterCraves)
{
    struct Case
    {
        const char* m_what;
        i32 m_level;
        bool m_hadCoffee;
        bool m_smoked;
        bool m_noBothText;
        bool m_cheered;
        std::u16string m_expected;
    };
    // Levels 1 to 3 bring a note, while 0 and 4 do not. When both cravings are open but their
    // common text is unset, the cigarette's text is used instead.
    const Case cases[] = {
        {"neither", 2, false, false, false, false, u" needs coffee and a smoke"},
        {"neither, without a text for both", 2, false, false, true, false, u" needs a smoke"},
        {"had coffee", 1, true, false, false, false, u" needs a smoke"},
        {"smoked", 3, false, true, false, false, u" needs coffee"},
        {"had both", 2, true, true, false, false, u""},
        {"content", 0, false, false, false, false, u""},
        {"broken", 4, false, false, false, false, u""},
        {"being cheered up", 2, false, false, false, true, u""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_what);
        // A new entity for each case keeps the level and the cheer tag of one row from reaching
        // the next.
        DravonItemEntity character;
        auto* standIn = new CharacterStandIn;
        standIn->m_hadCoffee = test.m_hadCoffee;
        standIn->m_smoked = test.m_smoked;
        character.AddComponent(standIn);
        character.GetParameters()[character.FindParameterIndex(N("Morale"), true)].m_level = test.m_level;
        if (test.m_cheered)
            character.AddTag(N("DuringCheer"));
        // Set in both directions on every pass, so the row with the empty name does not affect the
        // rows after it.
        GetDravonStimulantsConfig().m_needCigaretteAndCoffeeText =
            test.m_noBothText ? NameString() : N("Notes/NeedBoth");

        Dynarray<unichar> text;
        character.AppendMoraleNote(text, N("Morale"));
        EXPECT_EQ(Plain(text), test.m_expected);
    }
}
} // namespace itemsheettextstest
