// The UI package's constant families (all but the picture atlas's, which
// come with its class), read-only, their values taken from the
// UI's own enumerations (one source for scripts and engine), registered
// family by family in the package's order.
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIConstantRegistration.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/UIScreen.h"
#include "ui/elements/UITextBase.h"

#include <lua.hpp>

namespace
{
// Registry key of the table that holds every UI constant's value by name.
const char kUIConstantValuesKey = 0;

// The getter of one constant: its name is the closure's third upvalue (see
// LuaRowTable::ReadOnlyVariable).
int ReadUIConstant(lua_State* state)
{
    // The key is the address of kUIConstantValuesKey, not its content, so no string key in the
    // registry can collide with it. The const_cast only satisfies the void* parameter; nothing
    // writes through the pointer.
    lua_pushlightuserdata(state, const_cast<char*>(&kUIConstantValuesKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    // A raw read needs a real table, so this test must come before the lookup below. Without it, a
    // state whose registry holds no value table would be indexed through nil.
    if (!lua_istable(state, -1))
    {
        // Lua takes the top value as the result, so this nil is what the script reads; the value
        // fetched from the registry stays beneath it and is discarded on return.
        lua_pushnil(state);
        return 1;
    }
    // The name goes on top of the table, and the raw read swaps it for its value: [table, name]
    // becomes [table, value]. A name that was never stored reads nil. One getter serves every
    // constant because only this upvalue differs between the closures.
    lua_pushvalue(state, lua_upvalueindex(3));
    lua_rawget(state, -2);
    return 1;
}

// Each row pairs a script name with an enumerator by hand, and the compiler does not check that
// the two match. The name is also the key the getter looks up, so it must be unique across all the
// families, not just within this one.
constexpr LuaConstant kUIFlagConstants[] = {
    {"UIFLAG_TRANSPARENT", UIFLAG_TRANSPARENT},
    {"UIFLAG_HIDDEN", UIFLAG_HIDDEN},
    {"UIFLAG_CLEARZATSTART", UIFLAG_CLEARZATSTART},
    {"UIFLAG_FOLLOWMOUSE", UIFLAG_FOLLOWMOUSE},
    {"UIFLAG_FOCUSABLEWITHMOUSE", UIFLAG_FOCUSABLEWITHMOUSE},
    {"UIFLAG_PIXELPERFECTFONT", UIFLAG_PIXELPERFECTFONT},
    {"UIFLAG_NOSPECIALTAGSUBSTITUTION", UIFLAG_NOSPECIALTAGSUBSTITUTION},
    {"UIFLAG_HIERARCHICALANCHOR", UIFLAG_HIERARCHICALANCHOR},
    {"UIFLAG_DRAWPENDINGUIELEMENTS", UIFLAG_DRAWPENDINGUIELEMENTS},
    {"UIFLAG_DRAWDEBUGBOX", UIFLAG_DRAWDEBUGBOX},
    {"UIFLAG_PERSISTENTTAP", UIFLAG_PERSISTENTTAP},
    {"UIFLAG_TEXTTAG", UIFLAG_TEXTTAG},
    {"UIFLAG_APPENDSPACETOCOMPUTETEXTLENGTH", UIFLAG_APPENDSPACETOCOMPUTETEXTLENGTH},
    {"UIFLAG_FADEATPARENTBORDERUPDOWN", UIFLAG_FADEATPARENTBORDERUPDOWN},
    {"UIFLAG_FADEATPARENTBORDERLEFTRIGHT", UIFLAG_FADEATPARENTBORDERLEFTRIGHT},
    {"UIFLAG_FREEZEALIGNMENTOFFSET", UIFLAG_FREEZEALIGNMENTOFFSET},
    {"UIFLAG_DEPTHTEST", UIFLAG_DEPTHTEST},
    {"UIFLAG_DRAWPENDINGUIELEMENTSBEFORE", UIFLAG_DRAWPENDINGUIELEMENTSBEFORE},
    {"UIFLAG_FADECHILDREN", UIFLAG_FADECHILDREN},
    {"UIFLAG_DISABLEFADE", UIFLAG_DISABLEFADE},
    {"UIFLAG_DRAWZEROALPHA", UIFLAG_DRAWZEROALPHA},
    {"UIFLAG_BLOCKFOCUS", UIFLAG_BLOCKFOCUS},
    {"UIFLAG_AUTOLAYOUT", UIFLAG_AUTOLAYOUT},
};

// Corner alignments have names of their own beside the four edges. Their values are read from the
// enumeration like the rest, so nothing here depends on a corner being a combination of two edges.
constexpr LuaConstant kWindowAlignmentConstants[] = {
    {"UIWINDOWALIGNMENT_NONE", UIWINDOWALIGNMENT_NONE},
    {"UIWINDOWALIGNMENT_LEFT", UIWINDOWALIGNMENT_LEFT},
    {"UIWINDOWALIGNMENT_RIGHT", UIWINDOWALIGNMENT_RIGHT},
    {"UIWINDOWALIGNMENT_TOP", UIWINDOWALIGNMENT_TOP},
    {"UIWINDOWALIGNMENT_BOTTOM", UIWINDOWALIGNMENT_BOTTOM},
    {"UIWINDOWALIGNMENT_LEFTTOP", UIWINDOWALIGNMENT_LEFTTOP},
    {"UIWINDOWALIGNMENT_LEFTBOTTOM", UIWINDOWALIGNMENT_LEFTBOTTOM},
    {"UIWINDOWALIGNMENT_RIGHTTOP", UIWINDOWALIGNMENT_RIGHTTOP},
    {"UIWINDOWALIGNMENT_RIGHTBOTTOM", UIWINDOWALIGNMENT_RIGHTBOTTOM},
};

constexpr LuaConstant kColorModeConstants[] = {
    {"UICOLOR_STATIC", UICOLOR_STATIC},
    {"UICOLOR_MULTIPLYBYPARENTALPHA", UICOLOR_MULTIPLYBYPARENTALPHA},
    {"UICOLOR_MULTIPLYBYPARENTCOLOR", UICOLOR_MULTIPLYBYPARENTCOLOR},
};

// These values come from constants of UIScreen whose spelling differs from the script names, so a
// new row has to be matched by meaning: UIENTITYTRACKING_STAYONSCREEN goes with
// kTrackStayOnScreen.
constexpr LuaConstant kEntityTrackingConstants[] = {
    {"UIENTITYTRACKING_STAYONSCREEN", UIScreen::kTrackStayOnScreen},
    {"UIENTITYTRACKING_BORDERONLY", UIScreen::kTrackBorderOnly},
    {"UIENTITYTRACKING_ROTATETOWARDSTARGET", UIScreen::kTrackRotateTowardsTarget},
    {"UIENTITYTRACKING_PERSPECTIVESCALE", UIScreen::kTrackPerspectiveScale},
    {"UIENTITYTRACKING_HEALTHBARMODE", UIScreen::kTrackHealthBarMode},
    {"UIENTITYTRACKING_SURVIVEENTITYDEATH", UIScreen::kTrackSurviveEntityDeath},
    {"UIENTITYTRACKING_HIDEWITHENTITY", UIScreen::kTrackHideWithEntity},
    {"UIENTITYTRACKING_RELATIVETOPARENT", UIScreen::kTrackRelativeToParent},
    {"UIENTITYTRACKING_ANCHORINCENTER", UIScreen::kTrackAnchorInCenter},
};

// Registered in this order; the values, not the order, are what the engine
// reads (REPEAT lies below GAMEPLAYTIME).
constexpr LuaConstant kActionFlagConstants[] = {
    {"UIACTIONFLAG_LINEAR", UIACTIONFLAG_LINEAR},
    {"UIACTIONFLAG_HALFSINE", UIACTIONFLAG_HALFSINE},
    {"UIACTIONFLAG_INVHALFSINE", UIACTIONFLAG_INVHALFSINE},
    {"UIACTIONFLAG_SINE", UIACTIONFLAG_SINE},
    {"UIACTIONFLAG_HALFSINESLOW", UIACTIONFLAG_HALFSINESLOW},
    {"UIACTIONFLAG_DONOTWAIT", UIACTIONFLAG_DONOTWAIT},
    {"UIACTIONFLAG_REPEAT", UIACTIONFLAG_REPEAT},
    {"UIACTIONFLAG_SYSTEMTIME", UIACTIONFLAG_SYSTEMTIME},
    {"UIACTIONFLAG_GAMEPLAYTIME", UIACTIONFLAG_GAMEPLAYTIME},
    {"UIACTIONFLAG_REMOVEOTHERACTIONS", UIACTIONFLAG_REMOVEOTHERACTIONS},
    {"UIACTIONFLAG_RESETIFNOPRESET", UIACTIONFLAG_RESETIFNOPRESET},
};

constexpr LuaConstant kBlendConstants[] = {
    {"BLEND_NONE", BLEND_NONE},         {"BLEND_ALPHA", BLEND_ALPHA},       {"BLEND_ADD", BLEND_ADD},
    {"BLEND_ADDALPHA", BLEND_ADDALPHA}, {"BLEND_INVALPHA", BLEND_INVALPHA},
};

constexpr LuaConstant kTextAlignmentConstants[] = {
    {"TEXTALIGNMENT_LEFT", TEXTALIGNMENT_LEFT},
    {"TEXTALIGNMENT_RIGHT", TEXTALIGNMENT_RIGHT},
    {"TEXTALIGNMENT_CENTER", TEXTALIGNMENT_CENTER},
};

constexpr LuaConstant kTextConversionConstants[] = {
    {"UITEXTCONVERSION_NONE", UITEXTCONVERSION_NONE},
    {"UITEXTCONVERSION_UPPERCASE", UITEXTCONVERSION_UPPERCASE},
};

constexpr LuaConstant kAspectScalingConstants[] = {
    {"UIWINDOWASPECTSCALING_NONE", UIWINDOWASPECTSCALING_NONE},
    {"UIWINDOWASPECTSCALING_HORIZONTAL", UIWINDOWASPECTSCALING_HORIZONTAL},
    {"UIWINDOWASPECTSCALING_VERTICAL", UIWINDOWASPECTSCALING_VERTICAL},
    {"UIWINDOWASPECTSCALING_BOTH", UIWINDOWASPECTSCALING_BOTH},
};

// Kind 8 (the pointer moving over an element) has no script name.
constexpr LuaConstant kEventConstants[] = {
    {"UIEVENT_ACTION", UIEVENT_ACTION},
    {"UIEVENT_KEY", UIEVENT_KEY},
    {"UIEVENT_MOUSEDOWN", UIEVENT_MOUSEDOWN},
    {"UIEVENT_MOUSEUP", UIEVENT_MOUSEUP},
    {"UIEVENT_CLICK", UIEVENT_CLICK},
    {"UIEVENT_DOUBLECLICK", UIEVENT_DOUBLECLICK},
    {"UIEVENT_MOUSEOVERBEGIN", UIEVENT_MOUSEOVERBEGIN},
    {"UIEVENT_MOUSEOVEREND", UIEVENT_MOUSEOVEREND},
    {"UIEVENT_DRAGBEGIN", UIEVENT_DRAGBEGIN},
    {"UIEVENT_DRAGEND", UIEVENT_DRAGEND},
    {"UIEVENT_ONSHOW", UIEVENT_ONSHOW},
    {"UIEVENT_ONHIDE", UIEVENT_ONHIDE},
    {"UIEVENT_ONDISABLE", UIEVENT_ONDISABLE},
    {"UIEVENT_ONENABLE", UIEVENT_ONENABLE},
    {"UIEVENT_ONPRESS", UIEVENT_ONPRESS},
    {"UIEVENT_ONUNPRESS", UIEVENT_ONUNPRESS},
    {"UIEVENT_ONHIGHLIGHT", UIEVENT_ONHIGHLIGHT},
    {"UIEVENT_ONUNHIGHLIGHT", UIEVENT_ONUNHIGHLIGHT},
    {"UIEVENT_ONSELECT", UIEVENT_ONSELECT},
    {"UIEVENT_ONUNSELECT", UIEVENT_ONUNSELECT},
    {"UIEVENT_ONSELECTIONCHANGED", UIEVENT_ONSELECTIONCHANGED},
    {"UIEVENT_ONFOCUS", UIEVENT_ONFOCUS},
    {"UIEVENT_ONUNFOCUS", UIEVENT_ONUNFOCUS},
};

// ONALL and NOCONSUME are registered as plain numbers like the others; how flags combine is left
// to the code that receives them.
constexpr LuaConstant kEventFlagConstants[] = {
    {"UIEVENTFLAG_ONENABLE", UIEVENTFLAG_ONENABLE},
    {"UIEVENTFLAG_ONDISABLE", UIEVENTFLAG_ONDISABLE},
    {"UIEVENTFLAG_ONALL", UIEVENTFLAG_ONALL},
    {"UIEVENTFLAG_NOCONSUME", UIEVENTFLAG_NOCONSUME},
};

} // namespace

// Works in two passes: first it stores the values in one registry table shared by all families,
// then it registers a read-only variable for each name, whose getter finds the value there. If a
// name occurs twice, the later value replaces the earlier one, and every variable of that name
// reads the later one.
void RegisterReadOnlyUIConstants(LuaModuleScope& module, std::span<const LuaConstant> constants)
{
    lua_State* state = module.GetState();
    lua_pushlightuserdata(state, const_cast<char*>(&kUIConstantValuesKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    // The first call in a Lua state creates the table and later calls add to it. In
    // BindUIConstants the 23 UIFLAG_ rows create it, and the 9 alignment rows bring it to 32
    // entries. Creating it afresh on each call would make the earlier families read nil.
    if (!lua_istable(state, -1))
    {
        // Removes the value that was not a table, so the new table takes its place and both paths
        // go on with the table on top.
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushlightuserdata(state, const_cast<char*>(&kUIConstantValuesKey));
        // Pushes a second reference to the table, which now lies just below the key. The raw set
        // consumes the key and this copy, leaving the original on top for the loop.
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    for (const LuaConstant& constant : constants)
    {
        lua_pushstring(state, constant.name);
        lua_pushnumber(state, constant.value);
        // With name and number pushed, the table is at -3. The set pops both, so each round starts
        // with the table on top again.
        lua_rawset(state, -3);
    }
    // Brings the stack back to its height on entry before the module is called; the registry keeps
    // the table alive from here on.
    lua_pop(state, 1);
    for (const LuaConstant& constant : constants)
        module.ReadOnlyVariable(constant.name, &ReadUIConstant);
}

// Each array converts to a span that carries its own length, so a new row needs no count changed
// here. A new family needs its own call, or its names never reach scripts.
void BindUIConstants(LuaModuleScope& module)
{
    RegisterReadOnlyUIConstants(module, kUIFlagConstants);
    RegisterReadOnlyUIConstants(module, kWindowAlignmentConstants);
    RegisterReadOnlyUIConstants(module, kColorModeConstants);
    RegisterReadOnlyUIConstants(module, kEntityTrackingConstants);
    RegisterReadOnlyUIConstants(module, kActionFlagConstants);
    RegisterReadOnlyUIConstants(module, kBlendConstants);
    RegisterReadOnlyUIConstants(module, kTextAlignmentConstants);
    RegisterReadOnlyUIConstants(module, kTextConversionConstants);
    RegisterReadOnlyUIConstants(module, kAspectScalingConstants);
    RegisterReadOnlyUIConstants(module, kEventConstants);
    RegisterReadOnlyUIConstants(module, kEventFlagConstants);
}
