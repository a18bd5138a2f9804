#pragma once
#include "ui/UIElementCommands.h"

// The scroll pane's render commands (entry function
// UIScrollPane::_OnRenderCommand). After the element's address each carries
// the payload listed here, packed, in this order.
inline constexpr u32 kUIScrollPaneMeasure = kUIScrollPaneCommandFirst;         // 86 none
inline constexpr u32 kUIScrollPaneTouchDown = kUIScrollPaneCommandFirst + 1;   // 87 none
inline constexpr u32 kUIScrollPanePinchStart = kUIScrollPaneCommandFirst + 2;  // 88 none
inline constexpr u32 kUIScrollPaneRelease = kUIScrollPaneCommandFirst + 3;     // 89 none
inline constexpr u32 kUIScrollPanePinchEnd = kUIScrollPaneCommandFirst + 4;    // 90 none
inline constexpr u32 kUIScrollPaneDrag = kUIScrollPaneCommandFirst + 5;        // 91 Vector pointer
inline constexpr u32 kUIScrollPaneSetBorder = kUIScrollPaneCommandFirst + 6;   // 92 f32
inline constexpr u32 kUIScrollPaneFocus = kUIScrollPaneCommandFirst + 7;       // 93 u64 element
inline constexpr u32 kUIScrollPaneShow = kUIScrollPaneCommandFirst + 8;        // 94 u64 element
inline constexpr u32 kUIScrollPaneReset = kUIScrollPaneCommandFirst + 9;       // 95 none
inline constexpr u32 kUIScrollPaneWheel = kUIScrollPaneCommandFirst + 10;      // 96 f32 delta
inline constexpr u32 kUIScrollPaneZoom = kUIScrollPaneCommandFirst + 11;       // 97 see below
inline constexpr u32 kUIScrollPaneScrollBy = kUIScrollPaneCommandFirst + 12;   // 98 Vector offset
inline constexpr u32 kUIScrollPaneCommandEnd = kUIScrollPaneCommandFirst + 13; // first kind not ours

// Zoom payload: Vector point, f32 zoom, f32 seconds, 8 reserved bytes
// (written as zero, skipped).
inline constexpr u32 kUIScrollPaneZoomPayloadBytes = 16 + 4 + 4 + 8;
