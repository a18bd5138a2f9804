// The visits that take a dweller away over the sample dweller and the real
// entity manager: the dweller's state kept by the real entity-state capture,
// the days counted each morning, the dweller rebuilt from the kept state;
// the day's end, the won war, a saved game in between; the wounds and the
// sniper's shot with seeded draws of the shared generator; the kinds' keys
// through the visits configuration's two forms.
#include "core/math/Matrix.h"
#include "core/random/RandomLCG.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "game/story/visits/DravonDemandCharacterVisitEntries.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/TemplateManager.h"
#include "support/SampleSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace demandcharactervisittest
{
// Each case drives a visit through the same path: a named dweller answers, OnAccept captures her
// state and takes her off the dweller list, Leave ends the day, and OnDayBegin counts mornings
// until she is rebuilt under her old GUID. A listener added to the sample template records the
// events sent to the dwellers in one shared record, which the cases read and reset between steps.
// The fixture clears the diary, global state, focus and random seed around each case, because
// those are shared by the whole process. The last case leaves the scene aside and passes a filled
// configuration through both of its stored forms.
constexpr const char* kDwellerTemplate = "Characters/DwellerEntity";
constexpr const char* kRewardItem = "Ammo";

// What the dwellers of the sample template heard of a visit's return.
struct HeardEvents
{
    // Ids are kept in order of arrival and with repeats, so that Count can tell one event from
    // two. Only the last death cause is kept.
    std::vector<i32> events;
    std::vector<i32> comfortStates;
    NameString deathCause;
    i32 Count(i32 eventId) const
    {
        i32 n = 0;
        for (i32 id : events)
            n += id == eventId ? 1 : 0;
        return n;
    }
};
// Shared by the listeners of all sample entities, so a count covers every dweller in the scene,
// not one. Cases reset it before the step they want to measure.
inline HeardEvents g_heard;

// Listens on every sample dweller for the events a return sends.
class ReturnListener : public DravonComponent
{
public:
    // Subscribes to exactly the events the cases count. An event missing from this list would read
    // as a count of 0 and let a check for absence pass for the wrong reason.
    explicit ReturnListener(DravonComponentConfig* config) : DravonComponent(nullptr, config)
    {
        for (i32 id :
             {DRAVON_EVENT_LEAVESHELTER, DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, DRAVON_EVENT_SETCOMFORTSTATE,
              DRAVON_EVENT_TICKPARAMETERS, DRAVON_EVENT_TICK_ACTIVATED_ITEMS, DRAVON_EVENT_DIE})
            SubscribeTo(id);
    }
    // The payload's type follows from the event id: an i32 for the comfort state, a death request
    // for a death. The event is recorded even when its payload is null, and then just the value is
    // left out.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        g_heard.events.push_back(eventId);
        if (eventId == DRAVON_EVENT_SETCOMFORTSTATE && payload != nullptr)
            g_heard.comfortStates.push_back(*static_cast<const i32*>(payload));
        if (eventId == DRAVON_EVENT_DIE && payload != nullptr)
            g_heard.deathCause = static_cast<const DravonDeathRequest*>(payload)->cause;
    }
};
class ReturnListenerConfig : public DravonComponentConfig
{
public:
    DravonComponent* CreateComponent(i32) override { return new ReturnListener(this); }
};

// A kind whose answering dweller a test names, as the panel's opening does;
// with `m_seedAtReturn` the shared generator is seeded right before the
// return effects draw.
template <class Kind> class AnsweredVisit : public Kind
{
public:
    // Gives the tests a way to set the request without opening the panel. The "this->" is
    // required, since the base class depends on the template parameter and the name would not be
    // found without it.
    void Answer(DravonGameEntity* visitor, DravonGameEntity* dweller)
    {
        this->RememberRequest(visitor, dweller);
    }
    // Seeding here rather than at the start of a case means that draws made earlier, while
    // accepting or rebuilding the dweller, cannot shift the draw the kind makes next.
    void ApplyReturnEffects() override
    {
        if (m_seedAtReturn)
            SeedRandomLCG(*m_seedAtReturn);
        Kind::ApplyReturnEffects();
    }
    // Optional rather than a plain number because 0 is a seed the sniper cases use. When it is
    // empty the generator simply runs on.
    std::optional<u32> m_seedAtReturn;
};

class DemandCharacterVisit : public SampleSceneFixture
{
protected:
    // The base set-up comes first, as the scene, the entity manager and the log used below belong
    // to it. The shared state is then emptied, so a case sees no diary entries, stock or focus
    // left by an earlier test.
    void SetUp() override
    {
        SampleSceneFixture::SetUp();
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        // Remembered so that TearDown can put the generator back; the cases that seed it would
        // otherwise change the draws of later tests.
        m_seed = ReadRandomLCGSeed();
        g_heard = HeardEvents();
        DravonGameEntityTemplate* dweller =
            DravonGameEntityTemplate::Of(TemplateManager::Get().GetTemplate(kDwellerTemplate, true));
        ASSERT_NE(dweller, nullptr) << m_log.All();
        // The listener goes into the template, not into an entity, so this has to happen before
        // the first NewDweller or NewVisitor call: entities made from the template afterwards
        // carry it.
        dweller->GetComponents().Add(new ReturnListenerConfig());
    }
    // The focus and the global records are cleared while the scene still exists, and the base
    // fixture, which set the scene up first, is torn down last.
    void TearDown() override
    {
        SeedRandomLCG(m_seed);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        SampleSceneFixture::TearDown();
    }

