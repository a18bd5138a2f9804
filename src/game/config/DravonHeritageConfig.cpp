/*
 * Owns the heritage configuration and turns its entries, grouped by timeline, into item
 * definitions and texture names for other systems. After loading, each end-log rule is tied to the
 * entry that contains it. Item registration can be repeated on the same list: earlier heritage
 * definitions are recognised by their flag and removed before the current ones are appended.
 */
#include "game/config/DravonHeritageConfig.h"

#include "core/log/GameConsole.h"
#include "game/items/DravonItemElementConfig.h"

#include <utility>

static const RTTIRegistration<DravonHeritageConfig> s_heritageConfigRegistration;

namespace
{
DravonHeritageConfig g_heritageConfig;

constexpr const char* kHeritageItemCategory = "Other";

void AppendOnce(DynarraySafe<NameString>& names, const NameString& name)
{
    if (names.Find(name) < 0)
        names.Add(name);
}

// Removes in place without keeping the order. From A, H1, B, H2, where the H items are heritage,
// H2 moves into H1's slot, is examined there and replaced by B, leaving A, B. For H1, A, B the
// result is B, A. Code that holds indices or pointers into the list must look them up again.
void DropHeritageDefinitions(DynarraySafe<DravonItemElementConfig>& definitions)
{
    i32 i = 0;
    while (i < definitions.Size())
    {
        if (!definitions[i].m_isHeritageItem)
        {
            // The index advances only past a kept definition; advancing after a removal would skip
            // the one just moved in.
            ++i;
            continue;
        }
        // The last definition takes the freed slot and is examined next.
        const i32 last = definitions.Size() - 1;
        // The check avoids moving a definition onto itself when the last one is dropped.
        if (i != last)
            definitions[i] = std::move(definitions[last]);
        definitions.RemoveAt(last);
    }
}

// False, with an error line per missing field, when the entry lacks a field
// its item definition needs.
bool HasItemFields(const DravonHeritageEntry& entry)
{
    // Both fields are checked before returning, so an entry lacking both is reported twice in one
    // pass.
    bool complete = true;
    if (entry.m_itemDescription.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageConfig] Missing field ItemDescription for \"%s\"",
                                       entry.m_idName.c_str());
        complete = false;
    }
    if (entry.m_inventoryIconTextureName.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageConfig] Missing field InventoryIconTextureName for \"%s\"",
                                       entry.m_idName.c_str());
        complete = false;
    }
    return complete;
}

// Fields not set here keep the defaults of DravonItemElementConfig.
DravonItemElementConfig HeritageDefinition(const DravonHeritageEntry& entry)
{
    DravonItemElementConfig definition;
    // DropHeritageDefinitions finds its targets by this flag; without it a second registration
    // would leave duplicates.
    definition.m_isHeritageItem = true;
    definition.m_primaryCategory = NameString(kHeritageItemCategory);
    definition.m_secondaryCategory = NameString(kHeritageItemCategory);
    definition.m_name = entry.m_idName;
    definition.m_value = entry.m_value;
    definition.m_iconTextureName = entry.m_inventoryIconTextureName;
    definition.m_iconIndex = entry.m_inventoryIconIndex;
    definition.m_stringName = entry.m_strName;
    definition.m_stringDescription = entry.m_itemDescription;
    return definition;
}
} // namespace

void DravonHeritageConfig::RegisterRTTI(RTTIClassBuilder<DravonHeritageConfig>& builder)
{
    builder.Add("Timelines", &DravonHeritageConfig::m_timelines);
}

void DravonHeritageConfig::Reset()
{
    m_timelines.Free();
}

// The rules can be tied only now, when the lists have been filled and the entries have their
// addresses.
void DravonHeritageConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    TieEndLogRules();
}

// The loops take references because SetOwner needs the address of the entry stored in the list; a
// loop copy would be gone after its iteration. Entries that later move, for instance when their
// list grows, have new addresses and need this call again.
void DravonHeritageConfig::TieEndLogRules()
{
    for (DravonHeritageTimeline& timeline : m_timelines)
    {
        for (DravonHeritageEntry& entry : timeline.m_heritages)
        {
            for (DravonHeritageEndlogRuleEntry& rule : entry.m_endLogRules)
                rule.SetOwner(&entry);
        }
    }
}

void DravonHeritageConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    for (const DravonHeritageTimeline& timeline : m_timelines)
    {
        for (const DravonHeritageEntry& entry : timeline.m_heritages)
        {
            AppendOnce(names, entry.m_artImageTextureName);
            AppendOnce(names, entry.m_inventoryIconTextureName);
        }
    }
}

// Gives the first match, or null when there is none. The pointer refers to an element of
// m_timelines and ends with it, for example on Reset.
const DravonHeritageTimeline* DravonHeritageConfig::FindTimeline(const NameString& timelineName) const
{
    for (const DravonHeritageTimeline& timeline : m_timelines)
    {
        if (timeline.m_timeline == timelineName)
            return &timeline;
    }
    return nullptr;
}

// Entries that fail HasItemFields are skipped, the rest still go in. A list of 40 ordinary and 5
// old heritage definitions, with 6 entries of which one has no icon, ends at 40 + 5 = 45.
void DravonHeritageConfig::RegisterHeritageItems(DynarraySafe<DravonItemElementConfig>& definitions) const
{
    DropHeritageDefinitions(definitions);
    for (const DravonHeritageTimeline& timeline : m_timelines)
    {
        for (const DravonHeritageEntry& entry : timeline.m_heritages)
        {
            if (HasItemFields(entry))
                definitions.Add(HeritageDefinition(entry));
        }
    }
}

DravonHeritageConfig& GetDravonHeritageConfig()
{
    return g_heritageConfig;
}
