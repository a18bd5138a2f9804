#pragma once
#include "platform/Types.h"

// Bits of the serialisation mode passed through every reflected read and write.
enum SerializationMode : u32
{
    // Leave out properties flagged kPropertySkipInMode1.
    kModeSkipFlagged = 0x1,
    // Writers byte-swap multi-byte values for a big-endian target; readers never swap.
    kModeByteSwap = 0x2,
    // Do not open an entity-reference batch.
    kModeNoReferenceBatch = 0x4,
    // This class level only, no ancestors.
    kModeThisLevelOnly = 0x8,
    // Solid files and streams carry the layout check value and a payload CRC-32.
    kModeChecked = 0x10,
};

// Starts a versioned class level in the solid form, followed by the level's
// version; neither is ever swapped.
inline constexpr u32 kSolidLevelMarker = 0xDEADD00Du;

// Property flags with behaviour in the forms; every other bit is an editor
// hint that is stored and folded into the layout check value like the rest.
enum RTTIPropertyFlags : u32
{
    kPropertySkipInMode1 = 0x4,
    kPropertyEnumerated = 0x80,
    kPropertyNoXML = 0x2000,
    kPropertyNoSolid = 0x4000,
    kPropertyListedByBehaviourNodes = 0x80000,
    kPropertyUsesCreator = 0x8000000,
};

// Editor hint: the text is edited as several lines.
inline constexpr u32 kPropertyHintMultiLine = 0x100;
// Editor hint: an array is edited as a list.
inline constexpr u32 kPropertyHintList = 0x100000;

// Type codes returned by RTTIProperty::GetTypeCode. Codes 5, 26, 30-34, 36-43
// and 46 are not assigned.
enum RTTITypeCode : u32
{
    kTypeGroup = 0,
    kTypeSeparator = 1,
    kTypeArray = 2,
    kTypeEmbeddedObject = 3,
    kTypeEmbeddedPolyPointer = 4,
    kTypeArrayOfObjectPointers = 6,
    kTypeArrayOfEmbeddedObjects = 7,
    kTypeArrayOfPolyPointers = 8,
    kTypeFloat = 9,
    kTypeInt = 10,
    kTypeUnsignedInt = 11,
    kTypeUnsignedShort = 12,
    kTypeText = 13,
    kTypeWideText = 14,
    kTypeVector = 15,
    kTypeVector3 = 16,
    kTypeBoundingBox4 = 17,
    kTypeQuaternion = 18,
    kTypeMatrix = 19,
    kTypeBool = 20,
    kTypeGUID = 21,
    kTypeNameString = 22,
    kTypeHDRColor = 23,
    kTypeChar = 24,
    kTypeUnsignedChar = 25,
    kTypeStaticBitVector = 27,
    kTypeBitVector = 28,
    kTypeMemoryBlock = 29,
    kTypeEmbeddedObjectPointer = 35,
    kTypeVector2 = 44,
    kTypeXMLValue = 45,
    kTypeEntityPointer = 47,
    kTypeEntitySafePointer = 48,
};
