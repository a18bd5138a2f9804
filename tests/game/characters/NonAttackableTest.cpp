// The non-attackable character: its tag and the end of its protection by
// the game's diary and by a tag, over the entity's real update; and its two
// texts through their real callers, the dweller controller's attack orders
// and the game entity's sight hook with the game's focus (the sample's
// dwellers-and-targets fixture).
#include "DwellerTargetsFixture.h"

#include "game/characters/DravonNonAttackableComponent.h"
#include "game/story/DravonDiary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nonattackabletest
{
using targetstest::Dweller;
using targetstest::DwellerCalls;

constexpr const char* kStoryGroup = "Visitor_Story";
constexpr const char* kUnattackable = DravonNonAttackableComponent::kUnattackableTag;

// Serves both sides of the comparison: as an entry in a configuration and as an event logged in
// the diary.
struct TurnOff
{
    const char* group;
    const char* event;
};

// A protection's configuration: its turn-off events in order and tag.
std::unique_ptr<DravonNonAttackableComponentConfig> MakeConfig(std::initializer_list<TurnOff> events,
                                                               const char* tag = nullptr,
                                                               const char* attackText = nullptr,
                                                               const char* firstTimeText = nullptr)
{
    // A null tag or text leaves its field at the default, which the tests use as "none". Event
    // names are passed on even when empty, so that a test can list an entry with an empty group.
    auto config = std::make_unique<DravonNonAttackableComponentConfig>();
    for (const TurnOff& event : events)
    {
        DravonNonAttackableComponentEventsConfig entry;
        entry.m_turnOffOnEventGroup = NameString(event.group);
        entry.m_turnOffOnEvent = NameString(event.event);
        config->m_turnOffEvents.Add(entry);
    }
    if (tag != nullptr)
        config->m_turnOffOnTag = NameString(tag);
    if (attackText != nullptr)
        config->m_attackAttemptText = NameString(attackText);
    if (firstTimeText != nullptr)
        config->m_firstTimeText = NameString(firstTimeText);
    return config;
}

void LogStory(const char* group, const char* event)
{
    GetDravonDiary().LogQuestEvent(NameString(group), NameString(event), false, 0);
}

// The diary is global, so it is cleared before and after each test; a logged event left over would
// end the protection of a later test's visitor. TearDown drops the entities before the
// configurations, so no component outlives the configuration that created it, and ends the scene
// after both.
class NonAttackable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        DravonScene::StartNew();
    }
    void TearDown() override
    {
        m_entities.clear();
        m_configs.clear();
        DravonScene::DestroyRunning();
        GetDravonDiary().Clear();
    }

    DravonItemEntity& NewProtected(std::unique_ptr<DravonNonAttackableComponentConfig> config)
    {
        // The entity lives on the heap, so the returned reference stays valid when later calls
        // make the vector grow.
        m_entities.push_back(std::make_unique<DravonItemEntity>());
        DravonItemEntity& entity = *m_entities.back();
        entity.SetName("Visitor");
        entity.AddComponent(config->CreateComponent(0));
        // Moving the pointer does not move the configuration, so the component created from it
        // above still belongs to a live object.
        m_configs.push_back(std::move(config));
        return entity;
    }

    std::vector<std::unique_ptr<DravonNonAttackableComponentConfig>> m_configs;
    std::vector<std::unique_ptr<DravonItemEntity>> m_entities;
};

// The tag is taken off by hand between the two adds, so its return can only come from the second
// add. Both components share one configuration, and the count shows that a tag is not held twice.
TEST_F(NonAttackable, EveryAddToAHostPutsTheTagOn)
{
    DravonItemEntity& visitor = NewProtected(MakeConfig({}));
    EXPECT_TRUE(visitor.HasTag(kUnattackable));
    visitor.RemoveTag(NameString(kUnattackable));
    // A second protection, or a new one after the host lost the tag, puts
    // it back: the tag follows the adding, not the component's history.
    visitor.AddComponent(m_configs.back()->CreateComponent(0));
    EXPECT_TRUE(visitor.HasTag(kUnattackable));
    EXPECT_EQ(visitor.GetTagCount(), 1) << "one tag for both";
}

