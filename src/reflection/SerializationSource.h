#pragma once
#include "filesystem/path/LogicalPath.h"

// The name of the source (a file, a template, a scene) the current thread is
// reading reflected objects from, so that messages about its content can say
// where the content came from. Entry points that know the name open a scope
// around the read; scopes nest, and the innermost names the source:
//
//     const SerializationSourceScope source(path);
//     object.XMLDeserialize(*element, 0);
//
// Each thread has its own name: reads on other threads neither see nor
// change it.
class SerializationSourceScope
{
public:
    // `name` must stay valid until the scope ends. A null or empty name
    // leaves the outer one in place.
    explicit SerializationSourceScope(const char* name);
    // Restores the name that was current when the scope began.
    ~SerializationSourceScope();
    SerializationSourceScope(const SerializationSourceScope&) = delete;
    SerializationSourceScope& operator=(const SerializationSourceScope&) = delete;

private:
    const char* m_outer;
};

// A scope naming a file by its logical path, built from (name, extension,
// directory) as the file system builds it; a path that does not fit leaves
// the outer name in place.
class SerializationFileScope
{
public:
    SerializationFileScope(const char* name, const char* extension, const char* directory);
    SerializationFileScope(const SerializationFileScope&) = delete;
    SerializationFileScope& operator=(const SerializationFileScope&) = delete;

private:
    // Built before the scope that names it.
    char m_path[kMaxPathLength];
    SerializationSourceScope m_scope;
};

// The innermost name set on this thread, or kUnnamedSerializationSource.
const char* GetSerializationSourceName();

inline constexpr const char* kUnnamedSerializationSource = "an unnamed source";
