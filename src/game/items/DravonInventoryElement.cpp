#include "game/items/DravonInventoryElement.h"

#include "core/log/GameConsole.h"
#include "game/items/DravonItemConfig.h"

#include <utility>

static const RTTIRegistration<DravonInventoryElement> s_inventoryElementRegistration;

namespace DravonInventoryElementPieces
{
// Stack name and pieces are kept in saved games.
constexpr u32 kStackSavedGameFlags = 0x2;

// The HP a new piece of `definition` starts with, which is also the stack's
// full HP; negative for an item that never wears.
float DefinitionPieceHP(const DravonItemElementConfig& definition)
{
    return definition.m_hp;
}

// Whether every piece of lo..hi has the same HP (none NaN).
bool PiecesShareOneHP(const DravonInventoryElementEntry* pieces, i32 lo, i32 hi)
{
    for (i32 i = lo + 1; i <= hi; ++i)
    {
        if (!(pieces[i].m_hp == pieces[lo].m_hp))
            return false;
    }
    return true;
}

// Sorts pieces lo..hi (both inclusive) in the stack's order. The two sides
// of a partition never touch each other, so sorting the smaller one first
// (and looping on the larger) gives the same result as lower then upper
// while the nesting stays logarithmic.
void SortPiecesByHP(DravonInventoryElementEntry* pieces, i32 lo, i32 hi)
{
    while (lo < hi)
    {
        if (PiecesShareOneHP(pieces, lo, hi))
        {
            // A partition of equal pieces swaps the middle one to hi, every
            // piece then stays where it is (each joins the lower part in
            // turn) and the lower part lo..hi - 1 is partitioned alike:
            // done here in one pass, not in quadratic time (a large stack
            // of unworn pieces is the usual case).
            for (i32 end = hi; end > lo; --end)
                std::swap(pieces[lo + (end - lo) / 2], pieces[end]);
            return;
        }
        const i32 middle = lo + (hi - lo) / 2;
        std::swap(pieces[middle], pieces[hi]);
        const float pivotHP = pieces[hi].m_hp;
        i32 lowerEnd = lo;
        for (i32 i = lo; i < hi; ++i)
        {
            // "Not above", so a piece whose HP compares with nothing (NaN)
            // joins the lower part.
            if (!(pieces[i].m_hp > pivotHP))
            {
                std::swap(pieces[i], pieces[lowerEnd]);
                ++lowerEnd;
            }
        }
        std::swap(pieces[lowerEnd], pieces[hi]);
        if (lowerEnd - lo < hi - lowerEnd)
        {
            SortPiecesByHP(pieces, lo, lowerEnd - 1);
            lo = lowerEnd + 1;
        }
        else
        {
            SortPiecesByHP(pieces, lowerEnd + 1, hi);
            hi = lowerEnd - 1;
        }
    }
}
} // namespace DravonInventoryElementPieces

void DravonInventoryElement::RegisterRTTI(RTTIClassBuilder<DravonInventoryElement>& builder)
{
    builder.Add("Name", &DravonInventoryElement::m_name, DravonInventoryElementPieces::kStackSavedGameFlags);
    builder.Add("Entries", &DravonInventoryElement::m_entries,
                DravonInventoryElementPieces::kStackSavedGameFlags);
}

DravonInventoryElement::DravonInventoryElement(const DravonItemElementConfig* definition, i32 count)
    : m_definition(definition)
{
    if (definition == nullptr)
        return;
    m_name = definition->m_name;
    AddPieces(count);
}

DravonInventoryElement& DravonInventoryElement::operator=(const DravonInventoryElement& other)
{
    if (this != &other)
    {
        m_definition = other.m_definition;
        m_name = other.m_name;
        m_entries.Assign(other.m_entries);
    }
    return *this;
}

void DravonInventoryElement::LinkDefinition()
{
    m_definition = GetDravonItemConfig().FindEntry(m_name);
}

