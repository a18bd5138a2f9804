/*
 * Gives each visit test a clean start and puts the shared game state back afterwards. SetUp
 * empties the diary, the visits system and the recorded system calls, saves the configuration and
 * the clock, and enters three visitor templates into the base fixture's directory. Spawn then
 * fills m_visit's template list and runs it, Visitor reads the results back, and Answered carries
 * one visitor on to the door's action. The probes append to the base fixture's ProbeCalls, so a
 * test sees spawning and speech events in the order they were sent.
 */
#pragma once
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/components/SpawnComponentsFixture.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "game/story/visits/VisitsPoolFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A visit entry over the program's entity manager, an in-memory template
// directory and a running scene (spawntest::SpawnComponentsTest), with the
// real diary, the visits system's unused list and the game clock. Visitor
// templates: "VisitTestGuest" (a game entity), "VisitTestPedlar" (an item
// entity, the kind a dweller answers at the door) and "VisitTestMarker"
// (no game entity). Every visitor's probe records
// "<template>:<event>" plus the text payload of the speech events.
namespace visitentrytest
{
// A visit whose CanHelp the test chooses.
class TestVisit : public DravonVisitEntry
{
public:
    // Reads the field on each call, so a test can change the answer midway through a visit.
    bool CanHelp() const override { return m_canHelp; }
    using DravonVisitEntry::SetRetry;
    bool m_canHelp = true;
};

// A diary visitor entry as the tests compare it.
struct VisitorEntry
{
    u32 result;
    std::string eventId;
    // Compares both fields, so whole lists of entries can be checked with one EXPECT_EQ, order
    // included.
    bool operator==(const VisitorEntry&) const = default;
};

// GoogleTest finds this through the namespace of VisitorEntry. Without it, a failed comparison
// would print the raw bytes of the entry.
inline std::ostream& operator<<(std::ostream& out, const VisitorEntry& entry)
{
    return out << "{" << entry.result << ", " << entry.eventId << "}";
}

class VisitEntryTest : public spawntest::SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the templates made below go into its directory and its
        // Templates list.
        SpawnComponentsTest::SetUp();
        GetDravonDiary().Clear();
        GetDravonVisitsSystem().Clear();
        ClearGameSystemCalls();
        DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
        // The configuration is one object shared by the whole test program, so the values changed
        // here are kept for TearDown.
        m_savedSpawnPoint = config.m_spawnPointEntityName;
        m_savedDebug = config.m_debugMode;
        config.m_spawnPointEntityName = NameString();
        config.m_debugMode = false;
        // SetClock replaces the whole of m_time, so the old value has to be taken before the clock
        // is put to 6:00.
        m_savedTime = GetDravonCurrentDateTime().m_time;
        SetClock(6, 0);

        // The order of creation matters: the guest becomes Templates[0], the pedlar Templates[1]
        // and the marker Templates[2], and the spawn tests look up the first two by index.
        MakeTemplate("VisitTestGuest", "", nullptr);
        AddProbe(*Templates.back(), "VisitTestGuest");
        auto pedlar = std::make_unique<DravonItemEntityTemplate>();
        pedlar->SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        AddProbe(*pedlar, "VisitTestPedlar");
        // Enter takes the raw pointer while the template is still owned here. Moving the
        // unique_ptr into Templates afterwards does not move the object, so the pointer stays
        // good.
        Enter(pedlar.get(), "VisitTestPedlar");
        Templates.push_back(std::move(pedlar));
        // The marker gets no probe: AddProbe casts to DravonGameEntityTemplate, which this plain
        // EntityTemplate is not.
        auto marker = std::make_unique<EntityTemplate>();
        Enter(marker.get(), "VisitTestMarker");
        Templates.push_back(std::move(marker));

