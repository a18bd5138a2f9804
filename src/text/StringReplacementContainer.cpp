/*
 * Turns each kind of value into a StringReplacementEntry and passes it through Set to the body
 * shared by all copies of the handle. The reading methods look for an existing body and do not
 * need one.
 */
#include "text/StringReplacementContainer.h"

#include "text/LanguageService.h"

#include <cstdio>

void StringReplacementContainer::Set(const StringReplacementEntry& entry)
{
    if (StringReplacementContainerInternals* internals = _GetInternals())
        internals->Set(entry);
}

void StringReplacementContainer::Add(const char* name, const char* text)
{
    if (text == nullptr)
        return;
    Set(StringReplacementEntry(NameString(name), NameString(text)));
}

void StringReplacementContainer::Add(const char* name, int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    Set(StringReplacementEntry(NameString(name), NameString(text)));
}

void StringReplacementContainer::AddUnicharPtr(const char* name, const unichar* text)
{
    if (text == nullptr)
        return;
    Set(StringReplacementEntry(NameString(name), text));
}

void StringReplacementContainer::AddLocalized(const char* name, const char* key)
{
    // With no language service installed the name is left unset, just as for a missing text.
    LanguageService* service = GetLanguageService();
    if (service == nullptr)
        return;
    const unichar* text = service->GetString(key, LanguageID{}, true, true);
    if (text != nullptr)
        Set(StringReplacementEntry(NameString(name), text));
}

void StringReplacementContainer::Clear(bool release)
{
    // The shared body is emptied before this handle lets go of it, so with `release` too the other
    // handles lose their values.
    if (StringReplacementContainerInternals* internals = GetInternalsIfAny())
        internals->Clear();
    if (release)
        Detach();
}

const DynarraySafe<StringReplacementEntry>* StringReplacementContainer::GetEntries() const
{
    const StringReplacementContainerInternals* internals = GetInternalsIfAny();
    return internals != nullptr ? &internals->GetEntries() : nullptr;
}

i32 StringReplacementContainer::GetCount() const
{
    const DynarraySafe<StringReplacementEntry>* entries = GetEntries();
    return entries != nullptr ? entries->CurrentSize : 0;
}
