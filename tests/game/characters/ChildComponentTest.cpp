// The child's protector over the mornings: the first protector, the loss
// check over the diary, mourning and the choice of a new protector, and the
// points adults earn with the child.
#include "ChildFixture.h"
#include "game/characters/DravonChildInteractionPointsQuery.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonRelationQueries.h"

#include <functional>

namespace
{
using namespace childtest;

class ChildProtection : public ChildShelter
{
protected:
    // The child's relation as one line: "<protector or -> days mourning".
    std::string State(const DravonChildComponent& child) const
    {
        std::string protector = "-";
        for (DravonItemEntity* adult : {m_marta, m_olek})
        {
            if (adult != nullptr && child.m_currentProtector == adult->GetGUID())
                protector = adult->GetName().c_str();
        }
        return protector + " " + std::to_string(child.m_daysSinceParentDeath) +
               (child.m_inMourning ? " mourning" : "");
    }

    DravonItemEntity* m_marta = nullptr;
    DravonItemEntity* m_olek = nullptr;
};
} // namespace

// One run through the three states, morning by morning: the configured first
// protector, his death, mourning counted up to "DaysToNewProtector" (2),
// its end logged once, the choice retried until a candidate qualifies.
TEST_F(ChildProtection, TheChildMovesThroughItsThreeStatesMorningByMorning)
{
    // The first dweller's template differs only in case: the name compares
    // exactly.
    AddCharacter("Imposter", "dwellers/adult");
    m_marta = &AddAdult("Marta");
    m_olek = &AddAdult("Olek", 1.0f);
    DravonChildComponent& child = AddChild("Dwellers/Adult", 5.0f);
    EXPECT_EQ(Blackboard(), -1) << "written when attached";

    struct Step
    {
        std::function<void()> before;
        const char* state;
        i32 endsOfMourning;
    };
    u32 day = 5;
    const std::vector<Step> steps = {
        {[] {}, "Marta -1", 0},
        {[] {}, "Marta -1", 0},
        {[&] { LogDeath(*m_marta, day, 21); }, "- 0 mourning", 0},
        {[this] { Interact(*m_olek, "Cheer"); }, "- 1 mourning", 0},
        // The end of mourning comes with no candidate at 5 points: the
        // choice fails and is retried.
        {[] {}, "- 2", 1},
        {[this] { Interact(*m_olek, "Play"); }, "Olek -1", 1},
        {[] {}, "Olek -1", 1},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE("morning " + std::to_string(i + 1));
        steps[i].before();
        SetDay(++day);
        DayBegin();
        EXPECT_EQ(State(child), steps[i].state);
        EXPECT_EQ(Blackboard(), child.m_daysSinceParentDeath);
        EXPECT_EQ(Entries("DravonDiaryEntryEndOfMourning"), steps[i].endsOfMourning);
    }
    EXPECT_EQ(ChildOf(*m_marta), m_kid->GetGUID());
    EXPECT_EQ(ChildOf(*m_olek), m_kid->GetGUID());
    ASSERT_EQ(child.m_protectorsHistory.Size(), 2);
    EXPECT_EQ(child.m_protectorsHistory[0], m_marta->GetGUID());
    EXPECT_EQ(child.m_protectorsHistory[1], m_olek->GetGUID());
    EXPECT_EQ(Unlocks("BOND_FOR_LIFE"), 1) << "only the chosen protector earns it";
    EXPECT_EQ(m_log.Count("CHILD: GAINED PROTECTOR"), 2);
    EXPECT_EQ(m_log.Count("CHILD: LOST PROTECTOR"), 1);
    // The diary knows both relations.
    const DravonPersonalInfo* kid = GetDravonDiary().FindCharacterRecordByGUID(m_kid->GetGUID());
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->m_protectorsGUIDs.Size(), 2);
    EXPECT_EQ(GetDravonDiary().FindCharacterRecordByGUID(m_olek->GetGUID())->m_childGUID, m_kid->GetGUID());
    // The end of mourning is about the lost protector, with the child's name.
    DynarraySafe<const DravonDiaryEntry*> ends;
    GetDravonDiary().GetEntriesOfClass(ends, "DravonDiaryEntryEndOfMourning");
    ASSERT_EQ(ends.Size(), 1);
    EXPECT_EQ(ends[0]->m_dwellerGuid, m_marta->GetGUID());
}

