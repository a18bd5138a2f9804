// The situations a dweller comments on: items used, peeped at, found and
// used as story items, trigger zones and diary events, over the run's
// timeline copy in the campaign state, with the real diary, scene and
// speech requests.
#include "SpeakableCommentsFixture.h"
#include "game/flow/FlowTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace speakablecommentshookstest
{
using commentstest::ItemComment;
using commentstest::SpeakableComments;
using storytest::N;
using Said = std::vector<std::string>;

// One row of the item-use rule. The test derives each expectation from the fires column: the
// spoken text, the recorded quest event and the flag left on the comment. A new row therefore
// needs only its inputs and that one outcome.
struct ItemUseCase
{
    const char* name;
    const char* commentItem;
    const char* ownerTag;
    bool active;
    // The test body gives Marta the tag "Cook" and no other, so a row with another owner tag stays
    // silent even when this is true.
    bool martaWearsTag;
    bool fires;
};

class ItemUseRule : public SpeakableComments, public ::testing::WithParamInterface<ItemUseCase>
{
};

// The item-use and peep comments share one rule; the peep is tested by the
// name it compares below.
TEST_P(ItemUseRule, AnActiveCommentForTheItemsNameFiresOnceForADwellerWithItsOwnerTag)
{
    const ItemUseCase& c = GetParam();
    // Giving the comment a group and an event id makes a firing visible twice, as a spoken text
    // and as a quest event in the diary.
    DravonOnItemUseCommentEntry comment =
        ItemComment(c.commentItem, "Comments/Stove", "Story", "StoveUsed", c.ownerTag);
    comment.m_active = c.active;
    Run().m_onItemUseComments.Add(comment);
    if (c.martaWearsTag)
        m_marta.AddTag(N("Cook"));
    DravonGameEntity stove;
    stove.SetName("Stove");

    Config().OnItemUse(&m_marta, &stove);

    EXPECT_EQ(TakeSaid(), c.fires ? Said{"Marta:Comments/Stove"} : Said{});
    EXPECT_EQ(QuestEvents(), c.fires ? Said{"Story/StoveUsed"} : Said{});
    // A comment stays active only if it was active and did not fire. "Matching" gives true &&
    // !true, so it is spent; "OwnerTagMissingStaysActive" gives true && !false, so a dweller with
    // the tag can still set it off later.
    EXPECT_EQ(Run().m_onItemUseComments[0].m_active, c.active && !c.fires);
    if (c.fires)
    {
        EXPECT_EQ(m_heard.priority, 1000);
        EXPECT_TRUE(m_heard.markDuringSpeech);
        // The request carries no target: an item comment is spoken to nobody in particular.
        EXPECT_FALSE(m_heard.hadListener);
    }
    // Once per game: a second use stays silent.
    Config().OnItemUse(&m_marta, &stove);
    EXPECT_EQ(TakeSaid(), Said{});
}

// The generator turns the name column into part of the test's name, so names must be unique and
// hold only letters and digits, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ItemUseRule,
                         ::testing::Values(ItemUseCase{"Matching", "Stove", "", true, false, true},
                                           ItemUseCase{"AnotherItem", "Bucket", "", true, false, false},
                                           ItemUseCase{"Spent", "Stove", "", false, false, false},
                                           ItemUseCase{"OwnerTagWorn", "Stove", "Cook", true, true, true},
                                           ItemUseCase{"OwnerTagMissingStaysActive", "Stove", "Cook", true,
                                                       false, false}),
                         [](const ::testing::TestParamInfo<ItemUseCase>& param)
                         { return std::string(param.param.name); });

TEST_F(SpeakableComments, EveryMatchingItemCommentFiresAndOnlyAnEventGroupRecordsAnEvent)
{
    // This comment keeps the helper's defaults, an empty group with the event id "default", so it
    // is said but leaves no quest event. Both entries match the stove and are said in list order;
    // the first match does not end the search.
    Run().m_onItemUseComments.Add(ItemComment("Stove", "Comments/Stove/Warm"));
    Run().m_onItemUseComments.Add(ItemComment("Stove", "Comments/Stove/Smoke", "Story", "Smoke"));
    DravonGameEntity stove;
    stove.SetName("Stove");
    Config().OnItemUse(&m_boris, &stove);
    EXPECT_EQ(TakeSaid(), (Said{"Boris:Comments/Stove/Warm", "Boris:Comments/Stove/Smoke"}));
    EXPECT_EQ(QuestEvents(), Said{"Story/Smoke"});

    // Nothing without a dweller, an item or an active timeline.
    Run().m_onItemUseComments[0].m_active = true;
    // The first comment was made active again just above, so the silence comes from the missing
    // dweller, the missing item or the missing timeline, not from a spent flag. Reset comes last
    // because it takes the active timeline away for the rest of the test.
    Config().OnItemUse(nullptr, &stove);
    Config().OnItemUse(&m_boris, nullptr);
    Config().Reset();
    Config().OnItemUse(&m_boris, &stove);
    EXPECT_EQ(TakeSaid(), Said{});
}

