// The thief module over real item entities of the scene and the game's item
// configuration: its word lists, what it watches, the accounting of a
// container opened and closed, the share of the watched value taken, the
// theft's diary entry and the story item's quest event.
#include "GameplayRecordForms.h"
#include "game/config/DravonQuestModule.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIProperty.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace questthieftest
{
NameString N(const char* text)
{
    return NameString(text);
}

// Copies the names into plain strings, so that a list can be compared with literals and a failed
// check prints readable text.
std::vector<std::string> Texts(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> texts;
    for (const NameString& name : names)
        texts.emplace_back(name.c_str());
    return texts;
}

// Gives each test an empty scene and four known item definitions. The entity manager, item config,
// game delegate and diary are reached through global getters, so what a test leaves in them would
// reach the next one; that is why they are reset both before and after.
class QuestModuleThief : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        // Emptied first, so that the four definitions below are the only ones and every expected
        // value can be worked out from them.
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
        DravonScene::DestroyRunning();
        Define("Cans", 2.0f, {"Food"});
        Define("Pills", 5.0f, {"Medicine", "Small"});
        Define("Soap", 1.0f, {"Hygiene"});
        Define("VirelleHoodie", 3.0f, {"Clothes"});
    }
    void TearDown() override
    {
        // The scene goes before the entity manager is closed, since a test may have registered one
        // of the manager's entities in it as a dweller.
        Scene.reset();
        Manager.Close();
        GetDravonItemConfig().GetEntries().Free();
        GetDravonDiary().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
    }

    // Adds one item definition; `value` is the worth of a single piece, so a theft of 2 Cans at
    // 2.0 is worth 4.0.
    static void Define(const char* name, float value, std::initializer_list<const char*> tags)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        definition.m_value = value;
        for (const char* tag : tags)
            definition.m_tags.Add(N(tag));
        GetDravonItemConfig().GetEntries().Add(definition);
    }
    static const DravonItemElementConfig* Definition(const char* name)
    {
        return GetDravonItemConfig().FindEntry(N(name));
    }

    struct Pieces
    {
        const char* item;
        i32 count;
    };
    // An item entity of the scene holding `contents`.
    DravonItemEntity* AddEntity(const char* name, std::initializer_list<Pieces> contents,
                                const char* tag = nullptr, u32 groups = 0)
    {
        // The tests never delete the entity themselves: it is hung under the root entity of the
        // manager, which TearDown closes.
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        // The extra groups are added to those the entity already has, so an ordinary container and
        // a dweller differ only by the bits passed in.
        entity->SetGroup(entity->GetGroup() | groups);
        entity->SetParent(Manager.GetRootEntity());
        if (tag != nullptr)
            entity->AddTag(N(tag));
        for (const Pieces& pieces : contents)
            entity->GetEquipmentContainer().AddItems(N(pieces.item), pieces.count);
        return entity;
    }
    static i32 Held(DravonItemEntity* container, const char* item)
    {
        return container->GetEquipmentContainer().GetItemCount(N(item));
    }
    static void Take(DravonItemEntity* container, const char* item, i32 count)
    {
        // A count of -1 takes the whole stack, which the accounting test uses to empty a
        // container.
        container->GetEquipmentContainer().RemoveItems(N(item), count, false);
    }
    static void Put(DravonItemEntity* container, const char* item, i32 count)
    {
        container->GetEquipmentContainer().AddItems(N(item), count);
    }
    // Closes `container` on `thief`: whether it said something was taken.
    static bool Close(DravonQuestModuleThief& thief, DravonItemEntity* container)
    {
        // Has to start as false: OnContainerClosed raises the flag on a theft but does not lower
        // it, so a stale true would look like a theft.
        bool taken = false;
        thief.OnContainerClosed(container, taken);
        return taken;
    }
    static i32 Stolen(const DravonQuestModuleThief& thief, const char* item)
    {
        return thief.m_stolenItems.GetItemCount(N(item));
    }

    EntityManager& Manager = GetEntityManager();
    // Entities are initialised with the address of this member. It is destroyed only after
    // TearDown has run, so it outlives the closing of the manager.
    DravonItemEntityTemplate ItemTemplate;
    // Stays empty unless a test needs a running scene with dwellers; entities can be added without
    // it.
    std::unique_ptr<DravonScene> Scene;
};

