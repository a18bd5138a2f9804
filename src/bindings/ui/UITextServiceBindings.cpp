// The text services: GameStringPartitioner and UICreditsHelper.
#include "bindings/ui/UIBindings.h"
#include "core/math/Vector.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "ui/GameStringPartitioner.h"
#include "ui/UICreditsHelper.h"
#include "ui/elements/UITextBase.h"

namespace
{
bool StartGameStringPartitioning(GameStringPartitioner& self, const char* key, LuaNilOr<UITextBase> element,
                                 float totalSeconds)
{
    return self.StartGameStringPartitioning(key, element.object, totalSeconds);
}

// The element may be nil (only the size is then written); so may the size.
void TransferText(const UICreditsHelper& self, LuaNilOr<UITextBase> element, Vector* outSize)
{
    self.TransferText(element.object, outSize);
}
} // namespace

void BindUITextServiceClasses(LuaModuleScope& module)
{
    {
        // Each script's partitioner starts with no parts; a second start on
        // one drops the parts of the first.
        LuaClassBinding<GameStringPartitioner> partitioner(module, "GameStringPartitioner", nullptr,
                                                           &luabind::CollectByDelete<GameStringPartitioner>);
        partitioner.NamedRawFunction("Instance", &luabind::ConstructorThunk<GameStringPartitioner, true>);
        partitioner.Method<&StartGameStringPartitioning>("StartGameStringPartitioning");
        partitioner.Method<&GameStringPartitioner::Update>("Update");
        partitioner.Method<&GameStringPartitioner::Clear>("Clear");
        partitioner.Method<&GameStringPartitioner::SetTextFadeTime>("SetTextFadeTime");
        partitioner.Method<&GameStringPartitioner::SetTextFadeFlags>("SetTextFadeFlags");
        partitioner.Method<&GameStringPartitioner::GetSpeaker>("GetSpeaker");
    }
    {
        LuaClassBinding<UICreditsHelper> credits(module, "UICreditsHelper", nullptr,
                                                 &luabind::CollectByDelete<UICreditsHelper>);
        credits.Constructor<>();
        credits.NamedRawFunction("Instance", &luabind::ConstructorThunk<UICreditsHelper, true>);
        credits.Destructor();
        credits.Method<&UICreditsHelper::Open>("Open");
        credits.Method<&UICreditsHelper::IsEof>("IsEof");
        credits.Method<&UICreditsHelper::IsTag>("IsTag");
        credits.Method<&UICreditsHelper::IsString>("IsString");
        credits.Method<&UICreditsHelper::GetTag>("GetTag");
        credits.Method<&UICreditsHelper::SkipToken>("SkipToken");
        credits.Method<&TransferText>("TransferText");
        credits.Method<&UICreditsHelper::Clear>("Clear");
    }
}
