#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class RTTIClass;
class RTTIProperty;
class SolidReader;
class SolidWriter;

// The solid form of one class, worked out once from its record: the levels in
// order, the properties each mode leaves in, and runs of adjacent members
// whose bytes are their encoding (RTTISolidShape), which are copied as one
// block with one bounds check. Everything else is handed to the property, as
// the property-by-property path does. Both paths produce the same bytes, read
// the same values, and fail at the same byte with the same message: a run
// that does not fit is read or written property by property.
//
// A plan holds no mutable state; once published it is shared by every thread.
// Plans cover little-endian hosts without byte swap (mode bit 0x2 writes
// through the property-by-property path; readers never swap).
class SolidPlan
{
public:
    // The record's plan, or null when memory runs out (the caller then takes
    // the property-by-property path). Called once the record's registration
    // is complete; see RTTIClass::GetSolidPlan.
    static SolidPlan* Build(const RTTIClass& record);

    // Every level of one object (only the record's own in mode bit 0x8).
    void Write(SolidWriter& writer, const void* object) const;
    bool Read(SolidReader& reader, void* object) const;
    // `count` objects of the record's class, `stride` bytes apart from the
    // reflected address `first`: elements of an array of embedded records.
    // Fixed-size elements are reserved, or bounds-checked, once for the array.
    // Reading opens no entity-reference batch.
    void WriteElements(SolidWriter& writer, const u8* first, u32 stride, u32 count) const;
    bool ReadElements(SolidReader& reader, u8* first, u32 stride, u32 count) const;

    // A run of bytes copied from or to the object, one handed-over property,
    // or a level's marker and version.
    struct Step
    {
        enum Kind : u8
        {
            kLevelHeader,
            kBlock,
            kProperty,
        };
        Kind m_kind;
        // Block: member offset of its first byte, and its length. Level header:
        // the record's version in m_offset.
        u32 m_offset;
        u32 m_size;
        // The properties the step stands for (indices into the variant's
        // property list); a block that does not fit hands these over one by one.
        u32 m_firstProperty;
        u32 m_endProperty;
        // Block: positions of its bool members, relative to its first byte.
        u32 m_firstBool;
        u32 m_endBool;
    };

    // One class level: its steps after the level header.
    struct Level
    {
        const RTTIClass* m_record;
        u32 m_version;
        // Stored versions below this leave some property unread.
        u32 m_highestSinceVersion;
        // The old-save rule would skip one of its properties.
        bool m_hasOldSaveProperties;
        u32 m_firstStep;
        u32 m_endStep;
    };

    // The plan for one combination of mode bits 0x1 and 0x8.
    struct Variant
    {
        static constexpr u32 kNotFixed = 0xFFFFFFFFu;

        Dynarray<Level> m_levels;
        Dynarray<Step> m_steps;
        Dynarray<const RTTIProperty*> m_properties;
        Dynarray<u32> m_bools;
        // Encoded size when every step is a header or a block (writing), and
        // also no level is versioned (reading: a level may lack its header).
        u32 m_fixedWriteSize = kNotFixed;
        u32 m_fixedReadSize = kNotFixed;
    };

private:
    const Variant& VariantFor(u32 mode) const;
    bool ReadLevel(SolidReader& reader, const Variant& variant, const Level& level, void* object) const;

    Variant m_variants[4];
};

// Switches the solid form between the plans and the property-by-property
// path, process-wide; both give the same results, so tests compare them. On
// by default. Any thread may switch; a call under way may then take either
// path for its nested objects, which changes nothing.
void SetSolidPlansEnabled(bool enabled);
bool AreSolidPlansEnabled();
