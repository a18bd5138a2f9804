#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonInventoryContainer;
class DravonInventoryElement;
class DravonItemElementConfig;
class DravonItemConfig;
class UIProperties;

// The item counts of one inventory as the interface shows them: one integer
// UI property per item name, "<prefix><item name>Count" (for example
// "GlobalInventory_WaterCount"), set only when the counts change.
//
// Publish builds the name/count list of the inventory: the stacks in their
// order, each counted under its item definition's name (a stack whose
// definition is missing or unnamed is left out; stacks of one name are
// summed under the entry of the first), then every definition of the item
// configuration not yet listed, with count 0. When that list differs from
// the one published last (length, or a name or count at any position),
// every entry is set through UIProperties::SetInt and the list is kept as
// the published one; otherwise nothing is written. An item whose last
// stack left the inventory therefore comes back as 0 (its definition is
// still listed).
//
// A linked stack bears its definition's name (it was linked by that name):
// the stack's own name is what is counted, and the definition is never read
// through the stack, whose link a configuration that grew since may have
// left stale.
//
// Publishing an unchanged inventory allocates nothing and builds no list
// (the frame-by-frame case): the stacks are checked against the published
// list's entries from stacks, and the definitions' names against those the
// list was built from. Anything else is rebuilt in full.
//
// Main thread only.
class DravonInventoryCounters
{
public:
    // The longest property name set; longer names are cut (the name texts
    // of the data are far shorter).
    static constexpr u32 kMaxPropertyNameLength = 1023;

    // `prefix` is kept as given (a string literal: "GlobalInventory_",
    // "SelectedEntity_").
    explicit DravonInventoryCounters(const char* prefix);
    DravonInventoryCounters(const DravonInventoryCounters&) = delete;
    DravonInventoryCounters& operator=(const DravonInventoryCounters&) = delete;

    // See above. Answers whether the properties were written.
    bool Publish(const DravonInventoryContainer& inventory, const DravonItemConfig& items,
                 UIProperties& properties);
    // Forgets the published list: the next Publish writes every entry.
    void Forget();

    struct Entry
    {
        NameString name;
        i32 count = 0;
    };
    // The list published last, in its order.
    const DynarraySafe<Entry>& GetPublished() const { return m_published; }
    const char* GetPrefix() const { return m_prefix; }

private:
    // One entry of the list being built: the name is the stack's or the
    // definition's own, alive for the call.
    struct BuildingEntry
    {
        const NameString* name;
        i32 count;
    };
    // The index of `name`'s entry of m_building, appended with count 0
    // when it is new; -1 when no storage could be had.
    i32 FindOrAppend(const NameString& name);
    // Sizes the name index for `entries` entries and empties it.
    bool ResetIndex(i32 entries);
    bool SameAsPublished() const;
    // The quick check: true only when the list Publish would build is
    // exactly the published one. False may also mean "not sure": the full
    // build then decides.
    bool MatchesPublished(const DynarraySafe<DravonInventoryElement>& stacks,
                          const DynarraySafe<DravonItemElementConfig>& definitions);
    void WriteProperties(UIProperties& properties) const;

    const char* m_prefix;
    DynarraySafe<Entry> m_published;
    Dynarray<BuildingEntry> m_building;
    // Open-addressed index from an interned name to its entry of
    // m_building (-1: free slot); a power of two at least twice the most
    // entries a call can list.
    Dynarray<i32> m_index;
    // What the published list was built from: the number of its entries
    // taken from the stacks and the definitions' names in order (held, so
    // that no name's text can be reused for another); valid after a full
    // build.
    i32 m_stackEntries = 0;
    DynarraySafe<NameString> m_definitionNames;
    bool m_snapshotValid = false;
    // Scratch of MatchesPublished: the sums of the stack entries.
    Dynarray<i32> m_sums;
};