    // Every dweller leaves the scene, so that a case starts afresh.
    void EmptyScene()
    {
        // Works on a copy of the list, because RemoveEntityNow shrinks the scene's own list while
        // the loop is running. The table-driven cases call this per row, so that dwellers of one
        // row do not count as adults in the next.
        DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
        m_scene->CopyDwellers(dwellers);
        for (const SafePointer<DravonGameEntity>& dweller : dwellers)
            m_scene->RemoveEntityNow(dweller.Get());
        ASSERT_EQ(m_scene->GetDwellerCount(), 0);
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        g_heard = HeardEvents();
    }
    // Joining the scene is what makes the entity one of the shelter's dwellers, so it counts for
    // CanHelp and has a dweller index.
    DravonGameEntity* NewDweller(float x)
    {
        DravonGameEntity* dweller =
            DravonGameEntity::From(Manager.CreateEntityInGame(kDwellerTemplate, nullptr, Matrix::ONE, 0));
        EXPECT_NE(dweller, nullptr) << m_log.All();
        if (dweller == nullptr)
            return nullptr;
        dweller->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        m_scene->AddEntity(dweller);
        return dweller;
    }
    // The visitor at the door: a character of the sample template that is
    // not one of the shelter's.
    DravonGameEntity* NewVisitor()
    {
        // Unlike NewDweller this does not add the entity to the scene. A visitor in the dweller
        // list could pass for the second adult and turn a refusal into an acceptance.
        DravonGameEntity* visitor =
            DravonGameEntity::From(Manager.CreateEntityInGame(kDwellerTemplate, nullptr, Matrix::ONE, 0));
        EXPECT_NE(visitor, nullptr) << m_log.All();
        return visitor;
    }
    // `dweller` answers `visit`'s visitor and accepts. The visitor.
    template <class Kind> DravonGameEntity* Accept(AnsweredVisit<Kind>& visit, DravonGameEntity* dweller)
    {
        DravonGameEntity* visitor = NewVisitor();
        // The request has to be remembered first, since OnAccept takes the answering dweller from
        // it. Whether the accept succeeded is for the caller to check through the visit's state.
        visit.Answer(visitor, dweller);
        visit.OnAccept();
        return visitor;
    }
    // Accepted, the day ends, then mornings until the visit is no longer
    // away (at most `mornings`).
    template <class Kind>
    void AwayAndBack(AnsweredVisit<Kind>& visit, DravonGameEntity* dweller, i32 mornings = 1)
    {
        // A failed ASSERT in a helper returns from the helper alone, so callers check the result
        // again. The loop stops on the first morning that brings the dweller back, and with the
        // default of one morning that needs m_backAfterDays to be 0 or 1.
        Accept(visit, dweller);
        ASSERT_EQ(visit.m_state, DravonVisitEntry::kCharacterAway) << m_log.All();
        visit.Leave();
        for (i32 i = 0; i < mornings && visit.m_state == DravonVisitEntry::kCharacterAway; ++i)
            visit.OnDayBegin();
    }
    static DravonGameEntity* Live(const SimpleGUID& guid)
    {
        // Looks the dweller up by GUID because the pointer from before the visit is of no use once
        // Leave has removed the entity. The one that returns is a new entity with the same GUID;
        // null means she is not in the world.
        return DravonGameEntity::From(GetEntityManager().FindEntityByGUID(guid));
    }
    // The query lives on the stack and is read straight after the call, so this relies on the
    // event being handled before SendGameEvent returns.
    static float HitPoints(DravonGameEntity& character)
    {
        DravonHPQuery query;
        character.SendGameEvent(DRAVON_EVENT_GETHP, &query, true);
        return query.Current;
    }
    // Entries of type 24 are cast without a check, so that number and the return entry's class
    // must stay paired. The pointers are borrowed from the diary and must be read before it is
    // cleared.
    static std::vector<const DravonDiaryEntryReturnFromVisit*> Returns()
    {
        DynarraySafe<const DravonDiaryEntry*> found;
        GetDravonDiary().GetEntriesOfType(found, 24);
        std::vector<const DravonDiaryEntryReturnFromVisit*> returns;
        for (const DravonDiaryEntry* entry : found)
            returns.push_back(static_cast<const DravonDiaryEntryReturnFromVisit*>(entry));
        return returns;
    }
    static i32 StockOf(const char* item)
    {
        DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        // Passing false asks for a lookup without adding, so that checking the stock does not
        // itself create an element. An item that is not there gives a negative index and counts as
        // 0.
        const i32 index = stock.FindOrAddElement(NameString(item), false);
        return index < 0 ? 0 : stock.GetElements()[index].GetCount();
    }
    static i32 ComfortOf(DravonGameEntity& character)
    {
        auto* controller = static_cast<DravonDwellerControllerComponent*>(
            character.FindComponentByClassName(NameString("DravonDwellerControllerComponent"), false));
        // The -1 marks a character without a controller, so a missing component fails the
        // comparison with a readable value instead of crashing.
        return controller != nullptr ? controller->GetComfortState() : -1;
    }
    // Minimum and maximum are the same, which leaves nothing to chance in the quantity: a reward
    // of 4 must show up as exactly 4 in stock and diary.
    static void AddReward(DravonDemandCharacterVisitEntry& visit, const char* item, u32 count)
    {
        const i32 index = visit.m_reward.Grow(1, true);
        ASSERT_GE(index, 0);
        visit.m_reward[index].m_name = NameString(item);
        visit.m_reward[index].m_minQuantity = count;
        visit.m_reward[index].m_maxQuantity = count;
    }

