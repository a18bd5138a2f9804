#pragma once
#include "platform/Types.h"

class RTTIPolyBaseClass;

// Creates reflected objects by class name, for polymorphic records read back
// from files. Every creatable class registers itself during static
// initialisation; lookups afterwards take no lock (the tables are read-only
// once the program's main function runs). The tables and their texts are
// freed at exit; from then on the factory answers as an empty one.
class ClassFactory
{
public:
    // Allocates and constructs a new object; the id may be ignored. Null on
    // allocation failure.
    using CreateByClassId = RTTIPolyBaseClass* (*)(i32 classId);

    // Copies both names and returns the class id: the index in registration
    // order. A name registered twice keeps both entries, the earlier first.
    // Returns -1 when memory runs out.
    static i32 Register(const char* className, const char* baseClassName, CreateByClassId create);
    // Index of the first entry registered under exactly this name, or -1.
    static i32 FindClassId(const char* className);
    // A new object of exactly this (case-sensitive) class name, or null.
    static RTTIPolyBaseClass* Create(const char* className);

    // Number of registered entries, and the names by class id (null out of range).
    static i32 GetClassCount();
    static const char* GetClassName(i32 classId);
    static const char* GetBaseClassName(i32 classId);
};
