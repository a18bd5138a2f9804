#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/items/DravonInventoryContainer.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonItemElementConfig;
class DravonLocationStateInfo;

// A small object attached to a scavenging location's state that watches what
// happens there. The base watches nothing; the location system calls the
// hooks. A module belongs to the location state that holds it.
class DravonQuestModule : public RTTIReflected<DravonQuestModule, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonQuestModule";
    static void RegisterRTTI(RTTIClassBuilder<DravonQuestModule>& builder) { (void)builder; }

    // A new module of the kind named `className`, owned by the caller: a
    // DravonQuestModuleThief for "DravonQuestModuleThief" (exact name), null
    // for any other name, the base's own included.
    static DravonQuestModule* Create(const char* className);

    // A script holding the module is left a released value, not a dangling
    // one.
    ~DravonQuestModule() override;

    virtual const char* GetClassName() const { return kRTTIClassName; }
    // Called when the location's state is saved on leaving.
    virtual void OnLocationSaved() {}
    // The same answer as GetClassName.
    virtual const char* GetModuleClassName() const { return GetClassName(); }
    virtual void OnContainerOpened(DravonGameEntity* container) { (void)container; }
    // Leaves `itemsTaken` as it is.
    virtual void OnContainerClosed(DravonGameEntity* container, bool& itemsTaken)
    {
        (void)container;
        (void)itemsTaken;
    }

    // The location state that holds the module (not owned); null until it is
    // attached.
    DravonLocationStateInfo* GetOwner() const { return m_owner; }
    void SetOwner(DravonLocationStateInfo* owner) { m_owner = owner; }

private:
    DravonLocationStateInfo* m_owner = nullptr;
};

// Watches chosen items in a location's containers and adds up what the
// scavenger takes: the location's scripts name the items (by name or by tag)
// and whether only containers tagged "Private" count, the inventory panel
// tells the module when a container is opened and closed, and the scripts
// ask how much of the watched value went and have the theft written into
// the diary.
//
// An item is watched when both lists are empty, when its name is listed or
// when it carries a listed tag; an item whose definition is missing is
// never watched. A container is watched unless only private containers
// count and it lacks the tag "Private".
//
// Saved with the location's state: the two lists, the initial value, the
// private switch and the threshold. What was taken during a visit
// (StolenItems, StolenValue) lives until the theft is logged or the game is
// saved. Main thread only.
class DravonQuestModuleThief : public RTTIReflected<DravonQuestModuleThief, DravonQuestModule>
{
public:
    static constexpr const char* kRTTIClassName = "DravonQuestModuleThief";
    static void RegisterRTTI(RTTIClassBuilder<DravonQuestModuleThief>& builder);

    // The tag of the containers that count when only private ones do.
    static constexpr const char* kPrivateContainerTag = "Private";
    // Words of a list longer than this (with the blanks before them) end the
    // list.
    static constexpr i32 kMaxListWordLength = 255;

    const char* GetClassName() const override { return kRTTIClassName; }

    // Remembers the watched pieces `container` holds, forgetting those of
    // the container looked at before. Nothing for a container that is not
    // watched or holds no inventory.
    void OnContainerOpened(DravonGameEntity* container) override;
    // Compares the watched pieces `container` holds now with those it held
    // when opened: the pieces gone are added to StolenItems, pieces put back
    // beyond the opened count are taken off the earlier thefts of the visit
    // (as far as there are any). Sets `itemsTaken` when pieces went and
    // leaves it as it is otherwise, so that another module's answer stands.
    // Then StolenValue is the value of StolenItems, and the first theft of
    // the story's hoodie raises its quest event. Nothing for a container
    // that is not watched.
    void OnContainerClosed(DravonGameEntity* container, bool& itemsTaken) override;

    // ---- What the location's scripts call ----

    // Append the words of `text` to the watched names (tags): words are runs
    // of non-blank characters; the list goes on only while a word is
    // followed by a space, so a tab or a line break after a word ends it,
    // as does a word longer than kMaxListWordLength with the blanks before
    // it (that word is not added). Null adds nothing.
    void RegisterItemNamesList(const char* text);
    void RegisterItemTagsList(const char* text);
    // InitialItemsValue = the value of the watched pieces in the watched
    // containers of the scene: item entities that are no room, dweller or
    // enemy.
    void CalculateInitialItemsValue();
    void SetUseOnlyPrivateContainers(bool only) { m_onlyPrivateContainers = only; }
    void SetTheftPercentageThreshold(float threshold) { m_theftPercentageThreshold = threshold; }
    // StolenValue / InitialItemsValue as a fraction (not times 100); 0 while
    // the initial value is not above 0 (nothing watched was found, or a
    // value no division can use).
    float GetStolenItemsValuePercentage() const;
    // Whether that fraction is above TheftPercentageThreshold.
    bool IsTheftThresholdCrossed() const;
    // While the game is scavenging and StolenValue is above 0, adds an
    // items-stolen diary entry about the scene's first dweller (the
    // scavenger) with StolenValue. Then, in every case, StolenItems is
    // emptied; StolenValue keeps its value until a watched container is next
    // closed, so a second call without a theft in between logs the same
    // value again.
    void CheckAndLogThefts();

    // Whether `definition`'s item is watched (null: no).
    bool IsItemWatched(const DravonItemElementConfig* definition) const;
    // Whether `container` is watched (null: no).
    bool IsContainerWatched(const DravonGameEntity* container) const;

    // "ItemNames", "ItemTags": the watched names and tags.
    DynarraySafe<NameString> m_itemNames;
    DynarraySafe<NameString> m_itemTags;
    // The watched pieces of the container being looked at, as they were when
    // it was opened. Not saved.
    DravonInventoryContainer m_openedContents;
    // The watched pieces taken at the location since the last log. Not
    // saved.
    DravonInventoryContainer m_stolenItems;
    // "InitialItemsValue".
    float m_initialItemsValue = 0.0f;
    // The value of StolenItems when a watched container was last closed.
    // Not saved.
    float m_stolenValue = 0.0f;
    // "TheftPercentageThreshold": the fraction of the initial value above
    // which the theft crosses the threshold.
    float m_theftPercentageThreshold = 0.0f;
    // "OnlyPrivateContainers".
    bool m_onlyPrivateContainers = false;
};
