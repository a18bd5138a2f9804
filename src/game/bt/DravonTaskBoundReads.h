#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class BehaviourNode;
class BehaviourTreeInstance;

// Reads of a task parameter that a tree may bind to a tree variable. The
// node's first listener whose "Property" is the parameter's display name
// (exact) names the variable; the value is the stored one when the node has
// no such listener, when there is no instance, when no variable scope is in
// force, or when the scope in force lacks the variable (an outer scope's
// variable that the nearest change-property decorator does not pass on is
// not in it). Otherwise the variable's text converts as follows:
//
//   int, unsigned   decimal digits after blanks and a sign, up to the first
//                   other character; 0 without digits
//   float           the longest decimal number at the start; 0.0 when none
//   bool            true exactly for "1" and "true"
//   name            the text interned
//   name list       the text split at every comma, untrimmed: "a,b," gives
//                   three names, the last empty; "" gives one empty name
//
// A variable that exists without a text logs "Speaker: \"%s\" has NULL
// value" (channel 12) for the numeric and bool reads, which give 0, 0.0 or
// false; a name then reads as the empty name and a list as one empty name,
// without a line.
bool ReadBoundBool(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter, bool stored);
i32 ReadBoundInt(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter, i32 stored);
u32 ReadBoundUInt(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter, u32 stored);
float ReadBoundFloat(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter,
                     float stored);
NameString ReadBoundName(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter,
                         const NameString& stored);
// Replaces `out` with the bound or stored list (the caller's own copy).
void ReadBoundNameList(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter,
                       const DynarraySafe<NameString>& stored, DynarraySafe<NameString>& out);