TEST_F(SpeakableComments, APeepComparesTheNameOfTheTopmostEntityTheTargetBelongsTo)
{
    // The peep list has an entry for the house and one for the window itself, and the use list has
    // one for the house too. A peep at the window must pick only the first, although the second
    // bears the target's own name.
    Run().m_onPeepActionComments.Add(ItemComment("House", "Comments/House"));
    Run().m_onPeepActionComments.Add(ItemComment("Window", "Comments/Window"));
    Run().m_onItemUseComments.Add(ItemComment("House", "Comments/HouseUsed"));
    DravonGameEntity house;
    house.SetName("House");
    DravonGameEntity wall;
    wall.SetName("Wall");
    DravonGameEntity window;
    window.SetName("Window");
    // The chain is window, wall, house, two steps deep. A lookup that stopped at the direct parent
    // would compare "Wall" and say nothing.
    wall.SetParent(&house);
    window.SetParent(&wall);

    Config().OnPeepAction(&m_marta, &window);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/House"});
    EXPECT_TRUE(Run().m_onItemUseComments[0].m_active) << "the use comments are another list";

    // A target without a parent is its own topmost entity.
    Run().m_onPeepActionComments[1].m_active = true;
    window.SetParent(nullptr);
    Config().OnPeepAction(&m_marta, &window);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Window"});
    // The parent link between the local entities is undone before they go out of scope; the window
    // was unlinked above.
    wall.SetParent(nullptr);
}

TEST_F(SpeakableComments, AClosedInventorySaysOnlyTheFirstCommentOnAHeldItemThenTheShownItemsUseComments)
{
    flowtest::ScopedItemDefinitions items{"Rope", "Lamp", "Saw"};
    // Only the rope and the lamp go into the inventory. The saw is defined as an item but not
    // held, which makes it the entry that has to be skipped.
    ASSERT_GE(GetDravonGlobalState().GetGlobalInventory().AddItems(N("Rope"), 1), 0);
    ASSERT_GE(GetDravonGlobalState().GetGlobalInventory().AddItems(N("Lamp"), 1), 0);
    // Find comments are a record type of their own, so the fixture's ItemComment, which builds use
    // comments, cannot make them.
    auto found = [](const char* item, const char* text, const char* group, const char* event)
    {
        DravonOnItemFindCommentEntry comment;
        comment.m_itemName = N(item);
        comment.m_textContainer = N(text);
        comment.m_eventGroupName = N(group);
        comment.m_eventName = N(event);
        return comment;
    };
    // The list order decides which comment is said: the saw is passed over because it is not held,
    // the rope is the first that fits, and the lamp has to wait for the next close.
    Run().m_onItemFindComments.Add(found("Saw", "Comments/Saw", "", "default"));
    Run().m_onItemFindComments.Add(found("Rope", "Comments/Rope", "", "default"));
    Run().m_onItemFindComments.Add(found("Lamp", "Comments/Lamp", "Story", "LampFound"));
    Run().m_onItemUseComments.Add(ItemComment("Crate", "Comments/CrateOpened"));
    DravonGameEntity crate;
    crate.SetName("Crate");

    // The capture stays open through all the closes below, so the later count of 1 shows that they
    // added no second group error.
    LogCapture log;
    Config().OnItemFind(&m_marta, &crate);
    // The held rope's comment (the saw is not held); its default event id
    // without a group is an error that records nothing.
    EXPECT_EQ(TakeSaid(), (Said{"Marta:Comments/Rope", "Marta:Comments/CrateOpened"}));
    EXPECT_EQ(log.Count("[ERROR] NULL GROUP FOR EVENT default"), 1) << log.All();
    EXPECT_EQ(QuestEvents(), Said{});
    // The saw's comment is still active because skipping does not spend an entry; only the rope's
    // was said and is now off.
    EXPECT_TRUE(Run().m_onItemFindComments[0].m_active);
    EXPECT_FALSE(Run().m_onItemFindComments[1].m_active);

    // The next close reaches the lamp, whose event is recorded; an empty
    // event id records nothing and is no error.
    Config().OnItemFind(&m_marta, nullptr);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Lamp"});
    EXPECT_EQ(QuestEvents(), Said{"Story/LampFound"});
    Run().m_onItemFindComments[1].m_active = true;
    // The rope's comment is active again but now has an empty event id in place of "default". With
    // the group still empty, this shows that the error depends on the event id being set.
    Run().m_onItemFindComments[1].m_eventName = NameString();
    Config().OnItemFind(&m_marta, nullptr);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Rope"});
    EXPECT_EQ(log.Count("NULL GROUP"), 1);

    // A dweller that is no item entity holds nothing, but the shown item
    // still counts.
    Run().m_onItemFindComments[1].m_active = true;
    // Both the rope's and the crate's comments are active again, so what Boris leaves unsaid is
    // due to him and not to spent flags.
    Run().m_onItemUseComments[0].m_active = true;
    Config().OnItemFind(&m_boris, &crate);
    EXPECT_EQ(TakeSaid(), Said{"Boris:Comments/CrateOpened"});
}

