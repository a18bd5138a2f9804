#pragma once

// The messages of polymorphic objects read from data whose class cannot be
// kept. Each is one error line that names the source being read
// (SerializationSource.h), so that a modder's file with a misspelt or
// misplaced class can be found.

// What the reader does with an element it cannot keep.
enum class PolyElementFate
{
    // Left out of its list; the rest of the list loads.
    Dropped,
    // The pointer that would hold it stays null.
    LeftNull,
    // The read stops: the object's payload has no length, so nothing after
    // it can be found.
    ReadStops,
};

// The class `className` read for `propertyName` is unknown to the class
// factory (`classKnown` false) or is not a `baseClassName`.
void LogUnmadePolymorphicElement(const char* className, bool classKnown, const char* baseClassName,
                                 const char* propertyName, PolyElementFate fate);
// An XML entry of the list `propertyName` names no class (or a name longer
// than `maxLength` characters); it is dropped.
void LogPolymorphicEntryWithoutClass(const char* propertyName, unsigned maxLength);