    DravonFocusData& Focus() { return GetDravonGameDelegate().GetFocusData(); }

    u32 m_seed = 0;
};

TEST_F(DemandCharacterVisit, TheThreeKindsAreMadeByNameWithTheirDefaults)
{
    for (const char* name :
         {"DravonDemandCharacterVisitEntry", "DravonWoundsVisitEntry", "DravonSniperVisitEntry"})
    {
        SCOPED_TRACE(name);
        // The factory returns the polymorphic base and the unique_ptr takes ownership. The
        // dynamic_cast accepts the two derived kinds too, so the shared defaults are checked on
        // all three.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(name));
        auto* visit = dynamic_cast<DravonDemandCharacterVisitEntry*>(made.get());
        ASSERT_NE(visit, nullptr);
        EXPECT_EQ(visit->GetPanelMode(), DravonVisitEntry::kPanelDemandCharacter);
        EXPECT_EQ(visit->m_backAfterDays, 0);
        EXPECT_EQ(visit->GetHeldCharacterCount(), 0);
    }
    DravonWoundsVisitEntry wounds;
    // The wound table further down computes with these defaults of 40, 80 and 30, so changing one
    // of them means working out its expected wounds anew.
    EXPECT_EQ(wounds.m_minWounds, 40);
    EXPECT_EQ(wounds.m_maxWounds, 80);
    EXPECT_EQ(wounds.m_subWounds, 30);
    EXPECT_FLOAT_EQ(DravonSniperVisitEntry().m_chanceOfKillBySniper, 0.1f);
}

