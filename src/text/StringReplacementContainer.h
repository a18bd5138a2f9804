#pragma once
#include "core/containers/SingleThreadedRefCounted.h"
#include "core/text/StringReplacement.h"
#include "platform/Types.h"

// A small set of named values substituted into localised texts at their
// "^name^" placeholders: a cheap handle onto a shared, counted body (made on
// the first add), so a text element can keep the values its caller set up.
// Copies of a handle share the body and see each other's adds. Setting a
// name again replaces its value in place. Main thread only.
class StringReplacementContainer : public SingleThreadedRefCountedObject<StringReplacementContainerInternals>
{
public:
    // The value becomes `text` (the wide value emptied); a null text does nothing.
    void Add(const char* name, const char* text);
    // The value becomes `value` formatted with "%d".
    void Add(const char* name, int value);
    // The wide value becomes a copy of `text` (the narrow value emptied); a
    // null text does nothing.
    void AddUnicharPtr(const char* name, const unichar* text);
    // The wide value becomes the text of `key` in the current language, with
    // fallback and a logged missing key; a missing text does nothing.
    void AddLocalized(const char* name, const char* key);
    // Empties the set; with `release` this handle then drops its share of the
    // body, so its next add starts a fresh one that other handles do not see.
    void Clear(bool release);

    // The values for substitution (AppendTextWithReplacements); null while
    // the handle has no body.
    const DynarraySafe<StringReplacementEntry>* GetEntries() const;
    i32 GetCount() const;

private:
    void Set(const StringReplacementEntry& entry);
};
