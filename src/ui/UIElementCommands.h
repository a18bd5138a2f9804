#pragma once
#include "platform/Types.h"

// The render commands of the element family (entry function
// UIElement::_OnRenderCommand). After the element's address each carries the
// payload listed here, packed, fields in this order; the executor reads
// exactly that. Numbers not listed are not used.
enum UIElementCommandKind : u32
{
    kUICommandDestroy = 0,              // none
    kUICommandAddChild = 1,             // u64 child
    kUICommandRemoveChild = 2,          // u64 child
    kUICommandDeleteChildren = 3,       // none
    kUICommandRaiseFlag = 4,            // u32 bits, u8 recursive
    kUICommandClearFlag = 5,            // u32 bits, u8 recursive
    kUICommandRaiseState = 6,           // u32 bits
    kUICommandClearState = 7,           // u32 bits
    kUICommandWindowAlignment = 8,      // i32
    kUICommandAspectScaling = 9,        // i32
    kUICommandPosition = 10,            // Vector
    kUICommandPositionWithMask = 11,    // Vector value, Vector mask
    kUICommandAnchor = 12,              // Vector
    kUICommandRotation = 13,            // Vector (degrees)
    kUICommandScale = 14,               // Vector
    kUICommandSize = 15,                // Vector
    kUICommandSelectionFrame = 16,      // Vector
    kUICommandColor = 17,               // Vector (linear)
    kUICommandBlendMode = 18,           // i32
    kUICommandColorMode = 19,           // i32
    kUICommandTag = 20,                 // u32 n, n bytes (n counts the zero)
    kUICommandExtraParam = 21,          // Vector
    kUICommandRemoveActions = 23,       // i32 channel (-1 all)
    kUICommandAddAction = 24,           // u64 action
    kUICommandTrackedPosition = 25,     // Vector projected, f32 base scale, i32 flags
    kUICommandRaiseExtraFlag = 27,      // u32 bits, u8 recursive
    kUICommandMorphIntoConnection = 29, // u64 a, u64 b
};

// The kind ranges of the other element families, each with its own entry
// function and executor.
inline constexpr u32 kUIScreenCommandFirst = 30;
inline constexpr u32 kUIPictureCommandFirst = 37;
inline constexpr u32 kUIPictureAtlasCommand = 44;
inline constexpr u32 kUITextBaseCommandFirst = 45;
inline constexpr u32 kUITextCommandFirst = 56;
inline constexpr u32 kUITextBoxCommandFirst = 60;
inline constexpr u32 kUITemplateViewCommandFirst = 68;
inline constexpr u32 kUIRoundedRectCommand = 73;
inline constexpr u32 kUIBlurCommandFirst = 74;
inline constexpr u32 kUIListCommandFirst = 76;
inline constexpr u32 kUIScrollPaneCommandFirst = 86;
inline constexpr u32 kUILayoutCommand = 99;

// Kinds that two files of a family share: the one that posts and the one
// that executes.
inline constexpr u32 kUIPictureTextureCommand = kUIPictureCommandFirst;              // 37
inline constexpr u32 kUITemplateViewSetTemplate = kUITemplateViewCommandFirst;       // 68
inline constexpr u32 kUITemplateViewShaderPreset = kUITemplateViewCommandFirst + 1;  // 69
inline constexpr u32 kUITemplateViewRestart = kUITemplateViewCommandFirst + 3;       // 71
inline constexpr u32 kUITemplateViewContentMatrix = kUITemplateViewCommandFirst + 4; // 72
