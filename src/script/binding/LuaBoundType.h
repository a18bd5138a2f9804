#pragma once
#include <string>

// The script class name a C++ type is bound under, set once when a package
// declares the type (LuaClassBinding, LuaPackage::DeclareType) and read by
// every conversion of that type. Null until declared: a value of an
// undeclared type converts to null and pushes as nil.
template <typename T> struct LuaBoundType
{
    static inline const char* name = nullptr;
    // "const " + name: the read-only view's class.
    static inline std::string constName;

    static void Set(const char* scriptName)
    {
        name = scriptName;
        constName = std::string("const ") + scriptName;
    }
    static const char* Name(bool readOnly) { return readOnly ? constName.c_str() : name; }
};
