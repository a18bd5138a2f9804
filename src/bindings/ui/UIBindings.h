#pragma once

class LuaModuleScope;
struct lua_State;

// The UI package, registered by OpenUIPackage in this order: the constants,
// the property bags, the element class, the element pointer and the event
// agent, pictures and lists, the picture atlas with its constants, then the
// remaining element classes and text services.

// Every constant family but the picture atlas's (UIFLAG_, UIWINDOWALIGNMENT_,
// UICOLOR_, UIENTITYTRACKING_, UIACTIONFLAG_, BLEND_, TEXTALIGNMENT_,
// UITEXTCONVERSION_, UIWINDOWASPECTSCALING_, UIEVENT_, UIEVENTFLAG_).
void BindUIConstants(LuaModuleScope& module);
// StringReplacementContainer, UIProperties and the variable gUIProperties.
void BindUIPropertyClasses(LuaModuleScope& module);
void BindUIElementClass(LuaModuleScope& module);
// LuaUIPointer and UIEventLuaAgent.
void BindUIPointerAndEventAgent(LuaModuleScope& module);
void BindUIPictureClass(LuaModuleScope& module);
void BindUIListClass(LuaModuleScope& module);
// The PICTUREATLAS_ constants, then UIPictureAtlas.
void BindUIPictureAtlasClass(LuaModuleScope& module);
// UIBlur and UIVideo.
void BindUIBlurAndVideoClasses(LuaModuleScope& module);
// UITextBase, UIText, UITextBox and UIUniTextInput.
void BindUITextClasses(LuaModuleScope& module);
// UITemplateView and UIRoundedRect.
void BindUITemplateViewAndRoundedRectClasses(LuaModuleScope& module);
// UIScreen and UIScreenWithPanels.
void BindUIScreenClasses(LuaModuleScope& module);
// GameStringPartitioner and UICreditsHelper.
void BindUITextServiceClasses(LuaModuleScope& module);
void BindUIButtonClass(LuaModuleScope& module);
void BindUIScrollPaneClass(LuaModuleScope& module);
// UILayout: no creation form, only Relayout.
void BindUILayoutClass(LuaModuleScope& module);

// The tenth package's globals: uitext_printtable (text box, table [, key
// list]) and uielement_getprefab.
void RegisterUITextPrintTable(lua_State* state);
