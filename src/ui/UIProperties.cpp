#include "ui/UIProperties.h"

#include "core/log/GameConsole.h"
#include "core/text/CodePage.h"
#include "core/text/StringReplacement.h"
#include "core/text/TextBuffer.h"
#include "reflection/config/ProjectConfig.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageService.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
// Texts read as numbers are narrowed into a buffer of this many bytes
// (terminator included); longer texts are read from their first part.
constexpr i32 kNumberBufferSize = 100;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Narrows as much of the wide text as fits the number buffer (whole
// characters only). Null text gives the empty text.
void NarrowForNumber(const unichar* text, char (&buffer)[kNumberBufferSize])
{
    buffer[0] = 0;
    if (!text)
        return;
    i32 units = 0;
    while (text[units] != 0 && units < kNumberBufferSize - 1)
        ++units;
    i32 bytes = 0;
    while (units > 0 &&
           (!NarrowLength(&bytes, text, units, GetSystemCodePage()) || bytes >= kNumberBufferSize))
        --units;
    if (units > 0 && ToNarrowN(buffer, kNumberBufferSize - 1, text, units, GetSystemCodePage()))
        buffer[bytes] = 0;
}

// Decimal integer as the C library reads one: leading blanks, an optional
// sign, the digits up to the first other character; 0 when there are none.
// Out-of-range values are clamped instead of overflowing.
i32 ReadPropertyInt(const unichar* text)
{
    char buffer[kNumberBufferSize];
    NarrowForNumber(text, buffer);
    const char* c = buffer;
    while (IsBlank(*c))
        ++c;
    bool negative = false;
    if (*c == '+' || *c == '-')
        negative = *c++ == '-';
    i64 value = 0;
    for (; *c >= '0' && *c <= '9'; ++c)
    {
        value = value * 10 + (*c - '0');
        if (value > i64(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<i32>(value);
}

// Decimal number with '.' as the separator whatever the process locale;
// leading blanks and a '+' are allowed; 0 when the text does not start with
// a number.
double ReadPropertyFloat(const unichar* text)
{
    char buffer[kNumberBufferSize];
    NarrowForNumber(text, buffer);
    const char* c = buffer;
    while (IsBlank(*c))
        ++c;
    if (*c == '+' && c[1] != '-')
        ++c;
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(c, buffer + std::strlen(buffer), value);
    return result.ec == std::errc() ? value : 0.0;
}

// The ASCII form of a number as a zero-terminated wide text.
void WidenAscii(const char* ascii, Dynarray<unichar>& out)
{
    out.Clear();
    for (const char* c = ascii; *c != 0; ++c)
        out.Add(static_cast<unichar>(static_cast<unsigned char>(*c)));
    out.Add(0);
}

u32 AcceptedKinds(const UIElement& element)
{
    u32 kinds = 0;
    if (element.AcceptsTextProperty())
        kinds |= UIProperties::kWantsText;
    if (element.AcceptsFloatProperty())
        kinds |= UIProperties::kWantsFloat;
    if (element.AcceptsIntProperty())
        kinds |= UIProperties::kWantsInt;
    return kinds;
}

bool IsListening(const SafePointer<UIElement>& listener)
{
    const UIElement* element = listener.Get();
    return element != nullptr && !element->IsReleased();
}

bool IsKnownPropertyName(const NameString& name)
{
    for (const NameString& known : g_projectConfig.m_uiPropertyNames)
    {
        if (known == name)
            return true;
    }
    return false;
}

// Unsigned byte order of two texts, the order NameString::Compare gives.
int CompareText(const char* a, const char* b)
{
    const int order = std::strcmp(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
} // namespace

UIProperties::~UIProperties()
{
    Clear();
}

i32 UIProperties::Find(const NameString& name, i32* insertAt) const
{
    i32 low = 0;
    i32 high = m_records.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const int order = m_records[middle]->name.Compare(name);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (insertAt)
        *insertAt = low;
    return -1;
}

i32 UIProperties::Find(const char* name) const
{
    const char* text = name ? name : "";
    i32 low = 0;
    i32 high = m_records.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const int order = CompareText(m_records[middle]->name.c_str(), text);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return -1;
}

UIProperties::Record* UIProperties::FindRecord(const NameString& name) const
{
    const i32 index = Find(name, nullptr);
    return index >= 0 ? m_records[index] : nullptr;
}

void UIProperties::Bind(const NameString& name, UIElement* element)
{
    if (!element)
        return;
    i32 insertAt = 0;
    i32 index = Find(name, &insertAt);
    if (index < 0)
    {
        Record* created = new Record;
        created->name = name;
        if (m_records.InsertAt(created, insertAt) < 0)
        {
            delete created;
            return;
        }
        index = insertAt;
        if (!IsKnownPropertyName(name))
            GameConsole::PrintErrorMessage(
                kChannelScriptFiles, "%s doesn't exist in project config uipropertynames", name.c_str());
    }
    Record& record = *m_records[index];
    record.listeners.Add(SafePointer<UIElement>(element));

    const unichar* text = record.text.Size() > 0 ? record.text.Data : nullptr;
    const u32 kinds = AcceptedKinds(*element);
    if (kinds & kWantsInt)
        record.intValue = ReadPropertyInt(text);
    if (kinds & kWantsFloat)
        record.floatValue = ReadPropertyFloat(text);
    record.wanted |= kinds;

    // The delivery may run any code of the element's class; the values are
    // taken first so that a listener changing the bag sees no half-done bind.
    const i32 intValue = record.intValue;
    const double floatValue = record.floatValue;
    Dynarray<unichar> textCopy;
    if ((kinds & kWantsText) && text)
        textCopy.Append(record.text.Data, record.text.Size());
    SafePointer<UIElement> listener(element);
    if (kinds & kWantsText)
        element->OnTextPropertyChanged(textCopy.Size() > 0 ? textCopy.Data : nullptr);
    if ((kinds & kWantsInt) && IsListening(listener))
        element->OnIntPropertyChanged(intValue);
    if ((kinds & kWantsFloat) && IsListening(listener))
        element->OnFloatPropertyChanged(static_cast<float>(floatValue));
}

void UIProperties::SetTextUnicharPtr(const NameString& name, const unichar* text)
{
    Record* record = FindRecord(name);
    if (!record)
        return;
    Dynarray<unichar> copy;
    if (text)
        AppendText(copy, text);
    copy.Add(0);
    SetRecordText(*record, copy);
}

void UIProperties::SetText(const NameString& name, const char* text)
{
    Record* record = FindRecord(name);
    if (!record)
        return;
    Dynarray<unichar> wide;
    const i32 length = text ? static_cast<i32>(std::strlen(text)) : 0;
    if (length > 0)
    {
        const i32 units = WideLength(text, length);
        if (units <= 0 || !wide.SetSize(units + 1) ||
            !ToWide(wide.Data, units + 1, text, GetSystemCodePage()))
            wide.Clear();
        else
            wide[units] = 0;
    }
    if (wide.Size() == 0)
        wide.Add(0);
    SetRecordText(*record, wide);
}

void UIProperties::SetTextLocalized(const NameString& name, const char* key)
{
    SetTextLocalizedWithReplacements(name, key);
}

void UIProperties::SetTextLocalizedWithReplacements(const NameString& name, const char* key)
{
    Record* record = FindRecord(name);
    if (!record)
        return;
    // A missing key (logged by the lookup) sets the empty text, so the
    // elements do not go on showing a value that no longer applies.
    LanguageService* language = GetLanguageService();
    const unichar* localized =
        (language && key && key[0] != 0) ? language->GetString(key, LanguageID(), true, true) : nullptr;
    Dynarray<unichar> text;
    if (localized)
    {
        const DynarraySafe<StringReplacementEntry>* entries = GetDefaultReplacementContainer().GetEntries();
        const DynarraySafe<StringReplacementEntry> none;
        AppendTextWithReplacements(text, localized, entries ? *entries : none);
    }
    text.Add(0);
    SetRecordText(*record, text);
}

void UIProperties::SetInt(const char* name, i32 value)
{
    const i32 index = Find(name);
    if (index < 0)
        return;
    Record& record = *m_records[index];
    // The text is kept in step whoever listens: a text listener bound later
    // takes the value from it.
    char ascii[16];
    std::snprintf(ascii, sizeof(ascii), "%d", value);
    WidenAscii(ascii, record.text);
    record.intValue = value;
    record.floatValue = value;
    NotifyRecord(record);
}

void UIProperties::SetFloat(const char* name, double value)
{
    const i32 index = Find(name);
    if (index < 0)
        return;
    Record& record = *m_records[index];
    char ascii[32];
    std::snprintf(ascii, sizeof(ascii), "%g", value);
    WidenAscii(ascii, record.text);
    record.floatValue = value;
    if (std::isnan(value))
        record.intValue = 0;
    else if (value >= double(INT_MAX))
        record.intValue = INT_MAX;
    else if (value <= double(INT_MIN))
        record.intValue = INT_MIN;
    else
        record.intValue = static_cast<i32>(value);
    NotifyRecord(record);
}

void UIProperties::SetRecordText(Record& record, Dynarray<unichar>& text)
{
    record.text = std::move(text);
    const unichar* value = record.text.Size() > 0 ? record.text.Data : nullptr;
    if (record.wanted & kWantsInt)
        record.intValue = ReadPropertyInt(value);
    if (record.wanted & kWantsFloat)
        record.floatValue = ReadPropertyFloat(value);
    NotifyRecord(record);
}

void UIProperties::Notify(const NameString& name)
{
    if (Record* record = FindRecord(name))
        NotifyRecord(*record);
}

void UIProperties::NotifyRecord(Record& record)
{
    bool dropped = false;
    for (i32 i = record.listeners.Size() - 1; i >= 0; --i)
    {
        if (!IsListening(record.listeners[i]))
        {
            record.listeners.RemoveAt(i);
            dropped = true;
        }
    }
    if (dropped)
    {
        record.wanted = 0;
        for (const SafePointer<UIElement>& listener : record.listeners)
            record.wanted |= AcceptedKinds(*listener.Get());
    }

    // Listeners run code of their own classes, which may bind, set or clear
    // this bag: the delivery works on copies of the listeners and the value,
    // so the record may change or go meanwhile.
    const u32 wanted = record.wanted;
    const i32 intValue = record.intValue;
    const double floatValue = record.floatValue;
    Dynarray<unichar> text;
    if ((wanted & kWantsText) && record.text.Size() > 0)
        text.Append(record.text.Data, record.text.Size());
    DynarraySafe<SafePointer<UIElement>> listeners;
    listeners.Assign(record.listeners);

    for (const SafePointer<UIElement>& listener : listeners)
    {
        UIElement* element = listener.Get();
        if (!IsListening(listener))
            continue;
        const u32 kinds = AcceptedKinds(*element) & wanted;
        if (kinds & kWantsText)
            element->OnTextPropertyChanged(text.Size() > 0 ? text.Data : nullptr);
        if ((kinds & kWantsInt) && IsListening(listener))
            element->OnIntPropertyChanged(intValue);
        if ((kinds & kWantsFloat) && IsListening(listener))
            element->OnFloatPropertyChanged(static_cast<float>(floatValue));
    }
}

void UIProperties::Clear()
{
    for (Record* record : m_records)
        delete record;
    m_records.Free();
}

void UIProperties::CopyRecordsFrom(const UIProperties& source)
{
    if (&source == this)
        return;
    Clear();
    for (const Record* from : source.m_records)
    {
        Record* copy = new (std::nothrow) Record;
        if (!copy)
            return;
        copy->name = from->name;
        copy->wanted = from->wanted;
        copy->intValue = from->intValue;
        copy->floatValue = from->floatValue;
        if (!copy->text.Assign(from->text) || !copy->listeners.Assign(from->listeners) ||
            m_records.Add(copy) < 0)
        {
            delete copy;
            return;
        }
    }
}

i32 UIProperties::GetListenerCount(const NameString& name) const
{
    const Record* record = FindRecord(name);
    return record ? record->listeners.Size() : 0;
}

UIProperties& GetUIProperties()
{
    // Never destroyed: the engine's close empties it, and a static object's
    // destructor could run after the name pool its records refer to is gone.
    static UIProperties* properties = new UIProperties;
    return *properties;
}