TEST_F(SpeakableComments, TheLastMatchingStoryItemCommentIsSaidWhenTheNextMessageBoxCloses)
{
    auto story =
        [](const char* item, const char* text, const char* group, const char* event, const char* owner)
    {
        DravonStoryItemCommentEntry comment;
        comment.m_storyItemName = N(item);
        comment.m_textContainer = N(text);
        comment.m_eventGroupName = N(group);
        comment.m_eventName = N(event);
        comment.m_tagOwner = N(owner);
        return comment;
    };
    // Four entries meet one use of the letter. The first two match, the third needs the tag
    // "Writer", which Marta lacks, and the fourth names another item. The second is thus the last
    // match and the one held back.
    Run().m_storyItemComments.Add(story("Letter", "Comments/Letter/First", "Story", "LetterRead", ""));
    Run().m_storyItemComments.Add(story("Letter", "Comments/Letter/Second", "", "default", ""));
    Run().m_storyItemComments.Add(story("Letter", "Comments/Letter/Owner", "Story", "OwnerRead", "Writer"));
    Run().m_storyItemComments.Add(story("Photo", "Comments/Photo", "", "default", ""));
    DravonGameEntity letter;
    letter.SetName("Letter");

    Config().OnStoryItemUse(&m_marta, &letter);
    EXPECT_EQ(TakeSaid(), Said{}) << "nothing is said before the box closes";
    // The events of matching entries are recorded at the use, not when the box closes. The first
    // entry's event is kept although its text is replaced by the second's and never said; the
    // entry with the unmet owner tag records nothing.
    EXPECT_EQ(QuestEvents(), Said{"Story/LetterRead"});
    ASSERT_NE(Config().GetPendingComment(), nullptr);
    EXPECT_EQ(Config().GetPendingComment()->m_textContainer, N("Comments/Letter/Second"));
    EXPECT_EQ(Config().GetPendingSpeaker(), &m_marta);
    EXPECT_EQ(Config().GetPendingItem(), &letter);

    Config().SpeakPendingStoryComment();
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Letter/Second"});
    EXPECT_EQ(Config().GetPendingComment(), nullptr);
    Config().SpeakPendingStoryComment();
    EXPECT_EQ(TakeSaid(), Said{}) << "said once";

    // No "Active" flag: the next use holds it back again.
    Config().OnStoryItemUse(&m_marta, &letter);
    EXPECT_NE(Config().GetPendingComment(), nullptr);
    // ResetRuntime drops the held comment together with its speaker, so nothing from before the
    // reset can be spoken after it.
    Config().ResetRuntime();
    EXPECT_EQ(Config().GetPendingComment(), nullptr);
    EXPECT_EQ(Config().GetPendingSpeaker(), nullptr);
}