// What directly follows a word decides whether the list goes on: a space continues it, a tab or
// newline ends it after keeping that word. Blanks in front of a word are skipped whatever their
// kind, so "a \t\nb" still gives both words while "a b\tc" loses the c.
TEST_F(QuestModuleThief, WordListsGoOnOnlyAfterASpaceAndStopAtAnOverlongWord)
{
    // The longest word still accepted. With one more character the word is refused and reading
    // stops there, so in "a " + longest + "y b" the final b is lost as well.
    const std::string longest(DravonQuestModuleThief::kMaxListWordLength, 'x');
    struct Case
    {
        std::string text;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"a b\tc", {"a", "b"}},
        {"a b\nc d", {"a", "b"}},
        {"  Cans   Pills ", {"Cans", "Pills"}},
        {"\tCans Pills", {"Cans", "Pills"}},
        {"a \t\nb", {"a", "b"}},
        {"", {}},
        {"   ", {}},
        {longest, {longest}},
        {longest + "y", {}},
        {"a " + longest + "y b", {"a"}},
        // The blanks before a word count towards its length.
        {" " + longest, {}},
    };
    for (const Case& testCase : cases)
    {
        // A new module for each case, because registering appends and the words of earlier cases
        // would otherwise pile up.
        DravonQuestModuleThief thief;
        thief.RegisterItemNamesList(testCase.text.c_str());
        EXPECT_EQ(Texts(thief.m_itemNames), testCase.words) << '"' << testCase.text << '"';
        EXPECT_TRUE(thief.m_itemTags.IsEmpty());
    }

    // Lists append; tags go to their own list; null adds nothing.
    DravonQuestModuleThief thief;
    thief.RegisterItemNamesList("Cans");
    thief.RegisterItemNamesList("Pills Cans");
    // The tab after Small ends the list, so Hygiene never reaches the tags.
    thief.RegisterItemTagsList("Food Small\tHygiene");
    thief.RegisterItemTagsList(nullptr);
    // Cans appears twice: the list keeps duplicates and the order of registration.
    EXPECT_EQ(Texts(thief.m_itemNames), (std::vector<std::string>{"Cans", "Pills", "Cans"}));
    EXPECT_EQ(Texts(thief.m_itemTags), (std::vector<std::string>{"Food", "Small"}));
}

// The two lists widen each other: an item is watched if its name is in one or any of its tags is
// in the other. Containers are judged separately, by the Private tag, and only once the module is
// told to care about it.
TEST_F(QuestModuleThief, ItemsAreWatchedByNameOrTagAndEveryItemWhenBothListsAreEmpty)
{
    struct Case
    {
        const char* names;
        const char* tags;
        std::vector<const char*> watched;
    };
    // With names "Soap" and tags "Food", Soap matches by name and Cans by tag, while Pills match
    // neither. The last case differs from the first: a list holding an unknown name is not empty,
    // so it watches nothing instead of everything.
    const Case cases[] = {
        {"", "", {"Cans", "Pills", "Soap"}}, {"Cans", "", {"Cans"}}, {"", "Small", {"Pills"}},
        {"Soap", "Food", {"Cans", "Soap"}},  {"Nothing", "", {}},
    };
    for (const Case& testCase : cases)
    {
        DravonQuestModuleThief thief;
        thief.RegisterItemNamesList(testCase.names);
        thief.RegisterItemTagsList(testCase.tags);
        for (const char* item : {"Cans", "Pills", "Soap"})
        {
            // Searching with a string_view compares the text; two const char pointers would be
            // compared by address.
            const bool expected = std::find(testCase.watched.begin(), testCase.watched.end(),
                                            std::string_view(item)) != testCase.watched.end();
            EXPECT_EQ(thief.IsItemWatched(Definition(item)), expected)
                << item << " with names '" << testCase.names << "', tags '" << testCase.tags << "'";
        }
        // Holds for the case with both lists empty too, where every real item is watched.
        EXPECT_FALSE(thief.IsItemWatched(nullptr));
    }

    DravonItemEntity* home = AddEntity("Wardrobe", {}, "Private");
    DravonItemEntity* street = AddEntity("Bin", {});
    DravonQuestModuleThief thief;
    EXPECT_TRUE(thief.IsContainerWatched(home));
    EXPECT_TRUE(thief.IsContainerWatched(street));
    thief.SetUseOnlyPrivateContainers(true);
    EXPECT_TRUE(thief.IsContainerWatched(home));
    EXPECT_FALSE(thief.IsContainerWatched(street));
    EXPECT_FALSE(thief.IsContainerWatched(nullptr));
}