TEST_F(NonAttackable, TheProtectionEndsAtTheFirstUpdateAfterAListedEventOrTheTag)
{
    struct Case
    {
        const char* label;
        std::vector<TurnOff> loggedBefore; // before the entity is made
        std::vector<TurnOff> loggedAfter;  // after its first update
        const char* gainedTag;             // after its first update
        // Stands for the state up to the second update, because events and tags gained in between
        // must not act before it.
        bool tagAfterFirstUpdate;
        bool tagAfterSecondUpdate;
    };
    // Handshake matches the last of the three listed entries, so the search has to go past the
    // first ones. An event must agree in group and name: Truce in Other_Story does nothing. Even
    // the logged pair of empty group and Truce, which equals the first entry literally, ends
    // nothing.
    const Case cases[] = {
        {"nothing happened", {}, {}, nullptr, true, true},
        {"logged before creation", {{kStoryGroup, "Truce"}}, {}, nullptr, false, false},
        {"the second listed event, later", {}, {{kStoryGroup, "Handshake"}}, nullptr, true, false},
        {"that event in another group", {{"Other_Story", "Truce"}}, {}, nullptr, true, true},
        {"an event of the empty entry's name", {{"", "Truce"}, {kStoryGroup, ""}}, {}, nullptr, true, true},
        {"an unlisted event", {{kStoryGroup, "Betrayal"}}, {}, nullptr, true, true},
        {"the turn-off tag", {}, {}, "Befriended", true, false},
        {"another tag", {}, {}, "Hungry", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Logged events stay in the diary, so without this the Truce of one row would end the
        // protection in the next rows.
        GetDravonDiary().Clear();
        for (const TurnOff& event : c.loggedBefore)
            LogStory(event.group, event.event);
        // The first entry can never match: its group is empty.
        DravonItemEntity& visitor =
            NewProtected(MakeConfig({{"", "Truce"}, {kStoryGroup, "Truce"}, {kStoryGroup, "Handshake"}},
                                    "Befriended"));
        // The tag is on even when the event was logged long before: adding the component sets it
        // without looking at the diary, and the first update takes it off.
        EXPECT_TRUE(visitor.HasTag(kUnattackable));
        visitor.Update();
        EXPECT_EQ(visitor.HasTag(kUnattackable), c.tagAfterFirstUpdate);
        for (const TurnOff& event : c.loggedAfter)
            LogStory(event.group, event.event);
        // Unlike the events, this tag is gained by the visitor itself, and only "Befriended", the
        // tag named in the configuration, counts.
        if (c.gainedTag != nullptr)
            visitor.AddTag(NameString(c.gainedTag));
        EXPECT_EQ(visitor.HasTag(kUnattackable), c.tagAfterFirstUpdate) << "only an update ends it";
        visitor.Update();
        EXPECT_EQ(visitor.HasTag(kUnattackable), c.tagAfterSecondUpdate);
    }
}

TEST_F(NonAttackable, EitherTextTakenMarksTheComponentUsedForGood)
{
    // Each order needs a fresh visitor, because the mark cannot be taken back once it is set.
    for (const bool attackFirst : {true, false})
    {
        SCOPED_TRACE(attackFirst ? "attack attempt first" : "first sight first");
        DravonItemEntity& visitor = NewProtected(MakeConfig({}, nullptr, "Text/NotHim", "Text/WhoIsThat"));
        // The cast relies on the protection being the first component of the entity; NewProtected
        // adds no other before it.
        auto& protection = *static_cast<DravonNonAttackableComponent*>(visitor.GetComponents()[0]);
        EXPECT_FALSE(protection.IsEverUsed());
        // Only the chosen branch is evaluated, so exactly one text has been taken when the mark is
        // checked.
        const NameString first = attackFirst ? protection.TakeAttackAttemptText() : protection.TakeFirstTimeText();
        EXPECT_STREQ(first.c_str(), attackFirst ? "Text/NotHim" : "Text/WhoIsThat");
        EXPECT_TRUE(protection.IsEverUsed());
        // The texts stay available; the mark never goes back.
        EXPECT_STREQ(protection.TakeAttackAttemptText().c_str(), "Text/NotHim");
        EXPECT_STREQ(protection.TakeFirstTimeText().c_str(), "Text/WhoIsThat");
        EXPECT_TRUE(protection.IsEverUsed());
    }
}
} // namespace nonattackabletest

namespace nonattackabletest
{
// The texts through the dweller controller and the sight hook.
class NonAttackableTexts : public targetstest::DwellerTargetsTest
{
protected:
    // The order matters. The focus lives in the global game delegate and would otherwise still
    // point to a dweller after the base has taken the scene apart. The configurations go last, so
    // they are still there while the base teardown deals with the visitors whose components they
    // created.
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        m_protected.clear();
        targetstest::DwellerTargetsTest::TearDown();
        m_configs.clear();
    }