void DravonInventoryElement::OnPostDeserialize(u32 mode)
{
    (void)mode;
    LinkDefinition();
}

const DravonItemElementConfig* DravonInventoryElement::GetDefinition() const
{
    const DravonItemConfig& items = GetDravonItemConfig();
    // The name is compared only once the pointer is known to be one of the
    // current definitions: the list may have been rebuilt at the same
    // address with another item at this place.
    if (items.HoldsEntry(m_definition) && m_definition->m_name == m_name)
        return m_definition;
    // Quietly: an undefined item was named when the stack was made or read.
    m_definition = m_name.IsEmpty() ? nullptr : items.FindEntryQuietly(m_name);
    return m_definition;
}

bool DravonInventoryElement::AddPieces(i32 n)
{
    const DravonItemElementConfig* definition = GetDefinition();
    if (definition == nullptr || n <= 0)
        return false;
    const i32 room = kMaxPiecesAdded - m_entries.Size();
    if (n > room)
    {
        GameConsole::PrintWarningMessage(
            0, "[WARNING] [DravonInventoryElement] %s takes %d of %d pieces: a stack holds %d",
            m_name.c_str(), room > 0 ? room : 0, n, kMaxPiecesAdded);
        if (room <= 0)
            return false;
        n = room;
    }
    const i32 first = m_entries.Grow(n, true);
    if (first < 0)
        return false;
    const float hp = DravonInventoryElementPieces::DefinitionPieceHP(*definition);
    for (i32 i = first; i < m_entries.Size(); ++i)
        m_entries[i].m_hp = hp;
    return true;
}

i32 DravonInventoryElement::AddEntry(const DravonInventoryElementEntry& piece)
{
    return m_entries.Add(piece);
}

bool DravonInventoryElement::DamageEntry(i32 index, float amount)
{
    if (index < 0 || index >= m_entries.Size())
        return false;
    DravonInventoryElementEntry& piece = m_entries[index];
    if (!piece.CanBeDamaged())
        return false;
    piece.m_hp -= amount;
    if (piece.m_hp > 0.0f)
        return false;
    m_entries.RemoveAt(index);
    return true;
}

void DravonInventoryElement::EquipOne()
{
    for (DravonInventoryElementEntry& piece : m_entries)
    {
        if (!piece.m_isEquipped)
        {
            piece.m_isEquipped = true;
            return;
        }
    }
}

void DravonInventoryElement::UnequipOne()
{
    for (DravonInventoryElementEntry& piece : m_entries)
    {
        if (piece.m_isEquipped)
        {
            piece.m_isEquipped = false;
            return;
        }
    }
}

i32 DravonInventoryElement::GetEquippedCount() const
{
    i32 count = 0;
    for (const DravonInventoryElementEntry& piece : m_entries)
    {
        if (piece.m_isEquipped)
            ++count;
    }
    return count;
}

float DravonInventoryElement::GetMaxHP() const
{
    const DravonItemElementConfig* definition = GetDefinition();
    return definition != nullptr ? DravonInventoryElementPieces::DefinitionPieceHP(*definition) : 1.0f;
}

float DravonInventoryElement::GetMinHP() const
{
    float lowest = GetMaxHP();
    for (const DravonInventoryElementEntry& piece : m_entries)
    {
        if (piece.m_hp < lowest)
            lowest = piece.m_hp;
    }
    return lowest;
}

bool DravonInventoryElement::IsDamaged() const
{
    const float full = GetMaxHP();
    for (const DravonInventoryElementEntry& piece : m_entries)
    {
        if (piece.m_hp < full)
            return true;
    }
    return false;
}

void DravonInventoryElement::SortEntriesByHP()
{
    if (m_entries.Size() < 2)
        return;
    DravonInventoryElementPieces::SortPiecesByHP(m_entries.begin(), 0, m_entries.Size() - 1);
}