// One container goes through a chain of visits, and each step builds on the counts left by the one
// before. Opening records the contents, closing compares them with what is there now, and the
// difference is added to or taken off the running total. The container holds 5, 3, 3, 3, 4, 9 and
// finally 0 Cans at the successive closes.
TEST_F(QuestModuleThief, PiecesTakenOutCountAsStolenAndPiecesPutBackAreTakenOffEarlierThefts)
{
    DravonItemEntity* wardrobe = AddEntity("Wardrobe", {{"Cans", 5}, {"Soap", 4}});
    DravonQuestModuleThief thief;
    thief.RegisterItemNamesList("Cans");

    // Three taken, one put back before closing: two went.
    thief.OnContainerOpened(wardrobe);
    // Only the net change counts: 5 - 3 + 1 leaves 3, so 2 are missing against the 5 recorded at
    // opening.
    Take(wardrobe, "Cans", 3);
    Put(wardrobe, "Cans", 1);
    Take(wardrobe, "Soap", 4);
    EXPECT_TRUE(Close(thief, wardrobe));
    EXPECT_EQ(Stolen(thief, "Cans"), 2);
    EXPECT_EQ(Stolen(thief, "Soap"), 0) << "not watched";
    EXPECT_FLOAT_EQ(thief.m_stolenValue, 4.0f);
    // Closing also drops the recorded contents, so the next visit has to begin with an opening.
    EXPECT_EQ(thief.m_openedContents.GetTotalItemCount(), 0);

    // Looked at again without a change: nothing more went, and the answer is
    // left as it was found.
    thief.OnContainerOpened(wardrobe);
    bool taken = false;
    thief.OnContainerClosed(wardrobe, taken);
    EXPECT_FALSE(taken);
    // Set beforehand to stand for a module that was asked earlier and did see a theft.
    taken = true;
    thief.OnContainerOpened(wardrobe);
    thief.OnContainerClosed(wardrobe, taken);
    EXPECT_TRUE(taken) << "another module's answer stands";
    EXPECT_EQ(Stolen(thief, "Cans"), 2);

    // Putting back one more than was there when opened: the surplus comes
    // off the earlier theft, and none of the pieces that stayed counts.
    thief.OnContainerOpened(wardrobe);
    // The container goes from 3 to 4, a surplus of 1, which lowers the 2 stolen Cans to 1 and
    // their value from 4 to 2.
    Put(wardrobe, "Cans", 1);
    EXPECT_FALSE(Close(thief, wardrobe));
    EXPECT_EQ(Stolen(thief, "Cans"), 1);
    EXPECT_FLOAT_EQ(thief.m_stolenValue, 2.0f);

    // Returning more than was ever stolen clears the theft and no more.
    thief.OnContainerOpened(wardrobe);
    // Five come back while only 1 is outstanding. The total stops at 0 and does not go to -4,
    // which would hide the next four thefts.
    Put(wardrobe, "Cans", 5);
    EXPECT_FALSE(Close(thief, wardrobe));
    EXPECT_EQ(Stolen(thief, "Cans"), 0);
    EXPECT_FLOAT_EQ(thief.m_stolenValue, 0.0f);

    // A stack emptied out of the container counts whole.
    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Cans", -1);
    ASSERT_EQ(Held(wardrobe, "Cans"), 0);
    EXPECT_TRUE(Close(thief, wardrobe));
    // All 9 pieces held at opening count, though no stack is left at closing to compare with.
    EXPECT_EQ(Stolen(thief, "Cans"), 9);
}