TEST_F(SpeakableComments, APendingCommentWhoseSpeakerOrItemIsDestroyedReadsAsNone)
{
    DravonStoryItemCommentEntry comment;
    comment.m_storyItemName = N("Letter");
    comment.m_textContainer = N("Comments/Letter");
    Run().m_storyItemComments.Add(comment);
    // Declared before the speaker because the speaker's component writes through a reference to
    // it, so it has to outlive that entity.
    commentstest::HeardSpeech heard;
    // Speaker and letter are on the heap so that each can be destroyed on its own while the
    // comment is pending.
    auto speaker = std::make_unique<DravonGameEntity>();
    speaker->AddComponent(new commentstest::SpeechEar("Gone", heard));
    auto letter = std::make_unique<DravonGameEntity>();
    letter->SetName("Letter");

    Config().OnStoryItemUse(speaker.get(), letter.get());
    // The two references are independent: losing the item clears only the item and leaves the
    // speaker in place.
    letter.reset();
    EXPECT_EQ(Config().GetPendingItem(), nullptr);
    EXPECT_NE(Config().GetPendingSpeaker(), nullptr);
    speaker.reset();
    EXPECT_EQ(Config().GetPendingSpeaker(), nullptr);
    // With the speaker gone the call says nothing, yet it still leaves no pending comment behind,
    // so a later box close has nothing to pick up.
    Config().SpeakPendingStoryComment();
    EXPECT_TRUE(heard.said.empty());
    EXPECT_EQ(Config().GetPendingComment(), nullptr);
}

TEST_F(SpeakableComments, APendingCommentOutlivesTheRunsListsBeingReplaced)
{
    DravonStoryItemCommentEntry comment;
    comment.m_storyItemName = N("Letter");
    comment.m_textContainer = N("Comments/Letter");
    Run().m_storyItemComments.Add(comment);
    DravonGameEntity letter;
    letter.SetName("Letter");
    Config().OnStoryItemUse(&m_marta, &letter);

    // A campaign read while the box shows replaces the lists it came from.
    Run() = DravonCommentTimeline();
    // The assignment drops the entry the pending comment came from, and the new capacity gives the
    // list other storage. The text can be said below only if the pending comment does not rely on
    // the old list.
    Run().m_storyItemComments.SetCapacity(64);
    Config().SpeakPendingStoryComment();
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Letter"});
}

TEST_F(SpeakableComments, ANamelessTriggerCommentFiresOnceInTotalAndTagsTheDweller)
{
    auto trigger = [](const char* zone, const char* dweller, const char* text, const char* tag)
    {
        DravonOnTriggerCommentEntry comment;
        comment.m_triggerName = N(zone);
        comment.m_dwellerName = N(dweller);
        comment.m_textContainer = N(text);
        comment.m_eventGroupName = N("Story");
        // The text doubles as the event id, so each firing shows up under the same word in both
        // places: "Cold" is spoken and "Story/Cold" is recorded.
        comment.m_eventName = N(text);
        comment.m_tagToAdd = N(tag);
        return comment;
    };
    // Three entries share the cellar: one for any dweller, one for Boris and one for a dweller the
    // scene does not have. The attic's entry must not react to the cellar at all.
    Run().m_onTriggerComments.Add(trigger("Cellar", "", "Cold", "SawCellar"));
    Run().m_onTriggerComments.Add(trigger("Cellar", "Boris", "Damp", ""));
    Run().m_onTriggerComments.Add(trigger("Attic", "", "Dusty", ""));
    Run().m_onTriggerComments.Add(trigger("Cellar", "Ghost", "Boo", ""));

    LogCapture log;
    // Marta enters by way of the diary, which shows that logging a trigger entry reaches the
    // comments. Boris's entry is passed over because it names another dweller; Boris is sent in
    // below by calling the hook directly.
    GetDravonDiary().LogCharacterEnterTrigger(N("Marta"), N("Cellar"), true, 0);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Cold"});
    EXPECT_TRUE(m_marta.HasTagName(N("SawCellar")));
    EXPECT_EQ(log.Count("DravonSpeakableCommentsConfig::OnTrigger(Marta, Cellar)"), 1) << log.All();

    Config().OnTrigger(N("Boris"), N("Cellar"));
    EXPECT_EQ(TakeSaid(), Said{"Boris:Damp"}) << "the nameless one is spent";
    EXPECT_FALSE(m_boris.HasTagName(N("SawCellar")));
    EXPECT_EQ(QuestEvents(), (Said{"Story/Cold", "Story/Damp"}));
    EXPECT_TRUE(Run().m_onTriggerComments[2].m_active);
    EXPECT_TRUE(Run().m_onTriggerComments[3].m_active) << "a dweller not in the scene leaves it active";

    // An owner tag the dweller lacks leaves the comment active; empty names
    // and a missing timeline do nothing, not even the log line.
    Run().m_onTriggerComments[2].m_ownerTag = N("Climber");
    Config().OnTrigger(N("Marta"), N("Attic"));
    EXPECT_TRUE(Run().m_onTriggerComments[2].m_active);
    // A second capture starts here because the first already holds OnTrigger lines from the calls
    // above.
    LogCapture quiet;
    Config().OnTrigger(N(""), N("Attic"));
    Config().OnTrigger(N("Marta"), N(""));
    Config().Reset();
    Config().OnTrigger(N("Marta"), N("Attic"));
    EXPECT_FALSE(quiet.Contains("OnTrigger(")) << quiet.All();
    EXPECT_EQ(TakeSaid(), Said{});
}

