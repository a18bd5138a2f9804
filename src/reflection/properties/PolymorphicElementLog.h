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

// While one lives on a thread, that thread reports no dropped element: for
// a check read whose payload, when it reads whole, is then read again for
// real (which reports them), so that each is reported once. An element that
// stops the read is still reported: the real read then never runs.
class DroppedElementReportsMuted
{
public:
    DroppedElementReportsMuted();
    ~DroppedElementReportsMuted();
    DroppedElementReportsMuted(const DroppedElementReportsMuted&) = delete;
    DroppedElementReportsMuted& operator=(const DroppedElementReportsMuted&) = delete;

private:
    bool m_outer;
};

// The class `className` read for `propertyName` is unknown to the class
// factory (`classKnown` false) or is not a `baseClassName`.
void LogUnmadePolymorphicElement(const char* className, bool classKnown, const char* baseClassName,
                                 const char* propertyName, PolyElementFate fate);
// An XML entry of the list `propertyName` names no class (or a name longer
// than `maxLength` characters); it is dropped.
void LogPolymorphicEntryWithoutClass(const char* propertyName, unsigned maxLength);
