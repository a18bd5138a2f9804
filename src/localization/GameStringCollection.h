#pragma once
#include "localization/tree/GameStringDescription.h"
#include "reflection/RTTIRegistration.h"
#include "text/GameStringCollectionIndex.h"

class GameStringGroup;

// One string of the master collection: its description and where its path
// starts in the collection's path block.
class GameStringCollectionEntry : public RTTIPropertiesBase
{
public:
    static constexpr const char* kRTTIClassName = "GameStringCollectionEntry";
    using Base = RTTIPropertiesBase;
    static void RegisterRTTI(RTTIClassBuilder<GameStringCollectionEntry>& builder);

    i32 StringIndex = 0;
    i32 PathStartOffset = 0;
};

// The compact, read-only form of the master string tree that final builds
// read ("localizations/L10n_QRB.bin"): every string's full path in one block,
// the entries sorted by path, and the descriptions. After every read the
// entries are checked against the path block and the descriptions before
// any lookup uses them; a collection that fails the check answers nothing
// and reports itself invalid. Main thread only.
class GameStringCollection : public RTTIReflected<GameStringCollection, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "GameStringCollection";
    static void RegisterRTTI(RTTIClassBuilder<GameStringCollection>& builder);

    // The description of the string at `path`, or null.
    const GameStringDescription* FindDescription(const char* path) const;
    // Appends every stored path that begins with `text` (a plain prefix).
    void CollectPathsWithPrefix(const char* text, DynarraySafe<NameString>& out) const;

    // Whether the arrays read last passed the check (an empty collection does).
    bool IsValid() const { return m_valid; }
    i32 GetStringCount() const { return m_strings.CurrentSize; }

    // Replaces the contents with the flattened form of the tree below `root`
    // (every string's full path, entries sorted by path). False when memory
    // runs out.
    bool BuildFromTree(const GameStringGroup& root);

    void OnPreDeserialize(u32 mode) override;
    void OnPostDeserialize(u32 mode) override;

private:
    void Reindex();

    Dynarray<char> m_paths;
    DynarraySafe<GameStringCollectionEntry> m_entries;
    DynarraySafe<GameStringDescription> m_strings;
    GameStringCollectionIndex m_index;
    bool m_valid = true;
};