// The unwatched bin is opened and closed in the middle of a visit to the wardrobe. The module must
// neither count the bin's Cans nor lose the contents it recorded for the wardrobe.
TEST_F(QuestModuleThief, ContainersThatAreNotWatchedChangeNothing)
{
    DravonItemEntity* bin = AddEntity("Bin", {{"Cans", 3}});
    DravonItemEntity* wardrobe = AddEntity("Wardrobe", {{"Cans", 2}}, "Private");
    DravonQuestModuleThief thief;
    thief.SetUseOnlyPrivateContainers(true);

    thief.OnContainerOpened(wardrobe);
    thief.OnContainerOpened(bin);
    Take(bin, "Cans", 3);
    bool taken = false;
    thief.OnContainerClosed(bin, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(thief.m_stolenItems.GetTotalItemCount(), 0);
    // Had the bin been recorded, this would be 3; had its closing cleared the record, 0.
    EXPECT_EQ(thief.m_openedContents.GetItemCount(N("Cans")), 2) << "the wardrobe is still the one looked at";

    // Neither a non-item entity nor null is a container.
    thief.OnContainerOpened(nullptr);
    thief.OnContainerClosed(nullptr, taken);
    auto* plain = new DravonGameEntity();
    plain->SetParent(Manager.GetRootEntity());
    // It carries the tag that makes a container private, so here it is the type of the entity
    // alone that rules it out.
    plain->AddTag(N("Private"));
    thief.OnContainerOpened(plain);
    thief.OnContainerClosed(plain, taken);
    EXPECT_FALSE(taken);

    // Compared with the 2 Cans recorded at the start of the test: 2 - 1 leaves one stolen, in
    // spite of everything opened and closed since.
    Take(wardrobe, "Cans", 1);
    EXPECT_TRUE(Close(thief, wardrobe));
    EXPECT_EQ(Stolen(thief, "Cans"), 1);
}

// The share is the value stolen so far divided by the watched value measured once at the start.
// Later thefts add to the first number and leave the second alone, so the share grows from visit
// to visit.
TEST_F(QuestModuleThief, TheShareTakenIsMeasuredAgainstTheWatchedValueOfTheScene)
{
    DravonItemEntity* wardrobe = AddEntity("Wardrobe", {{"Cans", 5}, {"Pills", 2}, {"Soap", 3}}, "Private");
    // Holds watched Cans but lacks the Private tag, so it stays out of the sum. The three entities
    // below do have the tag and are left out because of their groups.
    AddEntity("Bin", {{"Cans", 10}});
    AddEntity("Scavenger", {{"Cans", 7}}, "Private", DRAVON_GROUP_DWELLER);
    AddEntity("Raider", {{"Cans", 7}}, "Private", DRAVON_GROUP_ENEMY);
    AddEntity("Cellar", {{"Cans", 7}}, "Private", DRAVON_GROUP_ROOM);

    DravonQuestModuleThief thief;
    thief.RegisterItemTagsList("Food Medicine");
    thief.SetUseOnlyPrivateContainers(true);
    EXPECT_FLOAT_EQ(thief.GetStolenItemsValuePercentage(), 0.0f) << "nothing measured yet";
    // The threshold is still 0 and so is the share: reaching the threshold is not enough, it has
    // to be exceeded.
    EXPECT_FALSE(thief.IsTheftThresholdCrossed());

    // Comes after the lists and the private setting, because both decide what is summed up.
    thief.CalculateInitialItemsValue();
    // The wardrobe's cans and pills only: 5 x 2 + 2 x 5.
    EXPECT_FLOAT_EQ(thief.m_initialItemsValue, 20.0f);

    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Cans", 1);
    Close(thief, wardrobe);
    // One of the Cans is worth 2, and 2 / 20 = 0.1.
    EXPECT_FLOAT_EQ(thief.GetStolenItemsValuePercentage(), 0.1f);
    EXPECT_TRUE(thief.IsTheftThresholdCrossed()) << "threshold 0: anything of value crosses it";
    thief.SetTheftPercentageThreshold(0.25f);
    EXPECT_FALSE(thief.IsTheftThresholdCrossed());

    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Pills", 1);
    Close(thief, wardrobe);
    // The earlier 2 and the 5 for Pills make 7, and 7 / 20 = 0.35, now above the threshold of
    // 0.25.
    EXPECT_FLOAT_EQ(thief.GetStolenItemsValuePercentage(), 0.35f);
    EXPECT_TRUE(thief.IsTheftThresholdCrossed());

    // An initial value no division can use answers 0.
    for (float initial : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        // The stolen value is still 7 here. Dividing it by 0 would give infinity, which would
        // cross any finite threshold.
        thief.m_initialItemsValue = initial;
        EXPECT_FLOAT_EQ(thief.GetStolenItemsValuePercentage(), 0.0f) << initial;
        EXPECT_FALSE(thief.IsTheftThresholdCrossed()) << initial;
    }
}

// CheckAndLogThefts writes an entry with the value worked out at the last close and empties the
// stolen items, whether or not it could log. The value itself is not reset; the next close works
// it out again from the items stolen since.
TEST_F(QuestModuleThief, ATheftIsLoggedWhileScavengingAboutTheFirstDweller)
{
    Scene = std::make_unique<DravonScene>();
    DravonItemEntity* scavenger = AddEntity("Scavenger", {}, nullptr, DRAVON_GROUP_DWELLER);
    // An entity in the dweller group is not enough: the scene has to know it as a dweller for the
    // entry to be about someone.
    Scene->AddDweller(scavenger);
    DravonItemEntity* wardrobe = AddEntity("Wardrobe", {{"Cans", 5}});
    DravonQuestModuleThief thief;

    thief.CheckAndLogThefts();
    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>().IsEmpty()) << "nothing taken";

    // Outside scavenging the theft is dropped, not logged.
    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Cans", 1);
    Close(thief, wardrobe);
    thief.CheckAndLogThefts();
    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>().IsEmpty());
    EXPECT_EQ(thief.m_stolenItems.GetTotalItemCount(), 0);
    EXPECT_FLOAT_EQ(thief.m_stolenValue, 2.0f) << "kept until the next close";

    GetDravonGameDelegate().SetScavengeForTesting(true);
    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Cans", 2);
    Close(thief, wardrobe);
    // Two Cans at 2.0 each. It would be 6 if the one from the dropped theft were still among the
    // stolen items.
    EXPECT_FLOAT_EQ(thief.m_stolenValue, 4.0f) << "the dropped theft no longer counts";
    thief.CheckAndLogThefts();
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>().Size(), 1);
    EXPECT_FLOAT_EQ(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>()[0]->m_value, 4.0f);
    ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 1);
    EXPECT_STREQ(GetDravonDiary().GetEntries()[0]->GetEventGroup(), "ItemsStolen");
    EXPECT_EQ(thief.m_stolenItems.GetTotalItemCount(), 0);

    // The value stays until the next close, so a second log without a theft
    // in between logs the same value again.
    thief.CheckAndLogThefts();
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>().Size(), 2);
    EXPECT_FLOAT_EQ(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>()[1]->m_value, 4.0f);
    EXPECT_FLOAT_EQ(thief.GetStolenItemsValuePercentage(), 0.0f) << "no initial value measured";

    // The next theft is logged with its own value only.
    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Cans", 1);
    Close(thief, wardrobe);
    thief.CheckAndLogThefts();
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>().Size(), 3);
    // One piece, 2.0: the 4.0 logged twice before is replaced at the close, not added to.
    EXPECT_FLOAT_EQ(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>()[2]->m_value, 2.0f);

    // Without a dweller in the scene there is no one to log about.
    Scene->RemoveDweller(scavenger);
    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Cans", 1);
    Close(thief, wardrobe);
    thief.CheckAndLogThefts();
    // Scavenging is still switched on, so the missing dweller alone keeps the count at 3.
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryItemsStolen>().Size(), 3);
}