TEST_F(SpeakableComments, EventCommentsAnswerGroupsTheEntryHoldsAsNamesEveryTimeButNeverFixedTypeNames)
{
    auto onEvent = [](const char* group, const char* dweller, const char* text)
    {
        DravonOnEventCommentEntry comment;
        comment.m_diaryEventGroup = N(group);
        comment.m_dwellerName = N(dweller);
        comment.m_textContainer = N(text);
        return comment;
    };
    // Two entries answer the same group for different dwellers, and both are said for each event
    // in list order. Event comments have no active flag, so the second broadcast brings both
    // again.
    Run().m_onEventComments.Add(onEvent("Radio", "Marta", "Comments/RadioNews"));
    Run().m_onEventComments.Add(onEvent("Radio", "Boris", "Comments/BorisHearsIt"));
    Run().m_onEventComments.Add(onEvent("DwellerWounded", "Marta", "Comments/Hurt"));

    LogCapture log;
    GetDravonDiary().LogQuestEvent(N("Radio"), N("Broadcast"), true, 0);
    GetDravonDiary().LogQuestEvent(N("Radio"), N("Broadcast"), true, 0);
    EXPECT_EQ(TakeSaid(), (Said{"Marta:Comments/RadioNews", "Boris:Comments/BorisHearsIt",
                                "Marta:Comments/RadioNews", "Boris:Comments/BorisHearsIt"}));
    EXPECT_EQ(log.Count("DravonSpeakableCommentsConfig::OnEvent(Marta, Radio)"), 2) << log.All();

    GetDravonDiary().LogDwellerWounded(&m_marta, 2);
    // The log line proves that the wound did reach the hook with Marta's name and the type name.
    // The silence checked next therefore comes from the matching and not from a call that never
    // happened.
    EXPECT_EQ(log.Count("DravonSpeakableCommentsConfig::OnEvent(Marta, DwellerWounded)"), 1) << log.All();
    EXPECT_EQ(TakeSaid(), Said{}) << "a fixed type name never matches";
}

TEST_F(SpeakableComments, AnEventCommentWithAnOwnerTagIsSaidByItsDwellerButRecordedOnlyWithTheTag)
{
    DravonOnEventCommentEntry comment;
    comment.m_diaryEventGroup = N("Radio");
    comment.m_dwellerName = N("Marta");
    comment.m_textContainer = N("Comments/Radio");
    comment.m_eventGroupName = N("Story");
    comment.m_eventName = N("MartaHeardIt");
    // On item and trigger comments a missing owner tag keeps the whole comment back. On an event
    // comment it holds back only the comment's own quest event, and the text is said either way.
    comment.m_ownerTag = N("Listener");
    Run().m_onEventComments.Add(comment);

    GetDravonDiary().LogQuestEvent(N("Radio"), N("Broadcast"), true, 0);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Radio"});
    EXPECT_EQ(QuestEvents(), Said{"Radio/Broadcast"});

    m_marta.AddTag(N("Listener"));
    GetDravonDiary().LogQuestEvent(N("Radio"), N("Broadcast"), true, 0);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Radio"});
    // The order matters: the broadcast is recorded first and the comment's own event after it,
    // since the comment is an answer to the entry.
    EXPECT_EQ(QuestEvents(), (Said{"Radio/Broadcast", "Radio/Broadcast", "Story/MartaHeardIt"}));
}

TEST_F(SpeakableComments, AnEventCommentThatAnswersItsOwnEventIsSaidOnce)
{
    DravonOnEventCommentEntry comment;
    // The comment listens to the group "Story" and records its own event in that same group, so
    // its answer could set it off again without end. Story/Start makes Marta speak and records
    // Story/Again, and that second entry must bring no further speech.
    comment.m_diaryEventGroup = N("Story");
    comment.m_dwellerName = N("Marta");
    comment.m_textContainer = N("Comments/Again");
    comment.m_eventGroupName = N("Story");
    comment.m_eventName = N("Again");
    Run().m_onEventComments.Add(comment);

    GetDravonDiary().LogQuestEvent(N("Story"), N("Start"), true, 0);
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Again"});
    EXPECT_EQ(QuestEvents(), (Said{"Story/Start", "Story/Again"}));
}
} // namespace speakablecommentshookstest
