/*
 * Carries out four behaviour-tree actions that reach outside the tree: one calls a global script
 * function, one raises a host event on the agent, and two write to the game log. Their parameters
 * are members that RegisterRTTI exposes to the tree data under fixed names. The script call works
 * in Execute and reads its parameters through the bound-value helpers; the other three work in
 * Start and use their members directly. The outcome goes back as kBehaviourSuccess or
 * kBehaviourFailure, and the two log tasks have no failing path.
 */
#include "game/bt/tasks/ScriptDebugTasks.h"

#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "script/LuaWrapper.h"
#include "script/sandbox/ScriptCallAllowList.h"

// These namespace-scope objects are constructed during static initialisation and nothing below
// refers to them again. Each task class defined in this file has one such line.
static const DravonTaskRegistration<BTTaskDravonExecuteLuaFunction> s_executeLuaFunctionRegistration;
static const DravonTaskRegistration<BTTaskDravonSendEvent> s_sendEventRegistration;
static const DravonTaskRegistration<BTTaskDravonDebugMessage> s_debugMessageRegistration;
static const DravonTaskRegistration<BTTaskDravonEpicBlackboardDump> s_epicBlackboardDumpRegistration;

namespace ScriptDebugTaskHelpers
{
// Takes the place of a null item or action name in the dump, because "%s" must be given a real
// string.
constexpr const char* kNone = "--NONE--";

bool IsEmptyText(const NameString& text)
{
    // Looks only at the first character, so c_str() has to return a non-null pointer even for an
    // empty name.
    return text.c_str()[0] == '\0';
}
} // namespace ScriptDebugTaskHelpers

// ---- Script call ----

void BTTaskDravonExecuteLuaFunction::RegisterRTTI(RTTIClassBuilder<BTTaskDravonExecuteLuaFunction>& builder)
{
    using T = BTTaskDravonExecuteLuaFunction;
    // Execute repeats this literal when it reads the bound value, so a rename has to change both
    // places together.
    builder.Add("FunctionName", &T::m_functionName, kBehaviourPropertyListenable,
                "Nazwa globalnej funkcji zdefiniowanej w skryptach gry lub modu");
    builder.Add("Arguments NameString", &T::m_arguments, kBehaviourPropertyListenable,
                "Argumenty tekstowe w kolejnosci; powiazana zmienna: teksty rozdzielone przecinkami");
}

i32 BTTaskDravonExecuteLuaFunction::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DynarraySafe<NameString> arguments;
    ReadBoundNameList(*this, &ctx, "Arguments NameString", m_arguments, arguments);
    const NameString functionName = ReadBoundName(*this, &ctx, "FunctionName", m_functionName);
    // Tested before the first push, so a closed script host is never handed arguments and nothing
    // is left on its stack.
    if (!g_luaWrapper.IsOpen())
        return kBehaviourFailure;
    // Pushes one value per entry, empty ones included, so the count passed below matches the
    // pushes. For {"door", "", "3"} that is three pushes, the second a null, and a count of 3;
    // leaving out the empty entry would move "3" into the function's second parameter.
    for (const NameString& argument : arguments)
        g_luaWrapper.PushString(ScriptDebugTaskHelpers::IsEmptyText(argument) ? nullptr : argument.c_str());
    // The trailing 0 asks for no results, so there is nothing to pop afterwards. A refused name
    // and an error inside the script both arrive as false, and the tree sees the same failure for
    // either.
    const bool called = CallDataNamedScriptFunction(g_luaWrapper, functionName.c_str(), arguments.Size(), 0);
    return called ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Host event ----

void BTTaskDravonSendEvent::RegisterRTTI(RTTIClassBuilder<BTTaskDravonSendEvent>& builder)
{
    // Registered with flags 0, and Start uses the member as stored, without a bound read.
    builder.Add("EventName", &BTTaskDravonSendEvent::m_eventName, 0,
                "Dokladna nazwa zdarzenia z tabeli zdarzen, np. DRAVON_EVENT_UPDATE");
}

i32 BTTaskDravonSendEvent::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const i32 eventId = FindGameEventId(m_eventName.c_str());
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // A negative id is the lookup's answer for an unknown name. Both lookups are checked together,
    // so nothing is sent unless the event and the agent exist.
    if (eventId < 0 || agent == nullptr)
        return kBehaviourFailure;
    // The final true extends delivery to the agent's child hosts.
    agent->SendGameEvent(eventId, nullptr, true);
    return kBehaviourSuccess;
}

// ---- Log lines ----

