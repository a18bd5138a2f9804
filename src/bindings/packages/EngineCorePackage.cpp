#include "bindings/core/CoreBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaUnicodeStringBinding.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

class GameCameraController;
class RTTIPropertiesBase;
class UIScreen;
class UITextBase;
struct SimpleGUID;
struct Vector;

// The engine core package: the engine's single objects, its clocks and time
// values, the settings facade, text and sequences, with their constants.
// Types used here but bound by other packages (or not bound at all) are
// declared first, so that rows can take and push them.
void OpenEngineCorePackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<GameCameraController>("GameCameraController");
    module.DeclareType<Vector>("Vector");
    module.DeclareType<SimpleGUID>("SimpleGUID");
    module.DeclareType<RTTIPropertiesBase>("RTTIPropertiesBase");
    module.DeclareType<UITextBase>("UITextBase");
    DeclareLuaType(host.GetState(), "CountingSemaphore");
    module.DeclareType<UIScreen>("UIScreen");

    BindVornexEngineClass(module);
    BindLuaWrapperClass(module);
    BindRenderSettingConstants(module);
    BindOutlineParamsClass(module);
    BindInputButtonConstants(module);
    BindGameClass(module);
    BindPropertyKindConstants(module);
    BindSequenceSystemClass(module);
    BindSequenceActionFactoryClass(module);
    BindSequenceSpawnerClass(module);
    BindGameConsoleClass(module);
    BindTimeClass(module);
    BindEngineTimerClass(module);
    BindGameTimerClass(module);
    BindProfilerClass(module);
    BindShaderManagerClass(module);
    BindInputModeConstants(module);
    BindLanguageIDClass(module);
    BindLUAConfigHelperClass(module);
    BindLuaUnicodeString(module);
    BindPostprocessManagerClass(module);
    BindGameStringDescriptionClass(module);
    BindStringManagerClass(module);
}
