#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class LuaSequenceAction;
class RTTIClass;

// One known action class: a built-in one of the game, or one a script
// defined, with its typed parameters and (script classes) its class record
// and live objects.
struct SequenceActionClassEntry
{
    SequenceActionClassEntry() = default;
    ~SequenceActionClassEntry();
    SequenceActionClassEntry(const SequenceActionClassEntry&) = delete;
    SequenceActionClassEntry& operator=(const SequenceActionClassEntry&) = delete;

    // Forgets the class record: out of the registry, then deleted.
    void DropClassRecord();
    // A fresh, empty record under the name and base name.
    bool BuildClassRecord();

    bool Unconfirmed = false;
    i32 LookupIndex = -1;
    i32 ClassId = -1;
    NameString Name;
    NameString BaseName;
    bool Instant = false;
    bool ScriptDefined = false;
    DynarraySafe<NameString> BoolParams;
    DynarraySafe<NameString> IntParams;
    DynarraySafe<NameString> FloatParams;
    DynarraySafe<NameString> StringParams;
    DynarraySafe<NameString> LookupParamNames;
    Dynarray<LuaSequenceAction*> LiveObjects;
    RTTIClass* ClassRecord = nullptr;
};

// The sequence action classes beside the class factory: the game's built-in
// ones and the ones scripts define at run time with typed parameters. Script
// classes survive script reloads: a reload is bracketed by
// BeginLuaActionsSync and EndLuaActionsSync, between which the scripts
// register their classes and parameters again and live objects are laid out
// anew. Class ids never change. One program-wide instance (scripts:
// gSequenceActionFactory). Main thread.
class SequenceActionFactory
{
public:
    SequenceActionFactory() = default;
    ~SequenceActionFactory();
    SequenceActionFactory(const SequenceActionFactory&) = delete;
    SequenceActionFactory& operator=(const SequenceActionFactory&) = delete;

    static SequenceActionFactory& GetInstance();

    // A built-in class, already in the class factory under `name`.
    void RegisterClass(const char* name);
    // A script class: its class id. A name registered before keeps its first
    // base, instant flag and lookup name and is confirmed again. A base that
    // is not a known class becomes "SequenceAction". -1 when the class
    // factory cannot take it.
    i32 RegisterLuaSequenceActionClass(const char* name, const char* baseName, bool instant,
                                       const char* lookupParamName);
    // Type names "bool", "int", "float" and "string"; anything else, an
    // unknown id or a built-in class is ignored.
    void AddLuaSequenceActionParam(i32 classId, const char* paramName, const char* typeName);
    void AddSequenceActionLookupParamName(i32 classId, const char* name);
    void BeginLuaActionsSync();
    // Lays every live object of a re-registered class out anew: slots of
    // dropped parameters go, new parameters get zero slots at the end, the
    // others keep their values.
    void EndLuaActionsSync();
    bool IsOutdated() const { return m_outdated; }
    void SetOutdated(bool outdated) { m_outdated = outdated; }
    // Destroys every entry with its record (engine close). The class ids of
    // script classes are kept: the class factory keeps their registrations
    // for the life of the process, so a script that defines a class again
    // (the next engine start) gets the id the factory creates it by.
    void Clear();

    SequenceActionClassEntry* FindEntry(i32 classId) const;
    SequenceActionClassEntry* FindEntry(const char* name) const;
    i32 GetEntryCount() const { return m_entries.Size(); }
    const DynarraySafe<NameString>& GetLookupNames() const { return m_lookupNames; }

private:
    // A script class's name and the id the class factory registered it under.
    struct ScriptClassId
    {
        NameString Name;
        i32 ClassId = -1;
    };
    // The id the class factory holds for the script class `name`, registered
    // under `baseName` on first use; -1 when the factory cannot take it.
    i32 ScriptClassIdFor(const char* name, const char* baseName);

    bool m_outdated = false;
    DynarrayOfPointers<SequenceActionClassEntry> m_entries;
    DynarraySafe<NameString> m_lookupNames;
    // Not emptied by Clear.
    DynarraySafe<ScriptClassId> m_scriptClassIds;
};

// The program's factory.
SequenceActionFactory& GetSequenceActionFactory();
