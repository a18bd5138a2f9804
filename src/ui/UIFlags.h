#pragma once
#include "platform/Types.h"

// The constants of the element model that scripts share (registered under
// these names by the script bindings).

// The element's flag word.
inline constexpr u32 UIFLAG_TRANSPARENT = 0x1;
inline constexpr u32 UIFLAG_HIDDEN = 0x2;
inline constexpr u32 UIFLAG_CLEARZATSTART = 0x4;
inline constexpr u32 UIFLAG_FOLLOWMOUSE = 0x8;
inline constexpr u32 UIFLAG_FOCUSABLEWITHMOUSE = 0x10;
inline constexpr u32 UIFLAG_PIXELPERFECTFONT = 0x60; // two bits
inline constexpr u32 UIFLAG_VIEWCULLING = 0x80;
inline constexpr u32 UIFLAG_NOSPECIALTAGSUBSTITUTION = 0x100;
inline constexpr u32 UIFLAG_HIERARCHICALANCHOR = 0x200;
inline constexpr u32 UIFLAG_FOCUSABLEWITHGAMEPAD = 0x400;
inline constexpr u32 UIFLAG_DRAWPENDINGUIELEMENTS = 0x800;
inline constexpr u32 UIFLAG_DRAWDEBUGBOX = 0x1000;
inline constexpr u32 UIFLAG_PERSISTENTTAP = 0x2000;
inline constexpr u32 UIFLAG_TEXTTAG = 0x4000;
inline constexpr u32 UIFLAG_APPENDSPACETOCOMPUTETEXTLENGTH = 0x8000;
inline constexpr u32 UIFLAG_FADEATPARENTBORDERUPDOWN = 0x10000;
inline constexpr u32 UIFLAG_FADEATPARENTBORDERLEFTRIGHT = 0x20000;
inline constexpr u32 UIFLAG_FREEZEALIGNMENTOFFSET = 0x40000;
inline constexpr u32 UIFLAG_DEPTHTEST = 0x80000;
inline constexpr u32 UIFLAG_DRAWPENDINGUIELEMENTSBEFORE = 0x200000;
inline constexpr u32 UIFLAG_FADECHILDREN = 0x400000;
inline constexpr u32 UIFLAG_DISABLEFADE = 0x800000;
inline constexpr u32 UIFLAG_TEXTBOXOFTEXTRECIPE = 0x1000000;
inline constexpr u32 UIFLAG_CLIPCHILDREN = 0x4000000;
inline constexpr u32 UIFLAG_ORTHOPROJECTION = 0x8000000;
inline constexpr u32 UIFLAG_DRAWZEROALPHA = 0x10000000;
inline constexpr u32 UIFLAG_BLOCKFOCUS = 0x20000000;
inline constexpr u32 UIFLAG_AUTOLAYOUT = 0x40000000;
inline constexpr u32 UIFLAG_CLIPCHILDRENSTENCIL = 0x80000000;

// State bit that gives a focused tri-state element the highlighted look in
// place of the selected one.
inline constexpr u32 UISTATE_FOCUS_HIGHLIGHT = 0x400;

// Window alignment.
inline constexpr i32 UIWINDOWALIGNMENT_NONE = 0;
inline constexpr i32 UIWINDOWALIGNMENT_LEFT = 1;
inline constexpr i32 UIWINDOWALIGNMENT_RIGHT = 2;
inline constexpr i32 UIWINDOWALIGNMENT_TOP = 3;
inline constexpr i32 UIWINDOWALIGNMENT_BOTTOM = 4;
inline constexpr i32 UIWINDOWALIGNMENT_LEFTTOP = 5;
inline constexpr i32 UIWINDOWALIGNMENT_LEFTBOTTOM = 6;
inline constexpr i32 UIWINDOWALIGNMENT_RIGHTTOP = 7;
inline constexpr i32 UIWINDOWALIGNMENT_RIGHTBOTTOM = 8;

// Aspect scaling.
inline constexpr i32 UIWINDOWASPECTSCALING_NONE = 0;
inline constexpr i32 UIWINDOWASPECTSCALING_HORIZONTAL = 1;
inline constexpr i32 UIWINDOWASPECTSCALING_VERTICAL = 2;
inline constexpr i32 UIWINDOWASPECTSCALING_BOTH = 3;

// Colour mode.
inline constexpr i32 UICOLOR_STATIC = 0;
inline constexpr i32 UICOLOR_MULTIPLYBYPARENTALPHA = 1;
inline constexpr i32 UICOLOR_MULTIPLYBYPARENTCOLOR = 2;

// Blend modes of the screen-quad pipeline (5 to 9 come from recipes).
inline constexpr i32 BLEND_NONE = 0;
inline constexpr i32 BLEND_ALPHA = 1;
inline constexpr i32 BLEND_ADD = 2;
inline constexpr i32 BLEND_ADDALPHA = 3;
inline constexpr i32 BLEND_INVALPHA = 4;

// Action flags: the easing in the low three bits, then the options.
inline constexpr u32 UIACTIONFLAG_LINEAR = 0;
inline constexpr u32 UIACTIONFLAG_HALFSINE = 1;
inline constexpr u32 UIACTIONFLAG_INVHALFSINE = 2;
inline constexpr u32 UIACTIONFLAG_SINE = 3;
inline constexpr u32 UIACTIONFLAG_HALFSINESLOW = 4;
inline constexpr u32 UIACTIONFLAG_EASINGMASK = 0x7;
inline constexpr u32 UIACTIONFLAG_REPEAT = 8;
inline constexpr u32 UIACTIONFLAG_GAMEPLAYTIME = 16;
inline constexpr u32 UIACTIONFLAG_SYSTEMTIME = 32;
inline constexpr u32 UIACTIONFLAG_REMOVEOTHERACTIONS = 64;
inline constexpr u32 UIACTIONFLAG_DONOTWAIT = 128;
inline constexpr u32 UIACTIONFLAG_RESETIFNOPRESET = 256;
