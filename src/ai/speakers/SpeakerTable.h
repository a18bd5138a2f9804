#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// The named string values that a change-property decorator puts in force for
// its subtree, read by the nodes below through their property listeners.
//
// Entries are kept sorted by name with a case-insensitive comparison (both
// sides lower-cased; a null name sorts as the empty name). Lookups ignore
// case, but Set replaces only an entry of exactly the same name: "Foo" set
// after "foo" is a second entry, and a lookup of either finds one of them.
//
// One table exists per change-property decorator and agent; every entry
// into the decorator's scope fills it with texts lent by the shared tree
// (SetLent), or keeps the last fill when that is provably what a refill
// would give (NoteLentFill), so entering a scope copies nothing. Game-update
// thread only.
class SpeakerTable
{
public:
    struct Entry
    {
        // Null for a null or empty text. Owned copies unless lent (SetLent).
        const char* name;
        const char* value;
        bool ownsName;
        bool ownsValue;
    };

    SpeakerTable() = default;
    ~SpeakerTable();
    SpeakerTable(const SpeakerTable&) = delete;
    SpeakerTable& operator=(const SpeakerTable&) = delete;

    // Index of the entry whose name equals `name` ignoring case, or -1.
    i32 Find(const char* name) const;
    bool Contains(const char* name) const { return Find(name) != -1; }
    // Replaces the value of the entry named exactly `name`, else inserts a
    // new entry after every entry not above it. A null value is kept as null
    // (the typed reads then log it). Nothing changes when memory runs out.
    void Set(const char* name, const char* value);
    // As Set, but keeps the caller's texts in place instead of copying them:
    // they must outlive the entry (until the next Clear or Set of the name).
    // The shared tree's speaker and listener texts qualify, since the tree
    // does not change while agents run it, and every scope entry refills its
    // table (or finds that the same texts are lent again) before anything
    // reads it.
    void SetLent(const char* name, const char* value);
    // Destroys every entry.
    void Clear();

    // A fill lent wholly from texts that stay in place while a tree runs (a
    // scope's own speakers) gives the same entries every time, so a scope
    // may keep it instead of refilling. NoteLentFill records, right after
    // such a fill, the texts it lent (each name and value as passed to
    // SetLent, in order). The table still holds exactly that fill when
    // IsLentFillIntact (no Set, SetLent or Clear since, and as many texts)
    // and each GetLentFillText is the text lent now. Fills of more than
    // kMaxLentFillTexts texts are not recorded.
    static constexpr i32 kMaxLentFillTexts = 16;
    void NoteLentFill(const char* const* texts, i32 count);
    bool IsLentFillIntact(i32 count) const
    {
        return m_lentFillCount == count && m_lentFillRevision == m_revision;
    }
    const char* GetLentFillText(i32 index) const { return m_lentFillTexts[index]; }

    // The typed reads of the entry found by name. Callers test Contains first;
    // an absent name reads as null, 0, 0.0 or false without a message.
    //
    // The value text (null for a null value).
    const char* GetValueText(const char* name) const;
    // Leading blanks, an optional sign, then decimal digits up to the first
    // other character; 0 without digits.
    i32 GetInt(const char* name) const;
    // The longest decimal floating-point number at the start; 0.0 when none.
    float GetFloat(const char* name) const;
    // True only for "1" and "true", exactly.
    bool GetBool(const char* name) const;
    // Index of the first choice equal to the value (case-sensitive); 0 when
    // none is.
    i32 GetChoiceIndex(const char* name, const char* const* choices, i32 choiceCount) const;
    // The value split at every comma, in order and untrimmed: a trailing comma
    // gives a final empty piece, an empty value one empty piece. `pieces` is
    // replaced. Values of any length.
    void GetList(const char* name, DynarraySafe<NameString>& pieces) const;

    i32 GetCount() const { return m_entries.Size(); }
    const Entry& GetEntry(i32 index) const { return m_entries[index]; }

private:
    // Inserts or replaces; `copy` says whether the texts are copied (and then
    // owned) or lent.
    void Store(const char* name, const char* value, bool copy);
    // The value of the entry found by name; `found` tells whether there is one.
    const char* FindValue(const char* name, bool& found) const;
    // The value for a typed read, or null after logging a null value; `found`
    // as above.
    const char* ValueForRead(const char* name, bool& found) const;

    Dynarray<Entry> m_entries;
    // Changes with every Set, SetLent and Clear.
    u32 m_revision = 0;
    // The recorded lent fill: the revision right after it (valid only while
    // m_lentFillCount is not negative) and its texts.
    u32 m_lentFillRevision = 0;
    i32 m_lentFillCount = -1;
    const char* m_lentFillTexts[kMaxLentFillTexts] = {};
    // Whether an entry may own a copy since the last Clear (else Clear frees
    // nothing).
    bool m_ownsTexts = false;
};
