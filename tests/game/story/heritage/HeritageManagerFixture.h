/*
 * Gives the heritage tests a known configuration and a way to make containers, while the manager
 * under test is the global one. SetUp fills the global configuration with one timeline and makes
 * it the running one; tests then call Manager() and AddContainer, and read results through State
 * and Happened. The fixture owns the host entities and the container configurations, and TearDown
 * releases them in that order before the base fixture closes its services.
 */
#pragma once
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/config/StoryServicesFixture.h"
#include "game/entities/DravonGameEntity.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "support/LogCapture.h"

#include <deque>
#include <initializer_list>
#include <memory>

// The story services with the heritage timeline "Heirlooms" running: the
// items "Clock", "Icon" and "Atlas" (each with secure, evacuate and burn
// events of group "Heir"), and collection containers on real host entities
// made on request.
namespace heritagetest
{
using storytest::N;

class HeritageManagerTest : public storytest::StoryServices
{
protected:
    void SetUp() override
    {
        StoryServices::SetUp();
        // The configuration is global and may hold timelines from elsewhere; emptying it first is
        // what lets Timeline() use index 0.
        GetDravonHeritageConfig().Reset();
        SetTimeline("Heirlooms");
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        // Grow gives the index of the new element. The reference stays good because no further
        // timeline is added.
        DravonHeritageTimeline& timeline = timelines[timelines.Grow(1, true)];
        // Must equal the name passed to SetTimeline above, since the manager looks its
        // configuration up by the running timeline; tests switch to "Elsewhere" to get the case
        // without one.
        timeline.m_timeline = N("Heirlooms");
        for (const char* name : {"Clock", "Icon", "Atlas"})
        {
            // Used only within this round: the next Grow may move the array and leave the
            // reference dangling.
            DravonHeritageEntry& entry = timeline.m_heritages[timeline.m_heritages.Grow(1, true)];
            entry.m_idName = N(name);
            entry.m_onSecureEvent = Event("Heir", (std::string(name) + "Secured").c_str());
            entry.m_onEvacuateEvent = Event("Heir", (std::string(name) + "Evacuated").c_str());
            entry.m_onBurnEvent = Event("Heir", (std::string(name) + "Burnt").c_str());
        }
    }
    void TearDown() override
    {
        // Hosts go before the configurations because their containers were built with pointers to
        // them.
        m_hosts.clear();
        m_configs.clear();
        GetDravonHeritageConfig().Reset();
        StoryServices::TearDown();
    }

    static DravonEventDef Event(const char* group, const char* id)
    {
        DravonEventDef event;
        event.m_eventGroupId = N(group);
        event.m_eventId = N(id);
        return event;
    }
    static bool Happened(const char* group, const char* id)
    {
        // A negative number stands for an event that has not happened; 0 already counts as
        // happened.
        return GetDravonDiary().GetDaysFromEvent(N(group), N(id)) >= 0;
    }
    static DravonHeritageTimeline& Timeline() { return GetDravonHeritageConfig().GetTimelines()[0]; }
    // The index follows the order in SetUp: 0 is "Clock", 1 is "Icon" and 2 is "Atlas".
    static DravonHeritageEntry& Entry(i32 index) { return Timeline().m_heritages[index]; }
    static DravonHeritageManager& Manager() { return GetDravonHeritageManager(); }
    static u32 State(const char* name) { return Manager().GetHeritageState(N(name)); }
    // The timeline's items, each in `state`.
    static void PutAll(u32 state)
    {
        for (const char* name : {"Clock", "Icon", "Atlas"})
            Manager().PutItemForTesting(N(name), state);
    }

    // A container of `mode` listing `names`, on a host entity named
    // `hostName` with a GUID of its own.
    DravonCollectionContainerComponent* AddContainer(const char* hostName, u32 mode,
                                                     std::initializer_list<const char*> names)
    {
        // The container below is given the address of this element. A deque keeps earlier elements
        // in place when one is added at the end, which a vector would not.
        DravonCollectionContainerComponentConfig& config = m_configs.emplace_back();
        config.m_containerMode = static_cast<u8>(mode);
        for (const char* name : names)
            config.m_initialHeritages.Add(N(name));
        auto* container = new DravonCollectionContainerComponent(&config);
        for (const char* name : names)
        {
            // Keeps a name from being listed twice, whether it is already there after construction
            // or repeated in `names`.
            if (!container->HasHeritage(N(name)))
                container->AddHeritage(N(name));
        }
        auto& host = m_hosts.emplace_back(std::make_unique<DravonGameEntity>());
        host->SetName(hostName);
        SimpleGUID guid;
        // The size is taken after the host was added, so the first host gets 1, the second 2. The
        // byte wraps after 255 hosts, and clearing m_hosts starts the numbers again, so GUIDs then
        // repeat.
        guid.m_bytes[0] = static_cast<u8>(m_hosts.size());
        guid.m_bytes[15] = 0x5A;
        host->SetGUID(guid);
        // Name and GUID are set first so that they are in place for any code that runs on
        // attaching. The returned pointer is good until the host is destroyed.
        host->AddComponent(container);
        return container;
    }
    DravonGameEntity& Host(size_t index) { return *m_hosts[index]; }
    // Leaves an empty slot, so the other indexes and the numbering of GUIDs don't shift; Host()
    // must not be called for this index afterwards.
    void DestroyHost(size_t index) { m_hosts[index].reset(); }

    std::deque<DravonCollectionContainerComponentConfig> m_configs;
    std::deque<std::unique_ptr<DravonGameEntity>> m_hosts;
};
} // namespace heritagetest
