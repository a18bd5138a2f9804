#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/items/DravonInventoryElementEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

class DravonItemElementConfig;

// A stack: every piece of one item kind held by one inventory. The stack
// knows its item by name ("Name", stored) and by definition (not stored,
// linked again by name after every read); its item count is the number of
// pieces.
//
// The definition is a pointer into the item configuration's list, which a
// load or a reset frees while stacks live on (the shelter's stock outlives
// any reading of the items). Each use checks the pointer against the
// current list and finds the definition again by name when it is no longer
// one of it, so a stack follows its item through every reload. A stack whose
// name the configuration does not define keeps its pieces, without a
// definition: it then gains no new pieces and answers 1.0 as its full HP,
// until a later list defines its item again.
//
// Operations taking a piece index answer false (or change nothing) for an
// index outside the pieces. Stacks live by value in their container's
// list: nothing may hold a weak pointer to one. Main thread only.
class DravonInventoryElement : public RTTIReflected<DravonInventoryElement, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInventoryElement";
    static void RegisterRTTI(RTTIClassBuilder<DravonInventoryElement>& builder);

    // Empty name, no pieces, no definition.
    DravonInventoryElement() = default;
    // A stack of `count` new pieces of `definition` (none for a null one).
    DravonInventoryElement(const DravonItemElementConfig* definition, i32 count);
    // Copies the name, the definition and every piece.
    DravonInventoryElement(const DravonInventoryElement& other) { *this = other; }
    DravonInventoryElement& operator=(const DravonInventoryElement& other);

    // The class's own name.
    virtual const char* GetClassName() const { return kRTTIClassName; }

    // Links the definition again by name (DravonItemConfig::FindEntry, which
    // logs an unknown name and leaves the definition null).
    void LinkDefinition();
    // A stack read on its own links its definition; a container links those
    // of the stacks it reads (a list reads its records without their hooks).
    void OnPostDeserialize(u32 mode) override;

    // The most pieces one stack takes from AddPieces: a script or a data
    // file asking for billions of pieces would otherwise have every one of
    // them allocated.
    static constexpr i32 kMaxPiecesAdded = 1 << 16;

    // Appends `n` new pieces, each at the definition's HP and unused, up to
    // kMaxPiecesAdded in the stack (the rest are refused with a warning).
    // False, with nothing added, without a definition, for n <= 0, when the
    // stack is full or when memory runs out.
    bool AddPieces(i32 n);
    // Appends a copy of `piece` (HP and both flags); the new piece's index,
    // or -1 when memory runs out.
    i32 AddEntry(const DravonInventoryElementEntry& piece);
    // Wears the piece at `index` by `amount` when it wears at all (HP 0 or
    // more). True when that left it at 0 or less: the piece broke and was
    // removed, later pieces moving down one place. False for a piece that
    // never wears, one still above 0, or an index outside the pieces.
    bool DamageEntry(i32 index, float amount);

    // Marks the first unused piece in use; nothing when all are in use.
    void EquipOne();
    // Clears the first piece in use; nothing when none is.
    void UnequipOne();
    i32 GetEquippedCount() const;

    // The definition's HP: what a new piece starts with; 1.0 without a
    // definition.
    float GetMaxHP() const;
    // The smallest of GetMaxHP and every piece's HP.
    float GetMinHP() const;
    // Whether some piece's HP is below GetMaxHP.
    bool IsDamaged() const;

    // Orders the pieces by ascending HP with a quicksort whose steps decide
    // where pieces of equal HP end up (saved games and the trading panel
    // see that order): on a range lo..hi the pivot is the piece at
    // (lo + hi) / 2 and trades places with the piece at hi; every piece of
    // lo..hi - 1 whose HP is not above the pivot's is swapped, in turn, into
    // the next place of the lower part; the piece after the lower part then
    // trades places with the pivot at hi, and both sides are sorted alike.
    void SortEntriesByHP();

    i32 GetCount() const { return m_entries.Size(); }
    const NameString& GetName() const { return m_name; }
    // The current definition of the stack's item, or null when the item
    // configuration defines none (see above); never a pointer into an
    // earlier list.
    const DravonItemElementConfig* GetDefinition() const;
    DynarraySafe<DravonInventoryElementEntry>& GetEntries() { return m_entries; }
    const DynarraySafe<DravonInventoryElementEntry>& GetEntries() const { return m_entries; }

private:
    // The definition last found; GetDefinition refreshes it.
    mutable const DravonItemElementConfig* m_definition = nullptr;
    NameString m_name;
    DynarraySafe<DravonInventoryElementEntry> m_entries;
};
