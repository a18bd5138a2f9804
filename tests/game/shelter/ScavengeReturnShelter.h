/*
 * Builds the shelter scene that the scavenge-return tests act in and gives them ways to look at
 * the result. ScavengeReturnShelter puts a ReturnEventRecorderConfig on the sample dweller's
 * template, so dwellers created after SetUp carry a ReturnEventRecorder that writes into the
 * shared list behind ReceivedEvents(). A test fills the scene with Dweller and Marker, runs a
 * return, then reads that list, the diary, the stock and the call log through the fixture's
 * helpers. Tag names, thresholds, main parameters and the random seed outlive a test, so they are
 * saved before it and put back afterwards.
 */
#pragma once
// The shelter a scavenger comes back to, over the sample data and the real
// entity manager, campaign, diary and scavenge return: every sample dweller
// carries a recorder of the host events a return sends, the items of the
// tests are defined, and the main parameters name the return spawn points.
#include "ScavengeReturnFixture.h"
#include "core/random/RandomLCG.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonParamComponentEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "support/SampleSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace scavengereturntest
{
inline constexpr const char* kMarkerTemplate = "HelperObjects/Empty";

// One host event a sample dweller received.
struct ReceivedEvent
{
    // Stays a default GUID when the host that received the event is not a DravonGameEntity.
    SimpleGUID who;
    i32 eventId = 0;
    // For example "Wounded:2" for a wound of two levels; empty for events that bring no detail.
    std::string detail;
};

// The list is a local static of an inline function, so the source files that include this header
// share one list, created on first use. The fixture empties it around each test, since many of the
// counts asserted there are exact.
inline std::vector<ReceivedEvent>& ReceivedEvents()
{
    static std::vector<ReceivedEvent> events;
    return events;
}

// Writes the events of a return into ReceivedEvents(): the wound's
// parameter and amount, the returnee a BACKFROMSCAVENGE names ("-" for
// nobody).
class ReturnEventRecorder : public DravonComponent
{
public:
    // The subscriptions decide what can be recorded: an event id left out here would show up in
    // CountEvent as a count of zero.
    ReturnEventRecorder()
    {
        for (const i32 eventId : {DRAVON_EVENT_REDUCEPARAMLEVEL, DRAVON_EVENT_TICK_ACTIVATED_ITEMS,
                                  DRAVON_EVENT_PROCESSPARAMTERCHANGES, DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS,
                                  DRAVON_EVENT_BACKFROMSCAVENGE, DRAVON_EVENT_PLACE_IN_RANDOM_POSITION})
            SubscribeTo(eventId);
    }
    // The payload arrives without a type, so the event id decides how it is cast. Events other
    // than the wound and BACKFROMSCAVENGE are recorded without touching their payload.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void*) override
    {
        ReceivedEvent event;
        if (const auto* entity = dynamic_cast<DravonGameEntity*>(&host))
            event.who = entity->GetGUID();
        event.eventId = eventId;
        if (eventId == DRAVON_EVENT_REDUCEPARAMLEVEL && payload != nullptr)
        {
            const auto& wound = *static_cast<const DravonParameterLevelReduction*>(payload);
            event.detail = std::string(wound.Name.c_str()) + ":" + std::to_string(wound.Amount);
        }
        if (eventId == DRAVON_EVENT_BACKFROMSCAVENGE)
        {
            const auto* returnee = static_cast<const DravonGameEntity*>(payload);
            char text[64] = {};
            if (returnee != nullptr)
                returnee->GetGUID().ToString(text, sizeof(text));
            // A null returnee is written as "-" and not left empty, so "told that nobody came"
            // stays distinct from an event without detail.
            event.detail = returnee != nullptr ? text : "-";
        }
        ReceivedEvents().push_back(event);
    }
};

// Sits in the dweller template and makes a new recorder whenever a component is asked of it. It
// has no properties of its own, hence the empty RegisterRTTI. Two test sources include this
// header, so the static registration of the class stands in one of them, ScavengeReturnTest.cpp.
class ReturnEventRecorderConfig : public RTTIReflected<ReturnEventRecorderConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "ReturnEventRecorderConfig";
    static void RegisterRTTI(RTTIClassBuilder<ReturnEventRecorderConfig>&) {}
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override { return new ReturnEventRecorder(); }
};

