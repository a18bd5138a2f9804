#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonFloatRangeDef.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// One news broadcast a custom scenario's radio may carry: its text key and
// where it falls relative to the period it belongs to (a crime season, the
// winter, the whole war...). The custom scenario generator places it; this
// record only holds the material.
//
// Held through owned pointers in the news lists of the custom radio
// settings, so a list element may be empty (null); readers pass those over.
class DravonCustomNewsRadioEntry : public RTTIReflected<DravonCustomNewsRadioEntry, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomNewsRadioEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomNewsRadioEntry>& builder);

    // Editor hint on "TimeRange" and the news lists; no effect on the forms.
    static constexpr u32 kEditorHintFlags = 0x500000;

    // Where the broadcast day lies relative to the period [a, b]: at a, at
    // b, the offset before a, the offset before b, the offset after a.
    enum OccuranceMode : u32
    {
        kOnEventStart = 0,
        kOnEventEnd = 1,
        kBeforeStart = 2,
        kBeforeEnd = 3,
        kNotRelated = 4,
    };
    // The stored names of the modes, in value order, null-terminated.
    static const char* const kOccuranceModeNames[];

    // A copy of this entry of its own class.
    virtual DravonCustomNewsRadioEntry* Clone() const { return new DravonCustomNewsRadioEntry(*this); }

    // Same class and every key equal.
    bool operator==(const DravonCustomNewsRadioEntry& other) const { return ObjectsEqual(this, &other); }

    // The offset range: whole days when m_timeInDays, else fractions of the
    // war's duration.
    DravonFloatRangeDef m_timeRange;
    bool m_timeInDays = true;
    NameString m_localizedEntry;
    u32 m_occuranceMode = kOnEventStart;
};

// A news broadcast that is used only by chance, and only in a war long
// enough for it.
class DravonCustomRandomNewsRadioEntry
    : public RTTIReflected<DravonCustomRandomNewsRadioEntry, DravonCustomNewsRadioEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomRandomNewsRadioEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomRandomNewsRadioEntry>& builder);

    DravonCustomRandomNewsRadioEntry* Clone() const override
    {
        return new DravonCustomRandomNewsRadioEntry(*this);
    }

    float m_occuranceProbability = 0.0f;
    u32 m_minWarDurationInDays = 0;
};

// Owned news entries; freeing the list deletes them.
using DravonCustomNewsRadioEntryList = DynarrayOfPointers<DravonCustomNewsRadioEntry>;
using DravonCustomRandomNewsRadioEntryList = DynarrayOfPointers<DravonCustomRandomNewsRadioEntry>;

// Replaces `destination` by copies of `source`'s entries, each of its own
// class; empty elements stay empty. False when memory runs out (the
// destination then holds the entries copied so far).
bool CopyNewsEntries(DravonCustomNewsRadioEntryList& destination,
                     const DravonCustomNewsRadioEntryList& source);
bool CopyNewsEntries(DravonCustomRandomNewsRadioEntryList& destination,
                     const DravonCustomRandomNewsRadioEntryList& source);