TEST_F(DemandCharacterVisit, OnlyAShelterWithTwoLivingAdultsCanSpareOne)
{
    const struct
    {
        const char* what;
        i32 adults;
        bool kid;
        bool oneDead;
        bool canHelp;
    } cases[] = {
        {"one adult and a child", 1, true, false, false},
        {"two adults, one dead", 2, false, true, false},
        {"two adults", 2, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyScene();
        std::vector<DravonGameEntity*> dwellers;
        for (i32 i = 0; i < c.adults; ++i)
            dwellers.push_back(NewDweller(static_cast<float>(i)));
        // The tag is what sets a child apart from an adult here, as the entity comes from the same
        // template. With one adult beside it there are two dwellers, yet the visit is refused.
        if (c.kid)
            NewDweller(5.0f)->AddTag(NameString("Kid"));
        // The last dweller dies while the first one answers, so the refusal comes from there being
        // one living adult left, not from a dead dweller having been asked.
        if (c.oneDead)
            dwellers.back()->Die(NameString("Test"), 0, false, 0.0f);

        AnsweredVisit<DravonDemandCharacterVisitEntry> visit;
        EXPECT_EQ(visit.CanHelp(), c.canHelp);
        // Accepts even when CanHelp is false, to show that OnAccept applies the rule itself and
        // does not depend on the caller having asked first.
        Accept(visit, dwellers.front());
        if (c.canHelp)
        {
            EXPECT_EQ(visit.m_state, DravonVisitEntry::kCharacterAway);
            continue;
        }
        EXPECT_EQ(visit.m_state, DravonVisitEntry::kScheduled) << "nothing happens";
        EXPECT_EQ(visit.GetHeldCharacterCount(), 0);
        EXPECT_EQ(g_heard.Count(DRAVON_EVENT_LEAVESHELTER), 0);
        EXPECT_GE(m_scene->GetDwellerIndex(dwellers.front()), 0) << "nobody left";
    }
}

TEST_F(DemandCharacterVisit, AnAcceptWhoseAnsweringDwellerIsGoneTakesNobody)
{
    DravonGameEntity* anna = NewDweller(1.0f);
    // Three dwellers, so that two living adults remain once Anna is removed. With fewer, the
    // accept could be refused for lack of adults and the case would not reach the missing dweller.
    ASSERT_TRUE(anna && NewDweller(2.0f) && NewDweller(3.0f));
    AnsweredVisit<DravonDemandCharacterVisitEntry> visit;
    visit.Answer(NewVisitor(), anna);
    m_scene->RemoveEntityNow(anna);
    // Cleared after the removal, so that the message looked for below can come from OnAccept
    // alone.
    m_log.Clear();

    visit.OnAccept();

    EXPECT_EQ(visit.m_state, DravonVisitEntry::kScheduled) << "not left away for good with nobody kept";
    EXPECT_EQ(visit.GetHeldCharacterCount(), 0);
    EXPECT_NE(m_log.All().find("the answering dweller is gone"), std::string::npos) << m_log.All();
}

TEST_F(DemandCharacterVisit, TheDwellerIsAwayForHisDaysAndComesBackFromHisKeptState)
{
    DravonGameEntity* anna = NewDweller(1.0f);
    DravonGameEntity* bert = NewDweller(2.0f);
    ASSERT_TRUE(anna && bert);
    const SimpleGUID annaGUID = anna->GetGUID();
    const SimpleGUID bertGUID = bert->GetGUID();
    // Set before the accept, because that is when the state is captured. A value of 2.5 coming
    // back later shows the parameter was carried over by the kept state.
    DravonItemEntity::From(anna)->SetParameterValue(NameString("Hungry"), 2.5f);
    Focus().SetFocusedDweller(anna);

    AnsweredVisit<DravonDemandCharacterVisitEntry> visit;
    visit.m_name = NameString("FerrymanNeedsAHand");
    visit.m_backAfterDays = 2;
    AddReward(visit, kRewardItem, 3);
    DravonGameEntity* visitor = Accept(visit, anna);

    EXPECT_EQ(visit.m_state, DravonVisitEntry::kCharacterAway);
    ASSERT_NE(visitor, nullptr);
    const i32* result = GetNPCRequestResultVariable(visitor->GetAIBlackboard());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, DravonVisitEntry::kRequestAccepted);
    DynarraySafe<const DravonDiaryEntry*> visits;
    // Type 19 is the visitor entry, and the cast below relies on that. The accept writes one such
    // entry at once, long before the dweller is back.
    GetDravonDiary().GetEntriesOfType(visits, 19);
    ASSERT_EQ(visits.Size(), 1);
    EXPECT_EQ(static_cast<const DravonDiaryEntryVisitor*>(visits[0])->m_result,
              DravonVisitEntry::kOutcomeSucceeded);
    EXPECT_EQ(visits[0]->m_dwellerGuid, annaGUID) << "she is the entry's subject";
    EXPECT_EQ(g_heard.Count(DRAVON_EVENT_LEAVESHELTER), 1);
    EXPECT_EQ(m_scene->GetDwellerIndex(anna), -1) << "off the shelter's dwellers";
    EXPECT_EQ(visit.GetHeldCharacter(), anna);
    // The state is already captured here, while her entity is still walking off, so nothing has to
    // be read from her when the day ends.
    EXPECT_EQ(visit.m_dwellerState.m_guid, annaGUID);
    EXPECT_FALSE(visit.m_dwellerState.m_stateData.IsEmpty());
    EXPECT_EQ(visit.GetHeldCharacterCount(), 1);
    EXPECT_TRUE(visit.HoldsCharacter(annaGUID));
    EXPECT_FALSE(visit.HoldsCharacter(bertGUID));
    EXPECT_FALSE(visit.HoldsCharacter(kNullGUID));
    EXPECT_EQ(Focus().GetFocusedDweller(), bert) << "the focus moved on";

    // The day ends: she walks off the world with the visitor.
    visit.Leave();
    EXPECT_EQ(Live(annaGUID), nullptr);
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kCharacterAway);

    // The first of two mornings: the counter goes to 1, still short of m_backAfterDays, so she
    // stays away and no entity is made.
    visit.OnDayBegin();
    EXPECT_EQ(visit.m_dayCounter, 1);
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kCharacterAway);
    EXPECT_EQ(Live(annaGUID), nullptr);

    // Bert is gone meanwhile: she comes back the only dweller.
    m_scene->RemoveEntityNow(bert);
    // Reset so that the placement counted below belongs to the return and not to anything heard
    // since the start of the case.
    g_heard = HeardEvents();
    visit.OnDayBegin();

    EXPECT_EQ(visit.m_dayCounter, 2);
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kFinished);
    DravonGameEntity* back = Live(annaGUID);
    ASSERT_NE(back, nullptr) << m_log.All();
    EXPECT_GE(m_scene->GetDwellerIndex(back), 0) << "a dweller of the shelter again";
    EXPECT_FLOAT_EQ(DravonItemEntity::From(back)->GetParameterValue(NameString("Hungry")), 2.5f)
        << "rebuilt from the kept state";
    EXPECT_GE(g_heard.Count(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION), 1);
    EXPECT_EQ(Focus().GetFocusedDweller(), back) << "the only dweller takes the focus";
    EXPECT_EQ(visit.GetHeldCharacter(), nullptr);
    EXPECT_EQ(visit.GetHeldCharacterCount(), 0);
    // Once she is back the kept state is emptied, with a null GUID and an unknown layer, so the
    // visit no longer claims to hold her.
    EXPECT_TRUE(visit.m_dwellerState.m_guid.IsNull());
    EXPECT_EQ(visit.m_dwellerState.m_layer, DravonGameStateEntityState::kLayerUnknown);

    // The plain kind brings her back and nothing more.
    EXPECT_TRUE(Returns().empty());
    // A reward of 3 was configured above, so an empty stock shows that the plain kind does not
    // hand it out. The wounds kind does, as a later case checks.
    EXPECT_EQ(StockOf(kRewardItem), 0);
    EXPECT_EQ(g_heard.Count(DRAVON_EVENT_SETCOMFORTSTATE), 0);

    // A finished visit counts no more mornings.
    visit.OnDayBegin();
    EXPECT_EQ(visit.m_dayCounter, 2);
}

