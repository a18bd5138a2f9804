#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// The most general ways out of a tree: a call to a global script function
// with text arguments, a host event raised on the agent by its name, and
// lines in the log (a plain debug line, or a dump of what the agent's
// blackboard holds). None keeps per-agent state; each ends within one
// update.

// Calls the global script function "FunctionName" with "Arguments
// NameString" as string arguments, in list order (an empty one as nil), and
// no results. Both parameters may be bound: the list as comma-separated
// text. Succeeds (0) when the call ran without error; fails (1) without a
// script host, when the name is refused by the rule of data-named calls
// (ScriptCallAllowList.h: only functions that scripts defined, never
// library, loader or engine functions; a warning names the function), or
// when the call raised an error (logged by the script host). The script
// stack is left as it was found either way.
class BTTaskDravonExecuteLuaFunction
    : public RTTIReflectedNode<BTTaskDravonExecuteLuaFunction, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonExecuteLuaFunction";
    static constexpr const char* kTaskHelpText =
        "Wywoluje globalna funkcje skryptu z argumentami tekstowymi (puste jako nil), bez wynikow.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonExecuteLuaFunction>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_functionName;
    DynarraySafe<NameString> m_arguments;
};

// Raises the host event named "EventName" (the exact, case-sensitive name
// of the event table, e.g. "DRAVON_EVENT_UPDATE") on the agent and its child
// hosts, with no payload. Fails (1) for a name the table does not hold and
// without an agent.
class BTTaskDravonSendEvent : public RTTIReflectedNode<BTTaskDravonSendEvent, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonSendEvent";
    static constexpr const char* kTaskHelpText =
        "Wysyla do postaci (i jej dzieci) zdarzenie o podanej nazwie, bez danych.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonSendEvent>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_eventName;
};

// Logs "Message" as a warning line, text for text (never read as a format:
// a "%s" in tree data prints as "%s"); an empty message logs nothing.
// Always succeeds.
class BTTaskDravonDebugMessage : public RTTIReflectedNode<BTTaskDravonDebugMessage, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonDebugMessage";
    static constexpr const char* kTaskHelpText = "Wypisuje podany tekst do logu jako ostrzezenie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonDebugMessage>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_message;
};

// Writes trace lines (severity 0) about the agent's blackboard, in this
// order: the attack target, the go-to destination, the live remembered
// enemies, the text variables named in "DumpVariables", then the agent's
// tags, each part behind its switch. Reading goes through the blackboard's
// accessors, so a dump creates the variables it names when they are absent.
// Always succeeds.
class BTTaskDravonEpicBlackboardDump
    : public RTTIReflectedNode<BTTaskDravonEpicBlackboardDump, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEpicBlackboardDump";
    static constexpr const char* kTaskHelpText =
        "Wypisuje do logu cel ataku, cel ruchu, zapamietanych wrogow, wybrane zmienne i tagi postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEpicBlackboardDump>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_dumpGotoDestination = true;
    bool m_dumpAttackTarget = true;
    bool m_dumpRememberedEnemies = true;
    bool m_dumpTags = false;
    DynarraySafe<NameString> m_dumpVariables;
};
