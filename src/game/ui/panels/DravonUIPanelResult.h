#pragma once
#include "platform/Types.h"

class SafePointerRoot;
class UIElement;

// What a panel reports to its opener's completion callback each time it
// stops being the active panel: its root element, its result value
// (DravonUIPanelController::GetResult: 0 unless the panel kind gives one,
// such as the button a message box was answered with) and two fields that
// are always 0xFFFF.
struct DravonUIPanelResult
{
    static constexpr u32 kUnusedField = 0xFFFF;

    UIElement* Root = nullptr;
    i64 Result = 0;
    u32 FirstField = kUnusedField;
    u32 SecondField = kUnusedField;
};

// A completion callback: `target` is the opener's live target object,
// `result` lives for the call only.
using DravonUIPanelCompletionCallback = void (*)(SafePointerRoot* target, DravonUIPanelResult* result);
