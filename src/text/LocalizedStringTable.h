#pragma once
#include "platform/Types.h"
#include "text/HashMap.h"
#include "text/HashMapKeys.h"

struct UsedCharacterTable;

// One key's text in one language. Key, text and variants are owned (MemAlloc
// blocks) by the table that holds the entry.
struct LocalizedStringEntry
{
    // A path such as Menu/Options/Title; may be empty.
    char* Key = nullptr;
    // The text as stored, form tags included; null for a key whose text was
    // set empty (such a key counts as missing).
    unichar* Text = nullptr;
    // [primary][secondary] form selector (0 or 1): the text with its form
    // tags resolved, made on first use.
    unichar* Variants[2][2] = {};
    i32 Next = -1;
    // The key's hash, kept by the table's map.
    u32 Hash = 0;
};

// One language's texts by narrow key. Texts handed out stay valid until their
// key's text is replaced or removed, or the table goes. Main thread only.
class LocalizedStringTable
{
public:
    using Map = HashMap<LocalizedStringEntry, NarrowTextKeys>;

    LocalizedStringTable() = default;
    ~LocalizedStringTable();
    LocalizedStringTable(const LocalizedStringTable&) = delete;
    LocalizedStringTable& operator=(const LocalizedStringTable&) = delete;

    // Prepares for `count` entries (see HashMap::Reserve), so reading a file
    // of known size never rehashes.
    bool Reserve(u32 count) { return m_map.Reserve(count); }

    // Index of the entry with `key`, or -1.
    i32 Find(const char* key) const { return m_map.Find(key); }
    // The text of `key` for the two form selectors (kFormMasculine,
    // kFormFeminine or kFormNone; any value above kFormNone counts as none):
    // the raw text when both are none, otherwise the cached variant with each
    // "none" taken as masculine, resolved on first use. Null when the key is
    // missing or its text is null.
    const unichar* GetVariant(const char* key, u32 primary, u32 secondary);
    // The address of the key's text pointer (editors read the text in place),
    // or of a static null pointer when the key is missing. Valid until the
    // table changes.
    const unichar* const* GetTextSlot(const char* key) const;

    // Takes over `entry` (key, text, variants) unless its key is present or
    // memory runs out: false, and the caller still owns what it passed.
    bool Insert(const LocalizedStringEntry& entry);
    // Removes the key and frees its key, text and variants; the last entry
    // moves into its place. False when absent.
    bool Remove(const char* key);
    // Null key: nothing. A text: copied (an empty text is stored as null)
    // into the key's entry, whose old text and variants are freed, or into a
    // new entry with a copy of the key (an empty key is stored as null). Null
    // text: the key is removed.
    void SetString(const char* key, const unichar* text);
    // Gives entry `index` the new text `text` (a MemAlloc block, now owned by
    // the table), freeing its old text and every cached variant.
    void ReplaceText(i32 index, unichar* text);

    // Marks every character of every text (see UsedCharacterTable::MarkText).
    void MarkUsedCharacters(UsedCharacterTable& table) const;

    i32 GetCount() const { return m_map.GetCount(); }
    const LocalizedStringEntry& GetEntry(i32 index) const { return m_map[index]; }
    const Map& GetMap() const { return m_map; }

private:
    Map m_map;
};

// Copies of texts in the table's own blocks (MemAlloc, zero-terminated):
// null for a null text or when memory runs out.
char* CopyStringKey(const char* key);
unichar* CopyStringText(const unichar* text);
// Frees a key, a text and every variant of an entry no table holds any more.
void FreeStringEntry(LocalizedStringEntry& entry);
