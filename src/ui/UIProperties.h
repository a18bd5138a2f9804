#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class UIElement;

// A bag of named UI values that elements subscribe to. Recipes bind text
// elements to property names as they build them; game code and scripts then
// set a property by name and every element bound to it shows the new value,
// without knowing which elements exist.
//
// Records are created only by Bind: setting a name nobody ever bound does
// nothing. Each record keeps its value as text (always), and as an integer
// and a float when a listener takes those. Listeners are held weakly: a
// released element needs no unbinding; its entry goes at the next set of that
// property. Lookups are binary searches over the records sorted by name in
// NameString order (unsigned byte order of the texts). Main thread only.
class UIProperties
{
public:
    // Value kinds a listener takes (the record's `wanted` bits).
    static constexpr u32 kWantsText = 1;
    static constexpr u32 kWantsFloat = 2;
    static constexpr u32 kWantsInt = 4;

    UIProperties() = default;
    ~UIProperties();
    UIProperties(const UIProperties&) = delete;
    UIProperties& operator=(const UIProperties&) = delete;

    // Finds or creates the record of `name` and adds `element` as a listener;
    // the element receives the current value at once. A record whose name is
    // not among the project's "UI property names" is reported once, when it
    // is created, and works anyway. A null element binds nothing.
    void Bind(const NameString& name, UIElement* element);

    // Sets a copy of the zero-terminated wide text (null: the empty text).
    void SetTextUnicharPtr(const NameString& name, const unichar* text);
    // Sets a UTF-8 text (decoded like every narrow text of the program).
    void SetText(const NameString& name, const char* text);
    // Sets the localised text of `key` with the shared replacement
    // container's "^name^" values filled in.
    void SetTextLocalized(const NameString& name, const char* key);
    void SetTextLocalizedWithReplacements(const NameString& name, const char* key);
    // Sets an integer. The kept text becomes its decimal form whoever
    // listens, so a text listener bound later shows it too.
    void SetInt(const char* name, i32 value);
    // Sets a float: the kept text becomes its "%g" form, integer listeners
    // get its integer part (clamped; 0 for NaN).
    void SetFloat(const char* name, double value);

    // Delivers the current value of `name` to its listeners again, dropping
    // the released ones first. An unknown name does nothing.
    void Notify(const NameString& name);

    // Destroys every record (texts, names and listener references) and frees
    // the list.
    void Clear();
    // Replaces this bag's records by copies of `source`'s (names, values and
    // listeners): the elements bound in `source` then follow both bags. A
    // bag copied onto itself stays as it is. Nobody is notified.
    void CopyRecordsFrom(const UIProperties& source);

    i32 GetCount() const { return m_records.Size(); }
    // Listener entries of `name` (released ones included until the next
    // set); 0 for an unknown name.
    i32 GetListenerCount(const NameString& name) const;

private:
    struct Record
    {
        NameString name;
        // The kinds the live listeners take.
        u32 wanted = 0;
        // The value as zero-terminated wide text; empty (no units) until set.
        Dynarray<unichar> text;
        i32 intValue = 0;
        double floatValue = 0.0;
        DynarraySafe<SafePointer<UIElement>> listeners;
    };

    // The index of the record of `name`, or -1 with `insertAt` set to where
    // it would go.
    i32 Find(const NameString& name, i32* insertAt) const;
    i32 Find(const char* name) const;
    Record* FindRecord(const NameString& name) const;

    // Replaces the record's text by `text` (count includes the terminator),
    // updates the derived values its listeners want and notifies.
    void SetRecordText(Record& record, Dynarray<unichar>& text);
    void NotifyRecord(Record& record);

    // Owned records, sorted by name.
    Dynarray<Record*> m_records;
};

// The global bag (scripts know it as gUIProperties): lives for the whole run
// and is emptied when the engine closes.
UIProperties& GetUIProperties();