// Each kind of entry that tells of a protector's loss, and those that do not.
TEST_F(ChildProtection, TheLossCheckKnowsDeathsDeparturesAndFlightsOfTheProtectorOnly)
{
    struct LossCase
    {
        const char* name;
        std::function<DravonDiaryEntry*()> make;
        bool aboutOther;
        bool lost;
    };
    auto trauma = [](const char* name)
    {
        auto* entry = new DravonDiaryEntryTraumaEffect();
        entry->m_description = NameString(name);
        return entry;
    };
    auto angry = [](bool runAway)
    {
        auto* entry = new DravonDiaryEntryDwellerAngry();
        entry->m_runAway = runAway;
        return entry;
    };
    auto stamp = [](u32 type)
    {
        auto* entry = new DravonDiaryEntryStamp();
        entry->m_type = type;
        return entry;
    };
    const std::vector<LossCase> cases = {
        {"died", [] { return new DravonDiaryEntryDwellerDied(); }, false, true},
        {"died in the story", [&] { return stamp(46); }, false, true},
        {"suicide", [&] { return trauma("Suicide"); }, false, true},
        {"left", [] { return new DravonDiaryEntryTraumaDwellerLeftShelter(); }, false, true},
        {"left and robbed", [&] { return trauma("LeftAndRobbedShelter"); }, false, true},
        {"child left", [&] { return trauma("ChildLeft"); }, false, true},
        {"protector left", [&] { return trauma("ProtectorLeft"); }, false, true},
        {"ran away", [&] { return angry(true); }, false, true},
        {"only angry", [&] { return angry(false); }, false, false},
        {"another trauma", [&] { return trauma("Frozen"); }, false, false},
        {"the protector died in another stamp", [&] { return stamp(44); }, false, false},
        {"someone else died", [] { return new DravonDiaryEntryDwellerDied(); }, true, false},
    };
    for (const LossCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        m_marta = &AddAdult("Marta");
        m_olek = &AddAdult("Olek");
        DravonChildComponent& child = AddChild("Dwellers/Adult");
        DayBegin();
        ASSERT_EQ(child.m_currentProtector, m_marta->GetGUID());
        Log(c.make(), c.aboutOther ? *m_olek : *m_marta, 5, 22);
        SetDay(6);
        DayBegin();
        EXPECT_EQ(child.m_currentProtector.IsNull(), c.lost);
        EXPECT_EQ(child.m_inMourning, c.lost);
        EXPECT_EQ(child.m_daysSinceParentDeath, c.lost ? 0 : -1);
    }
}

// The look-back starts two days ago at the end of the day (20:00 here): an
// earlier death is not seen, one after it is.
TEST_F(ChildProtection, ADeathBeforeTheLookBackHourOfTwoDaysAgoIsNotSeen)
{
    m_marta = &AddAdult("Marta");
    DravonChildComponent& child = AddChild("Dwellers/Adult");
    DayBegin();
    LogDeath(*m_marta, 3, 19);
    SetDay(5);
    DayBegin();
    EXPECT_FALSE(child.m_currentProtector.IsNull()) << "day 3 at 19:00 is before the look-back";
    LogDeath(*m_marta, 3, 21);
    DayBegin();
    EXPECT_TRUE(child.m_currentProtector.IsNull()) << "day 3 at 21:00 is after it";
}

// On the first day of a run the look-back would reach before day 0: it
// starts at day 0 instead, so a death on day 1 is seen.
TEST_F(ChildProtection, OnTheFirstDayTheLossCheckLooksOverTheWholeDiary)
{
    SetDay(1);
    m_marta = &AddAdult("Marta");
    DravonChildComponent& child = AddChild("Dwellers/Adult");
    DayBegin();
    ASSERT_FALSE(child.m_currentProtector.IsNull());
    LogDeath(*m_marta, 1, 9);
    DayBegin();
    EXPECT_TRUE(child.m_currentProtector.IsNull());
}

