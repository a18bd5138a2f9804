#include "app/game/Game.h"
#include "bindings/LuaConstantTable.h"
#include "bindings/core/CoreBindings.h"
#include "input/InputKeys.h"
#include "input/InputTap.h"
#include "reflection/SerializationMode.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// The engine core package's global constants, block by block in their
// registration order. Values the engine names elsewhere come from there, so
// scripts and the engine cannot disagree.
namespace
{
// Full-screen effect flags, graphics quality presets (0 "Ultra low" to 4
// "Very high"; 5 is one past the last) and subtitle modes.
constexpr LuaConstant kRenderSettingConstants[] = {
    {"VRFSEFLAG_MASSIVEOUTLINEMODE", 2},
    {"GFXQUALITY_ULTRALOW", 0},
    {"GFXQUALITY_LOW", 1},
    {"GFXQUALITY_MEDIUM", 2},
    {"GFXQUALITY_HIGH", 3},
    {"GFXQUALITY_VERYHIGH", 4},
    {"GFXQUALITY_MAX", 5},
    {"SUBTITLEMODE_DEFAULT", 0},
    {"SUBTITLEMODE_ON", 1},
    {"SUBTITLEMODE_OFF", 2},
};

// The mouse buttons continue the keyboard's code space, so one number names
// a key or a button.
constexpr LuaConstant kInputButtonConstants[] = {
    {"VEMB_MIN", kMouseButtonMin},
    {"VEMB_LEFT", kMouseButtonLeft},
    {"VEMB_RIGHT", kMouseButtonRight},
    {"VEMB_MIDDLE", kMouseButtonMiddle},
    {"VEMB_LEFT_DBLCLICK", kMouseButtonLeftDoubleClick},
    {"VEMB_RIGHT_DBLCLICK", kMouseButtonRightDoubleClick},
    {"VEMB_MIDDLE_DBLCLICK", kMouseButtonMiddleDoubleClick},
    {"VEMB_MAX", kMouseButtonMax},
    {"CONTROLLERINDEX_ANY", kControllerIndexAny},
    {"NEWSCENEREQUEST_NORESOURCEEVICTION", NEWSCENEREQUEST_NORESOURCEEVICTION},
    {"NEWSCENEREQUEST_MULTIPLAYER_CLIENT", NEWSCENEREQUEST_MULTIPLAYER_CLIENT},
    {"NEWSCENEREQUEST_DISPLAYLOADINGSCREENDURINGINITIALIZATION",
     NEWSCENEREQUEST_DISPLAYLOADINGSCREENDURINGINITIALIZATION},
    {"NEWSCENEREQUEST_KEEPLOADINGSCREENAFTERSWITCH", NEWSCENEREQUEST_KEEPLOADINGSCREENAFTERSWITCH},
};

// The reflection system's property type codes. 5 (safe pointers) and 47
// (the first code of the game's own types) have no type code of their own
// in the engine's table; 4, 12, 26 and 28 have no constant.
constexpr LuaConstant kPropertyKindConstants[] = {
    {"PROPERTY_GROUP", kTypeGroup},
    {"PROPERTY_SEPARATOR", kTypeSeparator},
    {"PROPERTY_DYNARRAY", kTypeArray},
    {"PROPERTY_EMBEDDED_OBJECT", kTypeEmbeddedObject},
    {"PROPERTY_SAFEPOINTER", 5},
    {"PROPERTY_DYNARRAY_OF_EMBEDDED_OBJECT_POINTERS", kTypeArrayOfObjectPointers},
    {"PROPERTY_DYNARRAY_OF_EMBEDDED_OBJECTS", kTypeArrayOfEmbeddedObjects},
    {"PROPERTY_DYNARRAY_OF_POLY_OBJECT_POINTERS", kTypeArrayOfPolyPointers},
    {"PROPERTY_FLOAT", kTypeFloat},
    {"PROPERTY_INT", kTypeInt},
    {"PROPERTY_UNSIGNED", kTypeUnsignedInt},
    {"PROPERTY_STRING", kTypeText},
    {"PROPERTY_UNICODESTRING", kTypeWideText},
    {"PROPERTY_VECTOR", kTypeVector},
    {"PROPERTY_VECTOR3", kTypeVector3},
    {"PROPERTY_BOUNDINGBOX", kTypeBoundingBox4},
    {"PROPERTY_QUATERNION", kTypeQuaternion},
    {"PROPERTY_MATRIX", kTypeMatrix},
    {"PROPERTY_BOOL", kTypeBool},
    {"PROPERTY_GUID", kTypeGUID},
    {"PROPERTY_NAMESTRING", kTypeNameString},
    {"PROPERTY_COLOR", kTypeHDRColor},
    {"PROPERTY_CHAR", kTypeChar},
    {"PROPERTY_UNSIGNED_CHAR", kTypeUnsignedChar},
    {"PROPERTY_STATICBITVECTOR", kTypeStaticBitVector},
    {"PROPERTY_PUREMEMORYBLOCK", kTypeMemoryBlock},
    {"PROPERTY_FIRSTCUSTOMTYPE", 47},
};

constexpr LuaConstant kInputModeConstants[] = {
    {"INPUTMODE_GAMEPAD", kInputModeGamepad},
    {"INPUTMODE_MOUSE", kInputModeMouse},
    {"INPUTMODE_KEYBOARD", kInputModeKeyboard},
    {"INPUTMODE_DIPAD", kInputModeDIPad},
    {"INPUTMODE_TOUCH", kInputModeTouch},
    {"INPUTMODE_MAX", kInputModeMax},
    {"INPUTEVENT_KEYBOARD_KEYPRESS", kInputEventKeyDown},
    {"INPUTEVENT_KEYBOARD_CHAR", kInputEventChar},
    {"INPUTEVENT_TOUCH_TAPBEGIN", kInputEventTapBegan},
    {"INPUTEVENT_TOUCH_TAPEND", kInputEventTapEnded},
    {"INPUTEVENT_TOUCH_TAPMOVE", kInputEventTapMoved},
};
} // namespace

void BindRenderSettingConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kRenderSettingConstants);
}

void BindInputButtonConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kInputButtonConstants);
}

void BindPropertyKindConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kPropertyKindConstants);
}

void BindInputModeConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kInputModeConstants);
}