TEST_F(DemandCharacterVisit, ADwellerAwayInASavedGameComesBackFromTheLoadedVisit)
{
    DravonGameEntity* anna = NewDweller(1.0f);
    ASSERT_NE(NewDweller(2.0f), nullptr);
    const SimpleGUID annaGUID = anna->GetGUID();
    AnsweredVisit<DravonWoundsVisitEntry> visit;
    // Two days with one morning before saving: the loaded visit must have kept the counter at 1,
    // or its next morning would not be the one that brings her back.
    visit.m_backAfterDays = 2;
    Accept(visit, anna);
    visit.Leave();
    visit.OnDayBegin();

    // The saved-game form of the visit, read into a fresh one.
    SolidWriter measure(nullptr, 0, kModeSkipFlagged);
    visit.SolidSerializeProperties(measure);
    const u32 size = measure.GetSize();
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, kModeSkipFlagged);
    visit.SolidSerializeProperties(writer);
    ASSERT_FALSE(writer.HasOverflowed());
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonWoundsVisitEntry"));
    auto* loaded = dynamic_cast<DravonWoundsVisitEntry*>(made.get());
    ASSERT_NE(loaded, nullptr);
    SolidReader reader(bytes.data(), size, kModeSkipFlagged);
    ASSERT_TRUE(loaded->SolidDeserializeProperties(reader));
    // Nothing left over means that the reader took exactly what the writer put in, property for
    // property.
    EXPECT_EQ(reader.GetRemaining(), 0u);
    EXPECT_EQ(loaded->m_state, DravonVisitEntry::kCharacterAway);
    EXPECT_EQ(loaded->m_dayCounter, 1);
    EXPECT_TRUE(loaded->HoldsCharacter(annaGUID));

    // The loaded visit comes from the factory and cannot be seeded, so the draw is made harmless:
    // 0 - 30 is raised to a wound of 0. The default range would give at least 40 - 30 = 10, all
    // the hit points a sample dweller has.
    loaded->m_minWounds = 0;
    loaded->m_maxWounds = 0;
    loaded->OnDayBegin();
    EXPECT_EQ(loaded->m_state, DravonVisitEntry::kFinished);
    ASSERT_NE(Live(annaGUID), nullptr) << m_log.All();
    EXPECT_EQ(Returns().size(), 1u);
}

TEST_F(DemandCharacterVisit, ADwellerWhoCannotBeRebuiltKeepsTheVisitAwayUntilALaterMorning)
{
    DravonGameEntity* anna = NewDweller(1.0f);
    ASSERT_NE(NewDweller(2.0f), nullptr);
    const SimpleGUID annaGUID = anna->GetGUID();
    AnsweredVisit<DravonDemandCharacterVisitEntry> visit;
    visit.m_backAfterDays = 1;
    Accept(visit, anna);
    visit.Leave();
    // Taken after the accept, which is what fills the kept state, and put back later so that the
    // second try can succeed.
    const SimpleGUID templateGUID = visit.m_dwellerState.m_templateGUID;
    SimpleGUID unknown;
    unknown.FromString("0BADF00D-0000-4000-8000-000000000001");
    visit.m_dwellerState.m_templateGUID = unknown;

    // Her one day is up, but no template has this GUID, so the rebuild fails. The visit must stay
    // away and keep the state, or she would be lost for good.
    visit.OnDayBegin();
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kCharacterAway);
    EXPECT_TRUE(visit.HoldsCharacter(annaGUID)) << "the kept state stays for the next try";
    EXPECT_EQ(Live(annaGUID), nullptr);

    visit.m_dwellerState.m_templateGUID = templateGUID;
    // Another morning tries again although the day count was already reached the morning before,
    // so a failed return is put off and not cancelled.
    visit.OnDayBegin();
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kFinished);
    EXPECT_NE(Live(annaGUID), nullptr);
}