// Equal top points go to the adult who interacted first; more points win
// whatever the order. The choice passes over a candidate the diary knows
// is dead, so a child never takes a lost protector back.
TEST_F(ChildProtection, TheChoiceTakesTheEarliestOfTheHighestAtTheThresholdAndNeverTheDead)
{
    m_marta = &AddAdult("Marta");
    m_olek = &AddAdult("Olek");
    DravonItemEntity& zofia = AddAdult("Zofia");
    DravonChildComponent& child = AddChild("", 8.0f);
    // Mourning, past the days to a new protector.
    child.m_daysSinceParentDeath = 5;
    Interact(zofia, "Cheer");
    Interact(*m_marta, "Play");
    Interact(*m_olek, "Play");
    DayBegin();
    EXPECT_EQ(child.m_daysSinceParentDeath, 6) << "4 points are below 8: nobody is chosen";
    Interact(*m_marta, "Play");
    Interact(*m_olek, "Play");
    DayBegin();
    EXPECT_EQ(child.m_currentProtector, m_marta->GetGUID()) << "8 and 8: the earlier candidate";
    EXPECT_EQ(child.m_daysSinceParentDeath, -1);
    EXPECT_EQ(Blackboard(), -1);

    // Marta dies; Olek later has more points, Zofia died long ago.
    child.m_currentProtector = SimpleGUID();
    child.m_daysSinceParentDeath = 5;
    for (int i = 0; i < 10; ++i)
        Interact(zofia, "Play");
    LogDeath(zofia, 1, 10);
    Interact(*m_olek, "Cheer");
    DayBegin();
    EXPECT_EQ(child.m_currentProtector, m_olek->GetGUID()) << "9.5 beats Marta's 8; dead Zofia is skipped";
}

// At threshold 0 the first interaction of the table makes the adult the
// protector at once; an adult without a protector component earns the
// table's points as they stand. An unknown interaction only enrols him.
TEST_F(ChildProtection, AtThresholdZeroTheFirstKnownInteractionMakesAProtectorAtOnce)
{
    DravonItemEntity& stranger = AddCharacter("Stranger", "Dwellers/Stranger");
    DravonChildComponent& child = AddChild();
    Interact(stranger, "Juggle");
    ASSERT_EQ(child.m_candidates.Size(), 1);
    EXPECT_EQ(child.m_candidates[0].m_points, 0.0f);
    EXPECT_TRUE(child.m_currentProtector.IsNull()) << "an unknown interaction gives no points";
    EXPECT_FALSE(m_log.Contains("CHILD: NEW POINTS"));

    Interact(stranger, "Cheer");
    EXPECT_EQ(child.m_candidates[0].m_points, 1.5f) << "no multiplier answered: 1.0";
    EXPECT_EQ(child.m_currentProtector, stranger.GetGUID());
    EXPECT_EQ(Unlocks("BOND_FOR_LIFE"), 1);
    EXPECT_EQ(m_log.Count("CHILD: NEW POINTS: 1.500000"), 1);
    EXPECT_EQ(m_log.Count("CHILD: GAINED PROTECTOR"), 1);
    EXPECT_EQ(Blackboard(), -1);
    const auto lines = m_log.Snapshot();
    for (const LogCapture::Line& line : lines)
    {
        if (line.text.find("CHILD:") != std::string::npos)
            EXPECT_EQ(line.severity, 0) << line.text;
    }
}

// Above the threshold the protector's multiplier counts; during mourning the
// points grow but only the morning's choice applies.
TEST_F(ChildProtection, AboveTheThresholdPointsCarryTheMultiplierAndMourningWaitsForTheMorning)
{
    m_marta = &AddAdult("Marta", 2.0f);
    m_olek = &AddAdult("Olek", 0.5f);
    DravonChildComponent& child = AddChild("", 10.0f);
    Interact(*m_marta, "Play");
    EXPECT_EQ(child.m_candidates[0].m_points, 8.0f);
    EXPECT_TRUE(child.m_currentProtector.IsNull());
    Interact(*m_marta, "Cheer");
    EXPECT_EQ(child.m_currentProtector, m_marta->GetGUID()) << "11 points reach 10";
    EXPECT_EQ(ChildOf(*m_marta), m_kid->GetGUID());

    child.m_currentProtector = SimpleGUID();
    child.m_daysSinceParentDeath = 0;
    for (int i = 0; i < 6; ++i)
        Interact(*m_olek, "Play");
    EXPECT_EQ(child.FindCandidate(m_olek->GetGUID())->m_points, 12.0f);
    EXPECT_TRUE(child.m_currentProtector.IsNull()) << "mourning: no protector between mornings";

    DravonChildInteractionPointsQuery query;
    query.Candidate = m_olek;
    m_kid->SendGameEvent(DRAVON_EVENT_GETCHILDINTERACTIONPOINTS, &query, true);
    EXPECT_EQ(query.Points, 12.0f);
    DravonItemEntity& stranger = AddCharacter("Stranger", "Dwellers/Stranger");
    query.Candidate = &stranger;
    query.Points = -3.0f;
    m_kid->SendGameEvent(DRAVON_EVENT_GETCHILDINTERACTIONPOINTS, &query, true);
    EXPECT_EQ(query.Points, -3.0f) << "no entry: the sender's value stands";
}