// The scavenge-return configuration's tag names, set to their defaults for
// a test (the game's close empties them) and put back afterwards.
class ScopedReturnTags
{
public:
    // Saves each setting before overwriting it, the tags by way of the member pointers in kTags.
    // The defaults are read from a freshly constructed configuration, so a changed default needs
    // no change here.
    ScopedReturnTags()
    {
        DravonScavengeReturnConfig& config = GetDravonScavengeReturnConfig();
        const DravonScavengeReturnConfig defaults;
        for (size_t i = 0; i < kCount; ++i)
        {
            m_saved[i] = config.*kTags[i];
            config.*kTags[i] = defaults.*kTags[i];
        }
        // The indexes here and in the destructor must pair up, or one threshold would be put back
        // with the value of another.
        m_thresholds[0] = config.m_valuableGoodsMinValue;
        m_thresholds[1] = config.m_invaluableGoodsMaxValue;
        m_thresholds[2] = config.m_lotsOfGoodsMinValue;
        m_thresholds[3] = config.m_lotsOfGoodsMinInventoryPercentage;
        m_slots[0] = config.m_lotsOfGoodsMinSlots;
        m_slots[1] = config.m_fewGoodsMaxSlots;
        config.m_valuableGoodsMinValue = defaults.m_valuableGoodsMinValue;
        config.m_invaluableGoodsMaxValue = defaults.m_invaluableGoodsMaxValue;
        config.m_lotsOfGoodsMinValue = defaults.m_lotsOfGoodsMinValue;
        config.m_lotsOfGoodsMinInventoryPercentage = defaults.m_lotsOfGoodsMinInventoryPercentage;
        config.m_lotsOfGoodsMinSlots = defaults.m_lotsOfGoodsMinSlots;
        config.m_fewGoodsMaxSlots = defaults.m_fewGoodsMaxSlots;
    }
    // As a member of the fixture this object is destroyed after TearDown, so a test may change a
    // threshold or empty the tag names and leave the cleaning up to it.
    ~ScopedReturnTags()
    {
        DravonScavengeReturnConfig& config = GetDravonScavengeReturnConfig();
        for (size_t i = 0; i < kCount; ++i)
            config.*kTags[i] = m_saved[i];
        config.m_valuableGoodsMinValue = m_thresholds[0];
        config.m_invaluableGoodsMaxValue = m_thresholds[1];
        config.m_lotsOfGoodsMinValue = m_thresholds[2];
        config.m_lotsOfGoodsMinInventoryPercentage = m_thresholds[3];
        config.m_lotsOfGoodsMinSlots = m_slots[0];
        config.m_fewGoodsMaxSlots = m_slots[1];
    }
    // A copy would write the saved values back a second time when it is destroyed.
    ScopedReturnTags(const ScopedReturnTags&) = delete;
    ScopedReturnTags& operator=(const ScopedReturnTags&) = delete;

private:
    using Tag = NameString DravonScavengeReturnConfig::*;
    // A tag missing from this list would be neither set to its default nor put back.
    static constexpr Tag kTags[] = {&DravonScavengeReturnConfig::m_valuableGoodsTag,
                                    &DravonScavengeReturnConfig::m_invaluableGoodsTag,
                                    &DravonScavengeReturnConfig::m_lotsOfGoodsTag,
                                    &DravonScavengeReturnConfig::m_fewGoodsTag,
                                    &DravonScavengeReturnConfig::m_iBroughtMedsTag,
                                    &DravonScavengeReturnConfig::m_iBroughtFoodTag,
                                    &DravonScavengeReturnConfig::m_iBroughtBandagesTag,
                                    &DravonScavengeReturnConfig::m_iBroughtBrokenToy,
                                    &DravonScavengeReturnConfig::m_cameBackSlightlyWoundedTag,
                                    &DravonScavengeReturnConfig::m_cameBackSeriouslyWoundedTag,
                                    &DravonScavengeReturnConfig::m_cameBackLowerMoraleTag,
                                    &DravonScavengeReturnConfig::m_cameBackHigherMoraleTag};
    static constexpr size_t kCount = sizeof(kTags) / sizeof(kTags[0]);
    // Entry i holds the value of the member kTags[i] points to.
    NameString m_saved[kCount];
    float m_thresholds[4] = {};
    u32 m_slots[2] = {};
};

