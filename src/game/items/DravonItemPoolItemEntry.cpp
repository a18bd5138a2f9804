/*
 * Turns one pool entry into counted items: an amount is drawn between the entry's bounds, the item
 * configuration supplies the candidates, and the amount is handed out either as pieces or as a
 * value budget. GenerateItems runs these steps in a fixed order, and the helpers pass candidates
 * along as indices into the configuration's entry list. Both modes write through AddItemCount, so
 * repeated picks of one item add up in one entry. The number and order of RandomMWC calls shape
 * the result, so an added or moved draw changes what a given seed yields.
 */
#include "game/items/DravonItemPoolItemEntry.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/items/DravonItemConfig.h"

static const RTTIRegistration<DravonItemPoolItemEntry> s_itemPoolItemEntryRegistration;

void DravonItemPoolItemEntry::RegisterRTTI(RTTIClassBuilder<DravonItemPoolItemEntry>& builder)
{
    using E = DravonItemPoolItemEntry;
    // The quoted names are separate from the member names: renaming a member does not change the
    // name it is registered under.
    builder.Add("Name", &E::m_name);
    builder.Add("Tags", &E::m_tags);
    builder.Add("MinQuantity", &E::m_minQuantity);
    builder.Add("MaxQuantity", &E::m_maxQuantity);
    builder.Add("UseValueInsteadOfQuantity", &E::m_useValueInsteadOfQuantity);
}

namespace
{
// The amount of one generation: the first draw, always made.
u32 DrawAmount(u32 minimum, u32 maximum)
{
    const u32 draw = RandomMWC();
    // Cannot wrap, because GenerateItems passes GetEffectiveMaxQuantity, which is never below the
    // minimum. With bounds 2 and 5 the span is 3, and a draw of 10 gives 2 + 10 % 4 = 4.
    const u32 span = maximum - minimum;
    // Bounds 0 and 0xFFFFFFFF take every draw as it is; span + 1 would be 0.
    return span == 0xFFFFFFFFu ? draw : minimum + draw % (span + 1);
}

// The candidates of a generation, as indices into the item configuration.
void CollectCandidates(const DravonItemPoolItemEntry& entry, DravonItemConfig& items, Dynarray<i32>& candidates)
{
    // Tags take precedence: as soon as there is one, m_name plays no part in finding candidates.
    if (entry.m_tags.IsEmpty())
    {
        const i32 index = items.FindEntryIndex(entry.m_name);
        if (index >= 0)
            candidates.Add(index);
        return;
    }
    items.GetEntryIndicesWithTags(entry.m_tags, candidates);
}

void WarnPieceLimit(const DravonItemPoolItemEntry& entry)
{
    GameConsole::PrintWarningMessage(kChannelGeneral,
                                     "Item pool entry \"%s\": stopped after %u pieces drawn one by one",
                                     entry.m_name.c_str(), DravonItemPoolItemEntry::kMaxPiecesDrawnOneByOne);
}

void GenerateQuantity(const DravonItemPoolItemEntry& entry, const DravonItemConfig& items,
                      const Dynarray<i32>& candidates, u32 amount, DynarraySafe<DravonItemCountEntry>& counts)
{
    const auto& entries = items.GetEntries();
    // A single candidate needs no picks, so it takes the whole amount without further draws and
    // without the piece limit.
    if (candidates.Size() == 1)
    {
        DravonItemPoolItemEntry::AddItemCount(counts, entries[candidates[0]].m_name, amount);
        return;
    }
    // An amount of 100000 is cut to 65536 here; the other 34464 pieces are not generated.
    if (amount > DravonItemPoolItemEntry::kMaxPiecesDrawnOneByOne)
    {
        WarnPieceLimit(entry);
        amount = DravonItemPoolItemEntry::kMaxPiecesDrawnOneByOne;
    }
    for (u32 piece = 0; piece < amount; ++piece)
    {
        // The modulo needs at least one candidate, which GenerateItems has checked before calling.
        const u32 pick = RandomMWC() % static_cast<u32>(candidates.Size());
        DravonItemPoolItemEntry::AddItemCount(counts, entries[candidates[static_cast<i32>(pick)]].m_name, 1);
    }
}

// Drops the candidates worth 0 or less, which could never spend a budget.
void KeepValuedCandidates(const DravonItemPoolItemEntry& entry, const DravonItemConfig& items,
                          Dynarray<i32>& candidates)
{
    // Walks from the back, so a removal can only shift candidates that were already looked at.
    for (i32 i = candidates.Size() - 1; i >= 0; --i)
    {
        const DravonItemElementConfig& definition = items.GetEntries()[candidates[i]];
        // A NaN value fails this test too and is left out.
        if (definition.m_value > 0.0f)
            continue;
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "Item pool entry \"%s\": item \"%s\" is worth %g and cannot spend a "
                                         "value budget: left out",
                                         entry.m_name.c_str(), definition.m_name.c_str(),
                                         static_cast<double>(definition.m_value));
        candidates.RemoveAt(i);
    }
}