TEST_F(DemandCharacterVisit, TheWonWarBringsTheDwellerBackWithAnEmptyReturn)
{
    DravonGameEntity* anna = NewDweller(1.0f);
    ASSERT_NE(NewDweller(2.0f), nullptr);
    const SimpleGUID annaGUID = anna->GetGUID();
    AnsweredVisit<DravonWoundsVisitEntry> visit;
    visit.m_name = NameString("RiverCrossing");
    // Five days, and no morning passes in this case: ReturnHeldCharacter brings her back without
    // regard to the day count.
    visit.m_backAfterDays = 5;
    AddReward(visit, kRewardItem, 2);
    Accept(visit, anna);
    g_heard = HeardEvents();

    // Still walking off when the war ends: she is rebuilt at once.
    visit.ReturnHeldCharacter();

    DravonGameEntity* back = Live(annaGUID);
    ASSERT_NE(back, nullptr) << m_log.All();
    // The visit still points at the rebuilt dweller here, whereas a return through OnDayBegin
    // clears the held character.
    EXPECT_EQ(visit.GetHeldCharacter(), back);
    EXPECT_GE(g_heard.Count(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION), 1);
    EXPECT_EQ(g_heard.Count(DRAVON_EVENT_DIE), 0) << "no wounds at the war's end";
    const auto returns = Returns();
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(returns[0]->m_visitName, NameString("RiverCrossing"));
    // An entry is written but without items, and the stock stays empty although a reward of 2 is
    // configured. The return effects, wounds and rewards alike, are left out on this path.
    EXPECT_TRUE(returns[0]->m_items.IsEmpty());
    EXPECT_EQ(StockOf(kRewardItem), 0);

    // A visit that holds nobody brings nobody and complains of nothing.
    AnsweredVisit<DravonDemandCharacterVisitEntry> idle;
    m_log.Clear();
    idle.ReturnHeldCharacter();
    EXPECT_EQ(Returns().size(), 1u);
    EXPECT_EQ(m_log.All().find("Unable to find template"), std::string::npos) << m_log.All();
}

TEST_F(DemandCharacterVisit, TheWoundIsDrawnScaledByTheGuardMultiplierAndNeverBelowZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // With the default range the wound at multiplier 1 is 40 + 40 * r / 65536 - 30: 10 for r = 0
    // and 30 for r = 32768. The largest r, 65535, stays just under 50, so the upper limit of 80 is
    // not quite reached. A higher multiplier lowers the wound, and the result stops at 0.
    const struct
    {
        u32 r;
        float multiplier;
        float wound;
        bool warned;
    } cases[] = {
        {0, 1.0f, 10.0f, false},
        {32768, 1.0f, 30.0f, false},
        {65535, 1.0f, 40.0f + 40.0f * 65535.0f / 65536.0f - 30.0f, false},
        {32768, 2.0f, 0.0f, false},
        {0, 4.0f, 0.0f, false},
        // A multiplier that is no positive finite number counts as 1.
        {32768, 0.0f, 30.0f, true},
        {32768, -2.0f, 30.0f, true},
        {32768, nan, 30.0f, true},
        {32768, inf, 30.0f, true},
    };
    DravonWoundsVisitEntry visit;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "r " << c.r << ", multiplier " << c.multiplier);
        m_log.Clear();
        // The draw and the multiplier are passed in, so neither the scene's guards nor the
        // generator has a part in the result.
        EXPECT_FLOAT_EQ(visit.ComputeWound(c.r, c.multiplier), c.wound);
        // Compared with c.warned in both directions: a bad multiplier must be logged, and a good
        // one must not be.
        EXPECT_EQ(m_log.All().find("guard multiplier") != std::string::npos, c.warned) << m_log.All();
    }
}