class ScavengeReturnShelter : public SampleSceneFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, as the lines below already use its log.
        SampleSceneFixture::SetUp();
        DravonGameEntityTemplate* dweller =
            DravonGameEntityTemplate::Of(TemplateManager::Get().GetTemplate(kDwellerTemplate, true));
        ASSERT_NE(dweller, nullptr) << m_log.All();
        // The template may outlive a test: it takes one recorder.
        bool recorded = false;
        for (const DravonComponentConfig* config : dweller->GetComponents())
            recorded = recorded || dynamic_cast<const ReturnEventRecorderConfig*>(config) != nullptr;
        // A second recorder on the template would write each event twice, and the tests that
        // expect a count of exactly 1 would fail.
        if (!recorded)
            dweller->GetComponents().Add(new ReturnEventRecorderConfig());
        campaign.Clear();
        // Return times count from this day: a return without delay gets 3.0, and the tests move on
        // to day 4 for the next morning.
        campaign.m_currentDay = 3;
        GetDravonDiary().Clear();
        GetDravonScavengeReturnSystem().Clear();
        DefineItems();
        DravonMainParams& params = GetDravonMainParams();
        m_savedParams[0] = params.m_scavengeReturnInDaysMin;
        m_savedParams[1] = params.m_scavengeReturnInDaysMax;
        m_savedPoints[0] = params.m_backFromScavengeSpawnPoint;
        m_savedPoints[1] = params.m_lateBackFromScavengeSpawnPoint;
        m_savedPoints[2] = params.m_protectorBackFromScavengeSpawnPoint;
        m_savedPoints[3] = params.m_protectorBackFromScavengeChildSpawnPoint;
        // These four names are the ones a test has to pass to Marker for a return point to be
        // found. The old names were saved just above.
        params.m_backFromScavengeSpawnPoint = NameString("ReturnPoint");
        params.m_lateBackFromScavengeSpawnPoint = NameString("LateReturnPoint");
        params.m_protectorBackFromScavengeSpawnPoint = NameString("ProtectorPoint");
        params.m_protectorBackFromScavengeChildSpawnPoint = NameString("ChildPoint");
        m_savedLcg = ReadRandomLCGSeed();
        // The two logs are emptied last, so events and calls caused by the set-up itself are not
        // counted.
        ReceivedEvents().clear();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_scavengeReturnInDaysMin = m_savedParams[0];
        params.m_scavengeReturnInDaysMax = m_savedParams[1];
        params.m_backFromScavengeSpawnPoint = m_savedPoints[0];
        params.m_lateBackFromScavengeSpawnPoint = m_savedPoints[1];
        params.m_protectorBackFromScavengeSpawnPoint = m_savedPoints[2];
        params.m_protectorBackFromScavengeChildSpawnPoint = m_savedPoints[3];
        // Some tests seed the generator with fixed values; later tests get back the state from
        // before.
        SeedRandomLCG(m_savedLcg);
        GetDravonScavengeReturnSystem().Clear();
        GetDravonDiary().Clear();
        campaign.Clear();
        SampleSceneFixture::TearDown();
        GetDravonItemConfig().GetEntries().Free();
        // Emptied after the base's TearDown, so events sent while the scene goes away are dropped
        // too.
        ReceivedEvents().clear();
        ClearGameSystemCalls();
    }

    // Water (worth 5, 10 a slot), Wood (2, 5 a slot), Bandages, Meds,
    // BrokenToy and Stew (food), each worth 10 and 4 a slot.
    static void DefineItems()
    {
        DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
        items.Free();
        const auto define = [&items](const char* name, float value, u32 stackSize, const char* tag)
        {
            DravonItemElementConfig definition;
            definition.m_name.Set(name);
            definition.m_value = value;
            definition.m_stackSize = stackSize;
            // Stew is the one item defined with a tag; the others pass null and get none.
            if (tag != nullptr)
                definition.m_tags.Add(NameString(tag));
            items.Add(definition);
        };
        define("Water", 5.0f, 10, nullptr);
        define("Wood", 2.0f, 5, nullptr);
        define("Bandages", 10.0f, 4, nullptr);
        define("Meds", 10.0f, 4, nullptr);
        define("BrokenToy", 10.0f, 4, nullptr);
        define("Stew", 10.0f, 4, "Food");
    }

    // A function that returns a value cannot use a fatal assertion, so a failure is noted here and
    // the caller has to check for null before using the dweller.
    DravonItemEntity* Dweller(float x)
    {
        DravonItemEntity* dweller = DravonItemEntity::From(NewSampleDweller(*m_scene, x));
        EXPECT_NE(dweller, nullptr) << m_log.All();
        return dweller;
    }
    // A return finds its point by this name. A marker that could not be made gives null, after the
    // failure has been noted.
    Entity* Marker(const char* name, float x)
    {
        Entity* marker = Manager.CreateEntityInGame(kMarkerTemplate, nullptr, Matrix::ONE, 0);
        EXPECT_NE(marker, nullptr) << m_log.All();
        if (marker == nullptr)
            return nullptr;
        marker->SetName(name);
        marker->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        return marker;
    }
    static void Carry(DravonItemEntity& dweller, const char* item, i32 count)
    {
        dweller.GetEquipmentContainer().AddItems(NameString(item), count);
    }
    // The dweller's home state takes what he now carries (the night's
    // haul), its away mark kept.
    void KeepHaul(DravonItemEntity& dweller) { campaign.m_homeEntities.UpdateEntityState(&dweller, true); }
    // Leaves the scene (the night's location is left).
    void Leave(DravonGameEntity& dweller) { m_scene->RemoveEntityNow(&dweller); }

    // Counts in the shelter's global inventory, where an ordinary return unloads what the
    // scavenger carries.
    static i32 StockOf(const char* item)
    {
        return GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString(item));
    }
    // The result points at entries that belong to the diary, so it should be used before the diary
    // is cleared again.
    static DynarraySafe<const DravonDiaryEntry*> DiaryEntries(const char* className)
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        GetDravonDiary().GetEntriesOfClass(entries, className);
        return entries;
    }
    // Joins id and detail with a colon, in the order received. A wound of two levels reads as the
    // event's number followed by ":Wounded:2", the form in which the tests build their expected
    // strings.
    static std::vector<std::string> EventsOf(const SimpleGUID& who)
    {
        std::vector<std::string> out;
        for (const ReceivedEvent& event : ReceivedEvents())
        {
            if (event.who == who)
                out.push_back(std::to_string(event.eventId) +
                              (event.detail.empty() ? "" : ":" + event.detail));
        }
        return out;
    }
    // The whole string has to match: a BACKFROMSCAVENGE is counted when the GUID or the "-" is
    // part of what is asked for, not by its id alone.
    static i32 CountEvent(const SimpleGUID& who, const std::string& event)
    {
        const std::vector<std::string> events = EventsOf(who);
        return static_cast<i32>(std::count(events.begin(), events.end(), event));
    }
    // A dweller without a home record gives false as well, so false does not prove that a record
    // exists.
    static bool IsAwayAtHome(const SimpleGUID& guid)
    {
        const DravonGameStateEntityState* state = GetDravonGlobalState().FindDwellerRecord(guid);
        return state != nullptr && state->IsAway();
    }
    // Null gives -1, where no test puts a marker, so a missing entity fails the comparison and
    // does not crash the test.
    static float X(const Entity* entity) { return entity != nullptr ? entity->GetGlobalPosition().x : -1.0f; }
    static i32 CallCount(const char* call)
    {
        i32 count = 0;
        // The log holds C strings, so the text is compared and not the pointer.
        for (const char* recorded : GetGameSystemCalls())
            count += std::string(recorded) == call ? 1 : 0;
        return count;
    }

    DravonGlobalState& campaign = GetDravonGlobalState();
    ScopedReturnTags m_returnTags;
    float m_savedParams[2] = {};
    NameString m_savedPoints[4];
    u32 m_savedLcg = 0;
};
} // namespace scavengereturntest