void GenerateValue(const DravonItemPoolItemEntry& entry, const DravonItemConfig& items,
                   const Dynarray<i32>& candidates, u32 amount, DynarraySafe<DravonItemCountEntry>& counts)
{
    const auto& entries = items.GetEntries();
    Dynarray<i32> affordable;
    Dynarray<i32> cheapest;
    float budget = static_cast<float>(amount);
    for (u32 pieces = 0; budget > 0.0f; ++pieces)
    {
        if (pieces == DravonItemPoolItemEntry::kMaxPiecesDrawnOneByOne)
        {
            WarnPieceLimit(entry);
            return;
        }
        // Both lists are rebuilt for each piece, because the budget has shrunk and fewer
        // candidates may be affordable.
        affordable.Clear();
        cheapest.Clear();
        float smallest = 0.0f;
        for (const i32 index : candidates)
        {
            // For example, 16777216 - 0.25 rounds back to 16777216 in a float, so such a piece
            // would never bring the budget down.
            const float value = entries[index].m_value;
            // A value too small against a large budget leaves it as it was.
            if (!(budget - value < budget))
                continue;
            if (value <= budget)
                affordable.Add(index);
            // A strictly smaller value restarts the list and an equal one joins it: values 5, 3, 3
            // leave both 3s.
            if (cheapest.IsEmpty() || value < smallest)
            {
                cheapest.Clear();
                smallest = value;
            }
            if (value == smallest)
                cheapest.Add(index);
        }
        // With a budget of 10 and values 4 and 7, picking 7 leaves 3; nothing is affordable then,
        // so the 4 is taken and the budget ends at -1.
        const Dynarray<i32>& from = affordable.IsEmpty() ? cheapest : affordable;
        if (from.IsEmpty())
            return;
        const u32 pick = RandomMWC() % static_cast<u32>(from.Size());
        const DravonItemElementConfig& definition = entries[from[static_cast<i32>(pick)]];
        DravonItemPoolItemEntry::AddItemCount(counts, definition.m_name, 1);
        budget -= definition.m_value;
    }
}
} // namespace

u32 DravonItemPoolItemEntry::GetEffectiveMaxQuantity() const
{
    return m_maxQuantity < m_minQuantity ? m_minQuantity : m_maxQuantity;
}

// Only reports: the bounds stay as they are, and each generation corrects them through
// GetEffectiveMaxQuantity.
bool DravonItemPoolItemEntry::CheckQuantityBounds(const char* owner) const
{
    if (m_maxQuantity >= m_minQuantity)
        return true;
    GameConsole::PrintWarningMessage(kChannelGeneral,
                                     "%s: item pool entry \"%s\" has MaxQuantity %u below MinQuantity %u: "
                                     "%u is used",
                                     owner ? owner : "", m_name.c_str(), m_maxQuantity, m_minQuantity,
                                     m_minQuantity);
    return false;
}

void DravonItemPoolItemEntry::GenerateItems(DynarraySafe<DravonItemCountEntry>& counts) const
{
    const u32 amount = DrawAmount(m_minQuantity, GetEffectiveMaxQuantity());
    // Returns before the lookup, so an unknown name goes unreported when the amount is 0.
    if (amount == 0)
        return;
    DravonItemConfig& items = GetDravonItemConfig();
    Dynarray<i32> candidates;
    CollectCandidates(*this, items, candidates);
    // Has to run before the emptiness check, since it may remove the last candidate.
    if (m_useValueInsteadOfQuantity)
        KeepValuedCandidates(*this, items, candidates);
    if (candidates.IsEmpty())
        return;
    if (m_useValueInsteadOfQuantity)
        GenerateValue(*this, items, candidates, amount, counts);
    else
        GenerateQuantity(*this, items, candidates, amount, counts);
}

void DravonItemPoolItemEntry::AddItemCount(DynarraySafe<DravonItemCountEntry>& counts, const NameString& name,
                                           u32 count)
{
    for (DravonItemCountEntry& entry : counts)
    {
        if (entry.m_name == name)
        {
            entry.m_count += count;
            return;
        }
    }
    // A new name goes to the end, so items stand in the order in which they were first generated.
    counts.Add(DravonItemCountEntry(name, count));
}