    DravonItemEntity& MakeProtected(const char* attackText, const char* firstTimeText)
    {
        // No events and no tag are listed, so nothing in these tests ends the protection by
        // itself.
        m_configs.push_back(MakeConfig({}, nullptr, attackText, firstTimeText));
        DravonItemEntity& visitor = MakeEnemy("Visitor", Vector(1.0f, 0.0f, 0.0f, 1.0f));
        visitor.AddComponent(m_configs.back()->CreateComponent(0));
        m_protected.push_back(&visitor);
        return visitor;
    }

    static DravonNonAttackableComponent& ProtectionOf(DravonItemEntity& visitor)
    {
        // Holds only while the protection is the visitor's first component, so add nothing to the
        // visitor before it in MakeProtected.
        return *static_cast<DravonNonAttackableComponent*>(visitor.GetComponents()[0]);
    }

    // Clears the recorded calls after the focus is set, so a test sees only what happens from then
    // on. Anything the dweller said before is lost, so check it before calling this.
    static void Select(Dweller& dweller)
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(dweller.entity.get(), false);
        dweller.calls.clear();
    }

    std::vector<std::unique_ptr<DravonNonAttackableComponentConfig>> m_configs;
    std::vector<DravonItemEntity*> m_protected;
};

TEST_F(NonAttackableTexts, TheSelectedDwellerSaysTheFirstTimeTextOnceOnFirstSight)
{
    // Never selected: its empty call list shows that the text goes to the focused dweller alone
    // and not to every dweller in the scene.
    Dweller& watcher = MakeDweller();
    Dweller& selected = MakeDweller();
    Select(selected);
    DravonItemEntity& visitor = MakeProtected("Text/NotHim", "Text/WhoIsThat");
    // Seen twice, but one "say" is expected: the first sight marks the component used, and that
    // keeps the second silent.
    visitor.OnSeenByDweller();
    visitor.OnSeenByDweller();
    EXPECT_EQ(selected.calls, (DwellerCalls{"say:Text/WhoIsThat"}));
    EXPECT_TRUE(watcher.calls.empty());
    EXPECT_TRUE(ProtectionOf(visitor).IsEverUsed());

    // Seen with nobody selected, the text is spent all the same.
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
    // A new visitor is needed, since the first one has already used up its text.
    DravonItemEntity& unseen = MakeProtected("Text/NotHim", "Text/WhoIsThat");
    unseen.OnSeenByDweller();
    EXPECT_TRUE(ProtectionOf(unseen).IsEverUsed());
    Select(selected);
    // A dweller is selected now and the text is set, so only the mark from the earlier sight can
    // explain the silence.
    unseen.OnSeenByDweller();
    EXPECT_TRUE(selected.calls.empty());

    // An empty first-time text says nothing and still marks the use.
    DravonItemEntity& quiet = MakeProtected("Text/NotHim", nullptr);
    quiet.OnSeenByDweller();
    EXPECT_TRUE(selected.calls.empty());
    // The mark follows the sight and not the speaking, so a visitor without a first-time text is
    // used up too.
    EXPECT_TRUE(ProtectionOf(quiet).IsEverUsed());
}

TEST_F(NonAttackableTexts, AfterAnAttackAttemptTheFirstTimeTextIsNeverSaid)
{
    // The cast gives both list elements the same type; a bare nullptr next to a string would leave
    // the list's type undeducible.
    for (const char* attackText : {"Text/NotHim", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(attackText != nullptr ? "with an attack text" : "without one");
        Dweller& dweller = MakeDweller();
        DravonItemEntity& visitor = MakeProtected(attackText, "Text/WhoIsThat");
        // The dweller under orders speaks the attack text itself, although it has not been
        // selected, unlike the first-time text, which needs the focus.
        dweller.controller->SetForcedTarget(&visitor, true);
        EXPECT_EQ(dweller.ForcedTarget().entity.Get(), nullptr) << "no order on an unattackable target";
        EXPECT_EQ(dweller.calls,
                  attackText != nullptr ? DwellerCalls{"say:Text/NotHim"} : DwellerCalls{});
        // Holds in both rounds: the refused order marks the component even when there is no attack
        // text to say.
        EXPECT_TRUE(ProtectionOf(visitor).IsEverUsed());

        // Selecting also drops the recorded attack text, so the empty list below speaks for the
        // sight alone. With a dweller in focus and a first-time text set, the mark is the only
        // thing that keeps it quiet.
        Select(dweller);
        visitor.OnSeenByDweller();
        EXPECT_TRUE(dweller.calls.empty());
        // The next round makes its own dweller and should start with nobody selected, as this one
        // did.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
    }
}
} // namespace nonattackabletest