TEST_F(DemandCharacterVisit, AWoundedDwellerIsHurtOrKilledAndOnlyTheLivingAreRewarded)
{
    // The sample dweller has 10 hit points; the first draw of a seed s is
    // s >> 16, here 32768, half way. What the return's own ticks do to the
    // hit points is measured by the first case, which wounds nobody.
    const struct
    {
        const char* what;
        i32 minWounds;
        i32 maxWounds;
        bool dies;
        float wound;
    } cases[] = {
        {"no wound", 30, 30, false, 0.0f},
        {"a wound of 5", 30, 40, false, 5.0f},
        {"a wound of exactly the hit points", 40, 40, true, 10.0f},
        {"a wound past the hit points", 100000, 100000, true, 0.0f},
    };
    // A negative value means not measured yet. The row without a wound must stay first, as it
    // supplies the baseline the later survivor is compared with.
    float unwounded = -1.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyScene();
        DravonGameEntity* anna = NewDweller(1.0f);
        ASSERT_NE(NewDweller(2.0f), nullptr);
        const SimpleGUID annaGUID = anna->GetGUID();
        ASSERT_FLOAT_EQ(HitPoints(*anna), 10.0f);

        AnsweredVisit<DravonWoundsVisitEntry> visit;
        visit.m_name = NameString("MinefieldGuide");
        visit.m_backAfterDays = 1;
        visit.m_minWounds = c.minWounds;
        visit.m_maxWounds = c.maxWounds;
        AddReward(visit, kRewardItem, 4);
        visit.m_seedAtReturn = 0x80000000u;
        AwayAndBack(visit, anna);

        ASSERT_EQ(visit.m_state, DravonVisitEntry::kFinished) << m_log.All();
        DravonGameEntity* back = Live(annaGUID);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->IsDead(), c.dies);
        EXPECT_EQ(ComfortOf(*back), DravonDemandCharacterVisitEntry::kComfortBackFromVisit)
            << "dead or not, the comfort is set back";
        // The whole list is compared, so the comfort state may be sent once and to one dweller: an
        // event to the dweller who stayed at home would add a second value.
        EXPECT_EQ(g_heard.comfortStates,
                  std::vector<i32>{DravonDemandCharacterVisitEntry::kComfortBackFromVisit});
        EXPECT_EQ(g_heard.Count(DRAVON_EVENT_TICK_ACTIVATED_ITEMS), 1);
        // A dweller killed on the return leaves no return entry and brings no reward, so the
        // remaining checks are for survivors.
        if (c.dies)
        {
            EXPECT_EQ(g_heard.deathCause, NameString("KilledDuringVisit"));
            EXPECT_TRUE(Returns().empty());
            EXPECT_EQ(StockOf(kRewardItem), 0);
            continue;
        }
        if (unwounded < 0.0f)
            unwounded = HitPoints(*back);
        // Compared with the measured baseline and not with 10, because the ticks sent on her
        // return may change the hit points as well.
        EXPECT_NEAR(HitPoints(*back), unwounded - c.wound, 0.01f);
        EXPECT_EQ(StockOf(kRewardItem), 4);
        const auto returns = Returns();
        ASSERT_EQ(returns.size(), 1u);
        EXPECT_EQ(returns[0]->m_visitName, NameString("MinefieldGuide"));
        EXPECT_EQ(returns[0]->m_dwellerGuid, annaGUID);
        ASSERT_EQ(returns[0]->m_items.Size(), 1);
        EXPECT_EQ(returns[0]->m_items[0].m_name, NameString(kRewardItem));
        EXPECT_EQ(returns[0]->m_items[0].m_count, 4u);
    }
}

TEST_F(DemandCharacterVisit, TheSniperKillsWhenTheDrawIsAtOrBelowTheChance)
{
    // The draw is the seed's upper 16 bits divided by 65536, and it kills when it is not above the
    // chance. 0x80010000 gives 32769 / 65536, just over 0.5, so she lives; 0xFFFF0000 gives 65535
    // / 65536, below 1, so a chance of 1 kills even at the highest draw.
    const struct
    {
        float chance;
        u32 seed;
        bool dies;
    } cases[] = {
        {0.0f, 0x00000000u, true},  // a draw of exactly 0 still kills
        {0.0f, 0x00010000u, false}, // 1 / 65536 is above 0
        {0.5f, 0x80000000u, true},  // 0.5 is at the chance
        {0.5f, 0x80010000u, false}, {1.0f, 0xFFFF0000u, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << ", seed " << c.seed);
        EmptyScene();
        DravonGameEntity* anna = NewDweller(1.0f);
        ASSERT_NE(NewDweller(2.0f), nullptr);
        const SimpleGUID annaGUID = anna->GetGUID();

        AnsweredVisit<DravonSniperVisitEntry> visit;
        visit.m_chanceOfKillBySniper = c.chance;
        visit.m_seedAtReturn = c.seed;
        // m_backAfterDays is left at its default of 0, so the first morning already brings her
        // back.
        AwayAndBack(visit, anna);

        DravonGameEntity* back = Live(annaGUID);
        ASSERT_NE(back, nullptr) << m_log.All();
        EXPECT_EQ(back->IsDead(), c.dies);
        // A shot dweller is back in the world, but dead and without a return entry. The comfort
        // state and the ticks below are sent in both outcomes.
        EXPECT_EQ(Returns().size(), c.dies ? 0u : 1u);
        EXPECT_EQ(g_heard.comfortStates,
                  std::vector<i32>{DravonDemandCharacterVisitEntry::kComfortBackFromVisit});
        EXPECT_GE(g_heard.Count(DRAVON_EVENT_TICKPARAMETERS), 1);
        EXPECT_EQ(g_heard.Count(DRAVON_EVENT_TICK_ACTIVATED_ITEMS), 1);
    }
}
} // namespace demandcharactervisittest

