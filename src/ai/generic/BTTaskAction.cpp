/*
 * Logs each stage of a leaf's run and keeps no state of its own between the calls. Start answers
 * running, which lets the run go on to Execute, and Execute answers success at once, so the action
 * never spans ticks.
 */
#include "ai/generic/BTTaskAction.h"

#include "core/log/GameConsole.h"

static const RTTIRegistration<BTTaskAction> s_btTaskActionRegistration;

namespace
{
// Behaviour-tree debug lines.
constexpr u8 kBehaviourTreeLogChannel = 9;
} // namespace

i32 BTTaskAction::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GameConsole::PrintMessage(kLogSuccess, kBehaviourTreeLogChannel, "Start Action %s -> Action", GetName());
    return kBehaviourRunning;
}

i32 BTTaskAction::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GameConsole::PrintMessage(kLogSuccess, kBehaviourTreeLogChannel, "Execute Behaviour Tree: %s -> Action",
                              GetName());
    return kBehaviourSuccess;
}

// Logs the same line for a normal end and an interrupted one.
void BTTaskAction::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)ctx;
    (void)base;
    (void)interrupted;
    GameConsole::PrintMessage(kLogSuccess, kBehaviourTreeLogChannel, "Finish Action %s -> Action", GetName());
}
