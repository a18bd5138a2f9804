/*
 * Gathers named values for one analytics request and turns them into a JSON body for a transport.
 * The Add methods append through AppendValue, BuildBody sorts the values by kind, and Send runs
 * the closing sequence on the worker. The m_done flag hands the object back: until it is set,
 * other threads must leave the contents alone.
 */
#include "online/AnalyticsRequest.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "online/AnalyticsTransport.h"

#include <cstring>
#include <json/json.h>

namespace
{
void CopyName(char (&target)[kAnalyticsNameBytes], const char* name)
{
    // strncpy writes no terminator when the name fills the limit, so the last byte is set
    // separately.
    std::strncpy(target, name != nullptr ? name : "", kAnalyticsNameBytes - 1);
    target[kAnalyticsNameBytes - 1] = '\0';
}
} // namespace

VornexAnalyticsRequestInternals::VornexAnalyticsRequestInternals() = default;

VornexAnalyticsRequestInternals::~VornexAnalyticsRequestInternals()
{
    ReleaseValues();
}

void VornexAnalyticsRequestInternals::SetTableName(const char* name)
{
    CopyName(m_tableName, name);
}

AnalyticsValue* VornexAnalyticsRequestInternals::AppendValue(const char* name, AnalyticsValueKind kind)
{
    AnalyticsValue value = {};
    CopyName(value.name, name);
    value.kind = kind;
    const i32 index = m_values.Add(value);
    // The pointer leads into m_values itself; callers fill the value in at once, before another
    // Add can move the storage.
    return index >= 0 ? &m_values[index] : nullptr;
}

bool VornexAnalyticsRequestInternals::AddInt(const char* name, i32 value)
{
    AnalyticsValue* record = AppendValue(name, kAnalyticsInt);
    if (record != nullptr)
    {
        record->intValue = value;
    }
    return record != nullptr;
}

bool VornexAnalyticsRequestInternals::AddFloat(const char* name, float value)
{
    AnalyticsValue* record = AppendValue(name, kAnalyticsFloat);
    if (record != nullptr)
    {
        record->floatValue = value;
    }
    return record != nullptr;
}

bool VornexAnalyticsRequestInternals::AddString(const char* name, const char* text)
{
    // The text is copied before the record is appended, so a failed allocation leaves no
    // half-filled value in the request. An empty text stays null and still counts as a value.
    char* copy = nullptr;
    if (text != nullptr && text[0] != '\0')
    {
        const size_t length = std::strlen(text);
        copy = static_cast<char*>(MemAlloc(length + 1));
        if (copy == nullptr)
        {
            return false;
        }
        std::memcpy(copy, text, length + 1);
    }
    AnalyticsValue* record = AppendValue(name, kAnalyticsString);
    if (record == nullptr)
    {
        // No record took ownership of the copy, so it must be freed here.
        MemFree(copy);
        return false;
    }
    record->stringValue = copy;
    return true;
}

std::string VornexAnalyticsRequestInternals::BuildBody() const
{
    // A default Json::Value is null and becomes an object at its first named entry, which is why a
    // section without values is written as null.
    Json::Value ints;
    Json::Value floats;
    Json::Value strings;
    for (const AnalyticsValue& value : m_values)
    {
        switch (value.kind)
        {
        case kAnalyticsInt:
            ints[value.name] = value.intValue;
            break;
        case kAnalyticsFloat:
            floats[value.name] = static_cast<double>(value.floatValue);
            break;
        case kAnalyticsString:
            strings[value.name] = value.stringValue != nullptr ? value.stringValue : "";
            break;
        }
    }
    Json::Value root;
    root["tableName"] = m_tableName;
    root["intValues"] = ints;
    root["floatValues"] = floats;
    root["stringValues"] = strings;
    Json::FastWriter writer;
    return writer.write(root);
}

void VornexAnalyticsRequestInternals::Send(AnalyticsTransport& transport)
{
    const std::string body = BuildBody();
    GameConsole::PrintMessage(kLogDefault, kChannelAnalytics, "Request to send:\n%s", body.c_str());
    m_error = transport.Send(body);
    ReleaseValues();
    m_tableName[0] = '\0';
    GameConsole::PrintMessage(kLogDefault, kChannelAnalytics, "Request complete: %d", m_error ? 0 : 1);
    // Set last: a thread that sees done may read m_error or reuse the request, so the error, the
    // release and the final log line must all come before it.
    m_done.store(true);
}

void VornexAnalyticsRequestInternals::ReleaseValues()
{
    for (AnalyticsValue& value : m_values)
    {
        MemFree(value.stringValue);
    }
    m_values.Clear();
}