namespace demandcharactervisittest
{
// The three kinds in the visits configuration, with their own keys set and
// a kept dweller state, through the solid form the game reads and the XML
// form of the sources.
void FillDemandCharacterVisits(DravonVisitsSystemConfig& config)
{
    // The values differ from the defaults seen above, for example 5, 15 and 2 against 40, 80 and
    // 30, so a key that is dropped on the way shows up as a default after reading.
    auto* plain = new DravonDemandCharacterVisitEntry();
    plain->m_name = NameString("FerrymanNeedsAHand");
    plain->m_backAfterDays = 3;
    plain->m_dayCounter = 1;
    plain->m_state = DravonVisitEntry::kCharacterAway;
    // The GUID and the one byte of state data stand for a dweller who is away. The visit must
    // count her as held after reading, although no entity with that GUID exists.
    plain->m_dwellerState.m_guid.FromString("11111111-2222-4333-8444-555555555555");
    plain->m_dwellerState.m_stateData.Add('x');
    plain->m_dwellerState.m_layer = 7;
    const i32 pool = plain->m_reward.Grow(1, true);
    plain->m_reward[pool].m_name = NameString(kRewardItem);
    plain->m_reward[pool].m_maxQuantity = 2;
    auto* wounds = new DravonWoundsVisitEntry();
    wounds->m_name = NameString("MinefieldGuide");
    wounds->m_minWounds = 5;
    wounds->m_maxWounds = 15;
    wounds->m_subWounds = 2;
    auto* sniper = new DravonSniperVisitEntry();
    sniper->m_name = NameString("RooftopCourier");
    sniper->m_chanceOfKillBySniper = 0.25f;
    config.m_visits.Add(plain);
    config.m_visits.Add(wounds);
    config.m_visits.Add(sniper);
}

std::vector<std::string> VisitClassNames(const DravonVisitsSystemConfig& config)
{
    std::vector<std::string> names;
    // A null element becomes text, so a kind that could not be created shows as a difference in
    // the list of names instead of a crash.
    for (const DravonVisitEntry* visit : config.m_visits)
        names.push_back(visit != nullptr ? visit->GetRTTIClass()->GetClassName() : "(null)");
    return names;
}

void ExpectSameDemandCharacterVisits(const DravonVisitsSystemConfig& read)
{
    // Checked first and with ASSERT, because the casts below trust the order of the three kinds.
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    ASSERT_EQ(VisitClassNames(read),
              (std::vector<std::string>{"DravonDemandCharacterVisitEntry", "DravonWoundsVisitEntry",
                                        "DravonSniperVisitEntry"}));
    const auto* plain = static_cast<const DravonDemandCharacterVisitEntry*>(read.m_visits[0]);
    EXPECT_EQ(plain->m_name, NameString("FerrymanNeedsAHand"));
    EXPECT_EQ(plain->m_backAfterDays, 3);
    EXPECT_EQ(plain->m_dayCounter, 1);
    EXPECT_EQ(plain->m_state, DravonVisitEntry::kCharacterAway);
    EXPECT_EQ(plain->GetHeldCharacterCount(), 1);
    EXPECT_EQ(plain->m_dwellerState.m_layer, 7);
    ASSERT_EQ(plain->m_reward.Size(), 1);
    EXPECT_EQ(plain->m_reward[0].m_maxQuantity, 2u);
    const auto* wounds = static_cast<const DravonWoundsVisitEntry*>(read.m_visits[1]);
    EXPECT_EQ(wounds->m_minWounds, 5);
    EXPECT_EQ(wounds->m_maxWounds, 15);
    EXPECT_EQ(wounds->m_subWounds, 2);
    EXPECT_FLOAT_EQ(static_cast<const DravonSniperVisitEntry*>(read.m_visits[2])->m_chanceOfKillBySniper,
                    0.25f);
}

TEST(DemandCharacterVisitForms, TheKindsKeepTheirKeysInTheConfigurationsSolidAndXMLForms)
{
    DravonVisitsSystemConfig written;
    FillDemandCharacterVisits(written);
    const RTTIClass* record = DravonVisitsSystemConfig::GetStaticRTTIClass();
    {
        SCOPED_TRACE("solid");
        // Measured and written through the configuration's class record, so the visits are stored
        // as elements of their list together with their class names. The mode is 0 here in all
        // three steps, unlike the saved-game form used for a single visit.
        const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&written), 0);
        std::vector<u8> bytes(size);
        SolidWriter writer(bytes.data(), size, 0);
        record->SolidSerializeProperties(writer, RTTIObjectAddress(&written));
        ASSERT_FALSE(writer.HasOverflowed());
        DravonVisitsSystemConfig read;
        SolidReader reader(bytes.data(), size, 0);
        ASSERT_TRUE(record->SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
        EXPECT_EQ(reader.GetRemaining(), 0u);
        ExpectSameDemandCharacterVisits(read);
    }
    {
        SCOPED_TRACE("XML");
        Dynarray<char> text;
        ASSERT_TRUE(XMLSerializeToText(written, text));
        const std::string xml = text.Data;
        // Looks for the quoted key names in the text itself. Reading back alone would not notice a
        // renamed key, since writer and reader would change together.
        for (const char* key :
             {"\"BackAfterDays\"", "\"DwellerState\"", "\"SubWounds\"", "\"ChanceOfKillBySniper\""})
            EXPECT_NE(xml.find(key), std::string::npos) << key;
        DravonVisitsSystemConfig read;
        // Captures what the reader logs, so that a failed read can be reported with its reason.
        LogCapture log;
        ASSERT_TRUE(XMLDeserializeFromText(read, text.Data, "VisitsConfig.bin.xml")) << log.All();
        ExpectSameDemandCharacterVisits(read);
    }
}
} // namespace demandcharactervisittest
