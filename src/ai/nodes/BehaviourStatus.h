#pragma once
#include "platform/Types.h"

// Results of every tick and condition check of a behaviour node.
enum BehaviourStatus : i32
{
    kBehaviourSuccess = 0,
    kBehaviourFailure = 1,
    kBehaviourRunning = 2,
};

// The state of a node's per-agent record while the node is not running.
inline constexpr i32 kBehaviourStateIdle = -1;

// Values of a node's "Breakpoint": stored for tools, read by nothing here.
enum BehaviourBreakpoint : u32
{
    kBehaviourBreakpointNone = 0,
    kBehaviourBreakpointEnter = 1,
    kBehaviourBreakpointExit = 2,
    kBehaviourBreakpointBoth = 3,
};

// Property flags of node inputs and editor-only fields.
inline constexpr u32 kBehaviourPropertyListenable = 0x80000;
inline constexpr u32 kBehaviourPropertyEditorOnly = 0x6002;
inline constexpr u32 kBehaviourPropertyEditorEnum = 0x6080;
