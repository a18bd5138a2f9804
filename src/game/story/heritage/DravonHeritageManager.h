#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/story/heritage/DravonHeritageItem.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonCollectionContainerComponent;
class DravonGameEntity;
class DravonHeritageEntry;
class DravonHeritageStealRuleEntry;
class DravonHeritageTimeline;
class DravonInventoryContainer;
class Entity;

// A steal candidate: the rule that allows the theft and the entry of its
// item (TryGetHeritageForStolenCandidate).
struct DravonHeritageStealCandidate
{
    const DravonHeritageStealRuleEntry* rule = nullptr;
    const DravonHeritageEntry* entry = nullptr;
};

// One line of the end-of-game heritage log: the item's state and its entry.
struct DravonHeritageEndLogLine
{
    u32 state = 0;
    const DravonHeritageEntry* entry = nullptr;
};

// Every heritage item of the running timeline and the state it is in.
//
// The per-timeline data (entries, steal rules, burning tiers, thresholds)
// comes from the heritage configuration's timeline of the running game's
// timeline name: "the heritage timeline" below. Without one the manager
// stays empty and most operations log and do nothing.
//
// SetHeritageState is the one state change with the transition table and
// the carrier rule; the initial states from container modes, the museum
// sends and DebugForceSetHeritageState bypass it. State changes raise the
// entries' story events (the diary's quest event, value 1) and report the
// securing achievement.
//
// The collection containers (DravonCollectionContainerComponent) register
// themselves when created and unregister when destroyed; the manager never
// owns them.
//
// Saved games carry "HeritageManagerBuffer": the class record with
// `Heritages` (id, state), `ProcessedContainers`, `TotalBurnedHeritagesCount`
// and `TotalReinforcedPillarsCount`, in that order, no version header.
// Carriers and registrations are not saved. Scripts see the manager as
// "gDravonHeritageManager" (the heritage manager's script class).
//
// Main thread only.
class DravonHeritageManager : public RTTIReflected<DravonHeritageManager, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageManager";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageManager>& builder);

    DravonHeritageManager() = default;
    // Member by member in declaration order (DravonHeritageManagerAssignment.cpp):
    // the items (their configuration entries shared, never owned), the
    // processed containers and both counters; every list becomes the
    // source's count of copies. The registered containers stay this
    // manager's own: they are live components that register with, and
    // unregister from, the game's manager, so a copy of another manager's
    // registrations would outlive them. Assigning the manager to itself
    // changes nothing.
    DravonHeritageManager& operator=(const DravonHeritageManager& other);

    // The game is closed: empties the items, the processed containers and
    // the registered containers and zeroes both counters. Records
    // "DravonHeritageManager::Clear".
    void Clear();

    // ---- Items and states ----
    // The state of the item `name`; an unknown name logs the unknown-item
    // error (read form) and answers kHeritageStateDefault.
    u32 GetHeritageState(const NameString& name) const;
    // The checked state change: log line, unknown item, transition table,
    // carrier rule (a carrier exactly for the securing and evacuating
    // states), then the new state and carrier are stored and the change's
    // events raised. False when the change was refused.
    bool SetHeritageState(const NameString& name, u32 state, DravonGameEntity* carrier = nullptr);
    // Sets the state with no check and no side effect, with the test-only
    // warning line; an unknown name logs its error.
    void DebugForceSetHeritageState(const NameString& name, u32 state);
    // Whether the transition table allows `from` -> `to` (the same state
    // again always passes).
    static bool IsTransitionAllowed(u32 from, u32 to);
    // The item `name`, or null.
    DravonHeritageItem* FindItem(const NameString& name);
    const DravonHeritageItem* FindItem(const NameString& name) const;
    const DynarraySafe<DravonHeritageItem>& GetItems() const { return m_heritages; }
    // Test seam: the item `name` is in `state` from now on, appended when
    // the manager has none of that name (no check, no events).
    void PutItemForTesting(const NameString& name, u32 state);
    // ---- End of items and states ----

    // ---- The heritage timeline ----
    // The heritage configuration's timeline of the running game's timeline
    // name, or null.
    const DravonHeritageTimeline* GetHeritageTimeline() const;
    // The entry of the item `name` in the heritage timeline; null with an
    // error line when there is no timeline or no such entry.
    const DravonHeritageEntry* GetHeritageEntry(const NameString& name) const;
    // The entry of `name` in the heritage timeline, or null, with no log.
    const DravonHeritageEntry* FindEntryQuietly(const NameString& name) const;
    // The timeline's values; 0 without a timeline.
    i32 GetHeritageBoxCapacity() const;
    float GetContainerEndangeredThreshold() const;
    float GetCollapsingAITriggerThreshold() const;
    // True while the timeline's `ShelterChangeEvent` is set and has not
    // happened; false without one.
    bool IsFirstShelter() const;
    // True once the timeline's `EvacuateEvent` is set and has happened.
    bool IsEvacuation() const;
    u32 GetTotalBurnedHeritagesCount() const { return m_totalBurnedHeritagesCount; }
    u32 GetTotalReinforcedPillarsCount() const { return m_totalReinforcedPillarsCount; }
    // ---- End of the heritage timeline ----

    // ---- Containers ----
    void RegisterContainer(DravonCollectionContainerComponent* container);
    // Moves the last entry into the removed slot; an unknown container
    // leaves the list as it is.
    void UnregisterContainer(DravonCollectionContainerComponent* container);
    // The first registered container of `mode` (a container mode), or null
    // with the "GetContainer: no %s found" error.
    DravonCollectionContainerComponent* GetContainer(u32 mode) const;
    // The first registered container whose list holds `name`, or null.
    DravonCollectionContainerComponent* FindContainerOfHeritage(const NameString& name) const;
    const Dynarray<DravonCollectionContainerComponent*>& GetContainers() const { return m_containers; }
    // Gives the initial states of the items listed by the containers not
    // processed yet (their host GUIDs are kept).
    void ProcessNewContainers();
    // Every registered container's event-driven state update, in
    // registration order. Records "DravonHeritageManager::UpdateAllContainers".
    void UpdateAllContainers();
    const DynarraySafe<SimpleGUID>& GetProcessedContainers() const { return m_processedContainers; }
    // Appends the names of the items `carrier` carries.
    void GetHeritagesCarriedBy(const Entity* carrier, DynarraySafe<NameString>& names) const;
    // Appends the names of the items in the secure, burnt or stolen states.
    void GetManagementListHeritages(DynarraySafe<NameString>& names) const;
    // ---- End of containers ----

    // ---- Day hooks ----
    // The intro flow state on day 1: one item per heritage entry, in the
    // unknown state, then the containers. Records
    // "DravonHeritageManager::OnFirstDay".
    void OnFirstDay();
    // Every day begin. Records "DravonHeritageManager::OnDayBegin".
    void OnDayBegin();
    // The day phase ends: carried boxes are delivered. Records
    // "DravonHeritageManager::OnEndDay".
    void OnEndDay();
    // The household packs to move to another shelter tonight. Records
    // "DravonHeritageManager::PrepareShelterMove".
    void PrepareShelterMove();
    // ---- End of day hooks ----

    // ---- Museum ----
    void HandleFirstDayInMuseum();
    void SendAllToMuseum();
    void TrySendToMuseum(const NameString& name);
    // ---- End of museum ----

    // ---- Collection, stealing and returning ----
    void AddNewHeritageToCollectionContainer(const NameString& name);
    void HeritageStolenByAngryDweller(const NameString& name);
    // False, changing nothing, when the inventory (null: the shelter's) has
    // no room for the item; true otherwise.
    bool StealItem(const NameString& name, DravonInventoryContainer* inventory);
    // The count of items of that name removed from the inventory (null: the
    // shelter's).
    i32 ReturnItem(const NameString& name, DravonInventoryContainer* inventory);
    // The player takes the offered item: it goes to the focused dweller, or
    // to a dropped box at his feet when he has no room. Records
    // "DravonHeritageManager::PickUpHeritage".
    void PickUpHeritage(const NameString& name);
    bool IsHeritageForSteal(const NameString& name) const;
    bool TryGetHeritageForStolenCandidate(const NameString& location,
                                          DravonHeritageStealCandidate& out) const;
    // Stolen items that are back in the shelter's inventory return to the
    // collection. Records "DravonHeritageManager::AutoReturnStolenHeritages".
    void AutoReturnStolenHeritages();
    // ---- End of collection, stealing and returning ----

    // ---- Reinforcement ----
    void OnPillarReinforced();
    // ---- End of reinforcement ----

    // ---- End log ----
    void GetEndLogHistoryHeritages(DynarraySafe<DravonHeritageEndLogLine>& lines) const;
    void GetEndLogDestroyedHeritages(DynarraySafe<DravonHeritageEndLogLine>& lines) const;
    void GetEndLogLostHeritages(DynarraySafe<DravonHeritageEndLogLine>& lines) const;
    // ---- End of end log ----

private:
    // The events and achievement of a stored change from `from` to `to`.
    void OnHeritageStateChanged(DravonHeritageItem& item, u32 from, u32 to);
    // Stores `state` with no check and no event; the carrier is dropped.
    static void StoreStateDirectly(DravonHeritageItem& item, u32 state);
    // The museum send of one item: the log line, state 7 stored directly and
    // the name removed from the first container that holds it.
    void SendItemToMuseum(DravonHeritageItem& item);
    // Takes the box off a carrying dweller (or a tagged item entity): the
    // carrier tag, the box children and the "root" animations.
    static void TakeBoxOff(DravonGameEntity& carrier, float blendOut);

    DynarraySafe<DravonHeritageItem> m_heritages;
    DynarraySafe<SimpleGUID> m_processedContainers;
    u32 m_totalBurnedHeritagesCount = 0;
    u32 m_totalReinforcedPillarsCount = 0;
    // Not saved.
    Dynarray<DravonCollectionContainerComponent*> m_containers;
};

// The game's one heritage manager, built before main and destroyed at exit.
DravonHeritageManager& GetDravonHeritageManager();