// The module knows this one item by name: finding it among the stolen items at a close raises a
// quest event in the diary and writes a log line. No word list is registered, so every item is
// watched.
TEST_F(QuestModuleThief, TheStoryHoodieRaisesItsQuestEventOnItsFirstTheftOnly)
{
    const NameString group("ZK_Story1_Hospital_events");
    const NameString event("ZK_Story1_StoleVirelleHoodie");
    DravonItemEntity* locker = AddEntity("Locker", {{"VirelleHoodie", 2}, {"Cans", 1}});
    DravonQuestModuleThief thief;
    LogCapture log;

    thief.OnContainerOpened(locker);
    Take(locker, "Cans", 1);
    Close(thief, locker);
    // A negative number of days means that the diary holds no such event. Stealing something else
    // from the same locker must not raise it.
    EXPECT_LT(GetDravonDiary().GetDaysFromEvent(group, event), 0);

    thief.OnContainerOpened(locker);
    Take(locker, "VirelleHoodie", 1);
    Close(thief, locker);
    const auto events = diarytest::EntriesOf<DravonDiaryEntryQuest>();
    ASSERT_EQ(events.Size(), 1);
    EXPECT_EQ(events[0]->m_title, group);
    EXPECT_EQ(events[0]->m_description, event);
    EXPECT_EQ(events[0]->m_showInDayLog, 1);
    EXPECT_EQ(log.Count("VirelleHoodie is stolen"), 1);

    // Still among the stolen items, taken again: the event has happened.
    thief.OnContainerOpened(locker);
    Take(locker, "VirelleHoodie", 1);
    Close(thief, locker);
    EXPECT_EQ(events.Size(), 1);
    // CheckAndLogThefts is not called in between, so the stolen hoodies go from 1 to 2. A second
    // raising of the event would show here as a second line.
    EXPECT_EQ(log.Count("VirelleHoodie is stolen"), 1);
}