void BTTaskDravonDebugMessage::RegisterRTTI(RTTIClassBuilder<BTTaskDravonDebugMessage>& builder)
{
    builder.Add("Message", &BTTaskDravonDebugMessage::m_message, 0, "Tekst wypisywany do logu");
}

i32 BTTaskDravonDebugMessage::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // Through a fixed format: the text is tree data, and a "%" in it must
    // print, not read arguments that were never passed.
    if (!ScriptDebugTaskHelpers::IsEmptyText(m_message))
        GameConsole::PrintWarningMessage(kChannelGeneral, "%s", m_message.c_str());
    return kBehaviourSuccess;
}

void BTTaskDravonEpicBlackboardDump::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEpicBlackboardDump>& builder)
{
    using T = BTTaskDravonEpicBlackboardDump;
    builder.Add("DumpGotoDestination", &T::m_dumpGotoDestination, 0, "Wypisz cel ruchu (GoToDestination)");
    builder.Add("DumpAttackTarget", &T::m_dumpAttackTarget, 0, "Wypisz cel ataku (AttackTarget)");
    builder.Add("DumpRememberedEnemies", &T::m_dumpRememberedEnemies, 0,
                "Wypisz zapamietanych wrogow (RememberedEnemies)");
    builder.Add("DumpTags", &T::m_dumpTags, 0, "Wypisz tagi postaci");
    builder.Add("DumpVariables", &T::m_dumpVariables, 0, "Nazwy zmiennych tekstowych do wypisania");
}

i32 BTTaskDravonEpicBlackboardDump::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // A missing agent still counts as success, so a dump placed in a sequence does not stop the
    // steps after it.
    if (agent == nullptr)
        return kBehaviourSuccess;
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    using ScriptDebugTaskHelpers::kNone;

    // An accessor that meets a variable of another type logs the clash and
    // answers null; its part of the dump is then left out.
    if (m_dumpAttackTarget)
    {
        const DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardAttackTarget);
        // The weak pointer is resolved once, and the raw pointer then serves the whole message.
        const DravonGameEntity* entity = target != nullptr ? target->entity.Get() : nullptr;
        if (entity != nullptr)
        {
            const Vector& position = entity->GetGlobalPosition();
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "EPICDUMP: AttackTarget with name: %s at %f %f %f",
                                      entity->GetName().c_str(), static_cast<double>(position.x),
                                      static_cast<double>(position.y), static_cast<double>(position.z));
        }
        else
        {
            // Reached when the variable could not be read, when it holds no target and when its
            // entity is gone; the log line is the same for all three.
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "EPICDUMP: No attack target set");
        }
    }
    if (m_dumpGotoDestination)
    {
        if (const DravonGoToDestination* destination =
                GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination))
        {
            // Row 3 of the transform holds its translation, which is the point printed.
            const Vector& point = destination->transform[3];
            const DravonGameEntity* item = destination->item.Get();
            const VCDravonItemAction* action = destination->action.Get();
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                      "EPICDUMP: GoToDestination : %f %f %f, to item : %s with action: %s",
                                      static_cast<double>(point.x), static_cast<double>(point.y),
                                      static_cast<double>(point.z),
                                      item != nullptr ? item->GetName().c_str() : kNone,
                                      action != nullptr ? action->GetLuaClassName() : kNone);
        }
    }
    if (m_dumpRememberedEnemies)
    {
        if (const DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(blackboard))
        {
            for (const DravonRememberedEntity& entry : remembered->entries)
            {
                const DravonGameEntity* entity = entry.entity.Get();
                // An entry outlives its entity, so one whose weak pointer has gone null is passed
                // over and the rest are still printed.
                if (entity == nullptr)
                    continue;
                GameConsole::PrintMessage(
                    kLogDefault, kChannelGeneral,
                    "EPICDUMP: Remember enemy with name: %s as: %s at: %f %f %f", entity->GetName().c_str(),
                    entry.rememberedAs.c_str(), static_cast<double>(entry.position.x),
                    static_cast<double>(entry.position.y), static_cast<double>(entry.position.z));
            }
        }
    }
    for (const NameString& name : m_dumpVariables)
    {
        // A null answer skips this name only, and the loop goes on with the next one.
        if (const DravonBlackboardText* text = GetTextVariable(blackboard, name.c_str()))
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "EPICDUMP: Value of %s is %s",
                                      name.c_str(), text->Get());
    }
    if (m_dumpTags)
    {
        for (const NameString& tag : agent->GetTags())
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "EPICDUMP: Tag: %s", tag.c_str());
    }
    return kBehaviourSuccess;
}
