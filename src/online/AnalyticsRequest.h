#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

#include <atomic>
#include <string>

class AnalyticsTransport;

inline constexpr u32 kAnalyticsNameBytes = 128; // at most 127 characters

enum AnalyticsValueKind : u32
{
    kAnalyticsInt = 0,
    kAnalyticsFloat = 1,
    kAnalyticsString = 2,
};

// One named value of a request. The string is an owned MemAlloc copy, null
// for an empty or null text.
struct AnalyticsValue
{
    char name[kAnalyticsNameBytes];
    AnalyticsValueKind kind;
    i32 intValue;
    float floatValue;
    char* stringValue;
};

// The contents of one analytics request. Filled on the main thread while its
// slot is open; after a committed End only the worker touches it until it
// sets `done`.
class VornexAnalyticsRequestInternals
{
public:
    VornexAnalyticsRequestInternals();
    virtual ~VornexAnalyticsRequestInternals();
    VornexAnalyticsRequestInternals(const VornexAnalyticsRequestInternals&) = delete;
    VornexAnalyticsRequestInternals& operator=(const VornexAnalyticsRequestInternals&) = delete;

    // Copies at most 127 characters; null gives the empty name.
    void SetTableName(const char* name);
    const char* GetTableName() const { return m_tableName; }
    // Names longer than 127 characters are cut. False when memory runs out.
    bool AddInt(const char* name, i32 value);
    bool AddFloat(const char* name, float value);
    bool AddString(const char* name, const char* text);
    u32 GetValueCount() const { return static_cast<u32>(m_values.Size()); }

    // The JSON body: {"tableName", "intValues", "floatValues",
    // "stringValues"}, each value section null when it has no value; a later
    // value of the same name replaces an earlier one. Compact form.
    std::string BuildBody() const;
    // Worker thread: builds the body, logs it, hands it to `transport`,
    // records the answer, releases the values and the table name, then (after
    // a full fence) sets done.
    void Send(AnalyticsTransport& transport);

    bool IsDone() const { return m_done.load(); }
    bool HadError() const { return m_error; }

private:
    void ReleaseValues();
    AnalyticsValue* AppendValue(const char* name, AnalyticsValueKind kind);

    std::atomic<bool> m_done{false};
    bool m_error = false;
    char m_tableName[kAnalyticsNameBytes] = {};
    Dynarray<AnalyticsValue> m_values;
};
