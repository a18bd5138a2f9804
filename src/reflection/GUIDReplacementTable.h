#pragma once
#include "core/containers/Dynarray.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// One renaming of a GUID during a load.
class GUIDReplacementEntry : public RTTIReflected<GUIDReplacementEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "GUIDReplacementEntry";
    static void RegisterRTTI(RTTIClassBuilder<GUIDReplacementEntry>& builder);

    SimpleGUID m_original;
    SimpleGUID m_replacement;
};

// Maps "Original" GUIDs to their "Replacement", entries sorted by original in
// SimpleGUID::Compare order. An entity-reference batch keeps one open so a
// load can rename GUIDs on the fly. Main (game) thread only.
class GUIDReplacementTable : public RTTIReflected<GUIDReplacementTable, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "GUIDReplacementTable";
    static void RegisterRTTI(RTTIClassBuilder<GUIDReplacementTable>& builder);

    // Inserts after every entry with the same original; with `replace` set an
    // existing entry for `original` is overwritten instead. False when memory
    // runs out.
    bool Add(const SimpleGUID& original, const SimpleGUID& replacement, bool replace);
    // The replacement of `guid`, or `guid` itself when it has none.
    SimpleGUID Find(const SimpleGUID& guid) const;
    i32 GetCount() const { return m_entries.CurrentSize; }

private:
    i32 Search(const SimpleGUID& guid, bool upper) const;

    DynarraySafe<GUIDReplacementEntry> m_entries;
};