// The protector query: the protector and his record; while mourning the
// last protector's record with no entity and the null GUID; nothing to say
// without a history or a record.
TEST_F(ChildProtection, TheProtectorQueryAnswersFromTheDiaryRecordOfTheCurrentOrLastProtector)
{
    m_marta = &AddCharacter("Marta", "Dwellers/Adult", true, false);
    DravonChildComponent& child = AddChild();
    auto ask = [this]
    {
        DravonChildProtectorQuery query;
        query.localizedProtectorName = NameString("preset");
        query.isFemale = false;
        m_kid->SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &query, true);
        return query;
    };
    DravonChildProtectorQuery none = ask();
    EXPECT_EQ(none.protector, nullptr);
    EXPECT_TRUE(none.localizedProtectorName.Equals("preset")) << "no history: left alone";

    Interact(*m_marta, "Play");
    DravonChildProtectorQuery current = ask();
    EXPECT_EQ(current.protector, m_marta);
    EXPECT_EQ(current.protectorGuid, m_marta->GetGUID());
    EXPECT_TRUE(current.isFemale);
    EXPECT_TRUE(current.localizedProtectorName.Equals("Marta_Protector"));
    ASSERT_FALSE(current.protectorName.IsEmpty());
    EXPECT_EQ(current.protectorName[current.protectorName.Size() - 1], 0) << "the shown name ends in a zero";

    LogDeath(*m_marta, 5, 21);
    SetDay(6);
    DayBegin();
    DravonChildProtectorQuery mourning = ask();
    EXPECT_EQ(mourning.protector, nullptr);
    EXPECT_TRUE(mourning.protectorGuid.IsNull());
    EXPECT_TRUE(mourning.localizedProtectorName.Equals("Marta_Protector"));

    // A protector the diary has no record of.
    child.m_currentProtector.Generate();
    DravonChildProtectorQuery unknown = ask();
    EXPECT_TRUE(unknown.protectorGuid.IsNull());
    EXPECT_TRUE(unknown.localizedProtectorName.Equals("preset"));

    DravonWasEverProtectorQuery was;
    was.characterGUID = m_marta->GetGUID();
    m_kid->SendGameEvent(DRAVON_EVENT_WASEVERPROTECTOR, &was, true);
    EXPECT_TRUE(was.wasProtector);
    was.characterGUID = m_kid->GetGUID();
    m_kid->SendGameEvent(DRAVON_EVENT_WASEVERPROTECTOR, &was, true);
    EXPECT_FALSE(was.wasProtector);
}

// A "DaysSinceParentDeath" of another type is never overwritten: every
// write attempt logs the clash (attaching, the AI's start, joining the
// shelter, the day begin) and the game goes on.
TEST_F(ChildProtection, ABlackboardVariableOfAnotherTypeIsLeftAloneAndEveryWriteLogsTheClash)
{
    DravonItemEntity& kid = AddCharacter("Kid", "Dwellers/Kid");
    kid.GetAIBlackboard().SetBool(DravonChildComponent::kBlackboardDaysSinceParentDeath, true);
    m_kid = &kid;
    const std::string clash = "AI blackboard type inconsistency for variable DaysSinceParentDeath";
    auto* child = static_cast<DravonChildComponent*>(m_childConfig.CreateComponent(0));
    kid.AddComponent(child);
    EXPECT_EQ(m_log.Count(clash), 1);
    kid.SendGameEvent(DRAVON_EVENT_ONSTARTAI, nullptr, true);
    kid.SendGameEvent(DRAVON_EVENT_JOINSHELTER, nullptr, true);
    DayBegin();
    EXPECT_EQ(m_log.Count(clash), 4);
    EXPECT_TRUE(kid.GetAIBlackboard().GetBool(DravonChildComponent::kBlackboardDaysSinceParentDeath));

    // A host that is no game entity has no blackboard: nothing is written.
    DravonComponentHost bare;
    bare.AddComponent(m_childConfig.CreateComponent(0));
    bare.SendGameEvent(DRAVON_EVENT_DAYBEGIN, nullptr, false);
    EXPECT_EQ(m_log.Count(clash), 4);
}