        m_visit.m_name = NameString("OldFriend");
    }
    void TearDown() override
    {
        GetDravonCurrentDateTime().m_time = m_savedTime;
        DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
        config.m_spawnPointEntityName = m_savedSpawnPoint;
        config.m_debugMode = m_savedDebug;
        ClearGameSystemCalls();
        GetDravonVisitsSystem().Clear();
        GetDravonDiary().Clear();
        SpawnComponentsTest::TearDown();
    }

    static void SetClock(u32 hours, u32 minutes)
    {
        GetDravonCurrentDateTime().m_time = DravonTime(hours, minutes);
    }

    // The visit's visitors of `templates`, spawned.
    void Spawn(std::initializer_list<const char*> templates)
    {
        // Only the list of templates is replaced. Tags, speech settings and the postponed flag
        // that a test has put on m_visit stay in force for the next spawn.
        m_visit.m_templatesToSpawn.Clear();
        for (const char* name : templates)
            m_visit.m_templatesToSpawn.Add(NameString(name));
        m_visit.SpawnVisitors();
    }
    // An index outside the list gives null. Asking for Size() - 1 of an empty list asks for -1, so
    // the caller's null check fails instead of a read before the array.
    DravonGameEntity* Visitor(i32 index) const
    {
        const auto& visitors = m_visit.GetSpawnedVisitors();
        return index >= 0 && index < visitors.Size() ? visitors[index].Get() : nullptr;
    }
    // One visitor spawned and answered by a dweller, so that the answers
    // reach its blackboard; the panel's opening is cleared from the calls.
    DravonGameEntity* Answered()
    {
        Spawn({"VisitTestGuest"});
        DravonGameEntity* visitor = Visitor(0);
        EXPECT_NE(visitor, nullptr);
        // The state is set by hand, so the test reaches the door's action without going through
        // the steps that begin a visit.
        m_visit.m_state = DravonVisitEntry::kBegun;
        m_visit.OnVisitAction(visitor, nullptr);
        ClearGameSystemCalls();
        return visitor;
    }

    static std::vector<VisitorEntry> VisitorEntries()
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        // This filter is what makes the static_cast below valid: entries of type 19 are taken to
        // be DravonDiaryEntryVisitor, with no check at run time.
        GetDravonDiary().GetEntriesOfType(entries, 19);
        std::vector<VisitorEntry> found;
        for (const DravonDiaryEntry* entry : entries)
        {
            const auto* visitor = static_cast<const DravonDiaryEntryVisitor*>(entry);
            found.push_back({visitor->m_result, visitor->GetEventID()});
        }
        return found;
    }
    static bool Called(const char* call)
    {
        for (const char* recorded : GetGameSystemCalls())
        {
            // The recorded calls are C strings, so one side is made a std::string to compare the
            // text and not the addresses. Only the presence of a call is tested, not its count or
            // place.
            if (std::string(recorded) == call)
                return true;
        }
        return false;
    }
    static std::vector<std::string> Tags(const DravonGameEntity& entity)
    {
        std::vector<std::string> tags;
        for (i32 i = 0; i < entity.GetTagCount(); ++i)
            tags.push_back(entity.GetTag(i).c_str());
        return tags;
    }

    // GoogleTest builds a new fixture object for each test, so changes to this visit do not reach
    // the next one.
    TestVisit m_visit;

private:
    // Records what the visitor hears of its spawning and its speech.
    class Probe : public RTTIReflected<Probe, DravonComponentConfig>
    {
    public:
        static constexpr const char* kRTTIClassName = "VisitEntryTestProbe";
        static void RegisterRTTI(RTTIClassBuilder<Probe>&) {}
        Probe(spawntest::Calls& calls, const char* label) : m_calls(calls), m_label(label) {}
        const char* GetClassName() const override { return kRTTIClassName; }
        // The component listens for three events and logs each one. The config passes itself along
        // as the component's config.
        DravonComponent* CreateComponent(i32) override
        {
            auto* component = new RecordingComponent(
                m_calls, m_label,
                {DRAVON_EVENT_ONSPAWNEDONSCENE, DRAVON_EVENT_ADDSPEECHTAG, DRAVON_EVENT_SETSPEECHVARIANT},
                nullptr, this);
            // Capturing this reference ties the callback to the fixture's list and not to the
            // Probe object.
            spawntest::Calls& calls = m_calls;
            // The callback extends the newest line, so it relies on the component having logged
            // "label:event" before calling it. A speech tag "Polite" turns "VisitTestGuest:<id>"
            // into "VisitTestGuest:<id>=Polite", and a null payload adds just "=". The spawning
            // event is left alone, so its payload is never read as text.
            component->m_onEvent = [&calls](DravonComponentHost&, i32 eventId, void* payload)
            {
                if (eventId != DRAVON_EVENT_ONSPAWNEDONSCENE)
                    calls.back() +=
                        std::string("=") + (payload != nullptr ? static_cast<const char*>(payload) : "");
            };
            return component;
        }

    private:
        spawntest::Calls& m_calls;
        std::string m_label;
    };
    // The cast is unchecked, so only templates that derive from DravonGameEntityTemplate may be
    // passed.
    void AddProbe(EntityTemplate& entityTemplate, const char* label)
    {
        static_cast<DravonGameEntityTemplate&>(entityTemplate)
            .GetComponents()
            .Add(new Probe(ProbeCalls, label));
    }

    NameString m_savedSpawnPoint;
    bool m_savedDebug = false;
    DravonTime m_savedTime;
};
} // namespace visitentrytest
