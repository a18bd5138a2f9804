#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "text/HashMap.h"
#include "text/HashMapKeys.h"

#include <json/forwards.h>

class DravonTovelEntry;

// The longest file name made from a translation's name, before "." and an
// extension: with ".lngp.xml" and a save's temporary suffix it still fits a
// host file name.
inline constexpr u32 kTovelFileNameLimit = 200;
// The folder of the packs and their entry files in "locals".
inline constexpr const char* kTovelPacksFolder = "LocalizationPacks";

// The file-name form of a translation's name: one plain file-name component
// by the custom content's rule (letters, digits, space and "-" kept, every
// other character "_"), at most kTovelFileNameLimit characters. False, `out`
// empty, for an empty name, "." or "..", which name no file of their own.
bool MakeTovelFileName(const NameString& translationName, char (&out)[kTovelFileNameLimit + 1]);

// The known translations, keyed by TranslationName, in the order they became
// known; the entries are owned. Not locked: the manager guards it.
class DravonTovelEntries
{
public:
    DravonTovelEntries() = default;
    ~DravonTovelEntries() { Clear(); }
    DravonTovelEntries(const DravonTovelEntries&) = delete;
    DravonTovelEntries& operator=(const DravonTovelEntries&) = delete;

    // Takes `entry` over and lists it under its TranslationName. False, the
    // entry deleted and a warning logged, when the name is refused as a file
    // name (MakeTovelFileName) or already listed, or memory runs out.
    bool Adopt(DravonTovelEntry* entry);
    // Null when no entry has the name.
    DravonTovelEntry* Find(const NameString& translationName) const;
    i32 GetCount() const { return m_map.GetCount(); }
    DravonTovelEntry* GetAt(i32 index) const { return m_map[index].Value; }
    // Deletes every entry.
    void Clear();

    // Merges a catalogue body (JSON, comments allowed: an array of objects
    // of string members) into the entries, element by element, each logged:
    // a translation not yet known becomes a new entry; a known one whose
    // "GenDate" differs is flagged as having a newer version and takes the
    // new "DownloadUrl" (everything else it keeps). A body that is not JSON
    // or not an array changes nothing; elements that are not objects, or
    // whose "TranslationName" is refused, are passed over with a warning.
    // ReadCatalogue and then MergeCatalogue of the list read.
    void MergeCatalogue(const char* text, u32 size);
    // The parse of a catalogue body on its own: it needs no entries, so a
    // caller that guards the entries runs it outside its lock. False, with
    // the warning, for a body that is not JSON or not an array.
    static bool ReadCatalogue(const char* text, u32 size, Json::Value& list);
    // Merges the elements of a list that ReadCatalogue accepted.
    void MergeCatalogue(const Json::Value& list);

private:
    HashMap<HashMapEntry<NameString, DravonTovelEntry*>, NameStringKeys> m_map;
};