// Only settings and the measured initial value are saved. What belongs to the current visit, the
// stolen items and their value, has no key and starts from nothing in a module that is read back.
TEST_F(QuestModuleThief, SavedKeysComeInTheirOrderAndAReadModuleStartsTheVisitEmpty)
{
    std::vector<std::string> keys;
    const RTTIClass* record = DravonQuestModuleThief::GetStaticRTTIClass();
    for (const RTTIProperty* property : record->GetProperties())
        keys.push_back(property->GetName());
    // The whole list is compared, so a key that is added, renamed or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"ItemNames", "ItemTags", "InitialItemsValue",
                                              "OnlyPrivateContainers", "TheftPercentageThreshold"}));

    DravonItemEntity* wardrobe = AddEntity("Wardrobe", {{"Cans", 3}});
    DravonQuestModuleThief thief;
    thief.RegisterItemNamesList("Cans Pills");
    thief.RegisterItemTagsList("Food");
    thief.m_initialItemsValue = 12.5f;
    thief.SetTheftPercentageThreshold(0.3f);
    // A real theft before saving gives the module something to lose; without it the zeros checked
    // at the end would prove nothing.
    thief.OnContainerOpened(wardrobe);
    Take(wardrobe, "Cans", 1);
    Close(thief, wardrobe);
    // Switched on only after the theft: the wardrobe has no Private tag and would not have been
    // watched.
    thief.SetUseOnlyPrivateContainers(true);

    // Made by class name, as a saved module would have to be; `made` owns the object and `read`
    // only looks at it as a thief.
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonQuestModuleThief"));
    auto* read = dynamic_cast<DravonQuestModuleThief*>(made.get());
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(configtest::ReadSolidBytes(
        *record, configtest::SolidBytes(*record, RTTIObjectAddress(&thief)), RTTIObjectAddress(read)));
    EXPECT_EQ(Texts(read->m_itemNames), Texts(thief.m_itemNames));
    EXPECT_EQ(Texts(read->m_itemTags), Texts(thief.m_itemTags));
    EXPECT_FLOAT_EQ(read->m_initialItemsValue, 12.5f);
    EXPECT_FLOAT_EQ(read->m_theftPercentageThreshold, 0.3f);
    EXPECT_TRUE(read->m_onlyPrivateContainers);
    EXPECT_EQ(read->m_stolenItems.GetTotalItemCount(), 0);
    EXPECT_FLOAT_EQ(read->m_stolenValue, 0.0f);
}
// AddQuestModule takes the exact class name and answers with the index of the new module. The name
// of the base class or a shortened name gives -1 and a log line, and uses up no index, so the
// first thief still gets 0.
TEST_F(QuestModuleThief, TheLocationStateMakesItsThievesAndTellsThemOfTheContainers)
{
    DravonLocationStateInfo state;
    LogCapture log;
    EXPECT_EQ(state.AddQuestModule("DravonQuestModule"), -1);
    EXPECT_EQ(state.AddQuestModule("Thief"), -1);
    EXPECT_EQ(log.Count("Quest module [DravonQuestModule] not found!"), 1);
    EXPECT_EQ(log.Count("Quest module [Thief] not found!"), 1);
    ASSERT_EQ(state.AddQuestModule("DravonQuestModuleThief"), 0);
    ASSERT_EQ(state.AddQuestModule("DravonQuestModuleThief"), 1);
    // An index past the end or below zero gives null instead of reaching outside the list.
    EXPECT_EQ(state.GetQuestModuleByIndex(2), nullptr);
    EXPECT_EQ(state.GetQuestModuleByIndex(-1), nullptr);
    auto* food = dynamic_cast<DravonQuestModuleThief*>(state.GetQuestModuleByIndex(0));
    auto* medicine = dynamic_cast<DravonQuestModuleThief*>(state.GetQuestModuleByIndex(1));
    ASSERT_NE(food, nullptr);
    ASSERT_NE(medicine, nullptr);
    EXPECT_EQ(food->GetOwner(), &state);
    food->RegisterItemTagsList("Food");
    medicine->RegisterItemTagsList("Medicine");

    // The inventory panel's calls: one module seeing a theft is enough, and
    // the next one's "nothing" does not undo it.
    DravonItemEntity* cupboard = AddEntity("Cupboard", {{"Cans", 4}, {"Pills", 1}});
    state.NotifyContainerOpened(cupboard);
    Take(cupboard, "Cans", 1);
    // One flag is passed along all modules. The food thief, asked first, raises it, and the
    // medicine thief, which missed nothing, leaves it alone.
    bool taken = false;
    state.NotifyContainerClosed(cupboard, taken);
    EXPECT_TRUE(taken);
    EXPECT_EQ(Stolen(*food, "Cans"), 1);
    // Both modules were told of the same container, but Cans carry only the tag Food, so each
    // module keeps its own account.
    EXPECT_EQ(medicine->m_stolenItems.GetTotalItemCount(), 0);

    // A copy of the state has thieves of its own with the same settings.
    food->m_initialItemsValue = 8.0f;
    DravonLocationStateInfo copy(state);
    auto* copied = dynamic_cast<DravonQuestModuleThief*>(copy.GetQuestModuleByIndex(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, food);
    // The copied module must belong to the copied state; still pointing at the first state, it
    // would be left dangling if that one went away first.
    EXPECT_EQ(copied->GetOwner(), &copy);
    EXPECT_EQ(Texts(copied->m_itemTags), std::vector<std::string>{"Food"});
    EXPECT_FLOAT_EQ(copied->m_initialItemsValue, 8.0f);
}
} // namespace questthieftest
