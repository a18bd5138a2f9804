#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/story/StoryScriptClasses.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"

// The rows of the help and cheer-up interactions' configuration
// (gDravonEmotionalInfluenceConfig). Names answer nil when the record has
// none; a cheer set index outside the list answers nil, and its distance 0,
// rather than any set's values.
namespace EmotionalInfluenceConfigScriptClass
{
using Config = DravonEmotionalInfluenceConfig;

ScriptNameText GetHelpDwellerSpeakRow(const Config& self, const char* item)
{
    return {self.GetHelpDwellerSpeak(NameString(item))};
}

ScriptNameText GetHelpDwellerAnimationNameRow(const Config& self, const char* item)
{
    return {self.GetHelpDwellerAnimationName(NameString(item))};
}

ScriptNameText GetHelpDwellerVictimAnimationNameRow(const Config& self, const char* item)
{
    return {self.GetHelpDwellerVictimAnimationName(NameString(item))};
}

ScriptNameText GetCheerDwellerAnimationNameRow(const Config& self, i32 set)
{
    return {self.GetCheerDwellerAnimationName(set)};
}

ScriptNameText GetCheerDwellerVictimAnimationNameRow(const Config& self, i32 set)
{
    return {self.GetCheerDwellerVictimAnimationName(set)};
}

ScriptNameText GetCheerDwellerAnimationNamePhaseTwoRow(const Config& self, i32 set)
{
    return {self.GetCheerDwellerAnimationNamePhaseTwo(set)};
}

ScriptNameText GetCheerDwellerVictimAnimationNamePhaseTwoRow(const Config& self, i32 set)
{
    return {self.GetCheerDwellerVictimAnimationNamePhaseTwo(set)};
}

float GetCheerDwellerAnimationDistanceRow(const Config& self, i32 set)
{
    if (set < 0 || set >= self.GetCheerDwellerAnimationSetCount())
        return 0.0f;
    return self.GetCheerDwellerAnimationDistance(set);
}

i32 GetCheerDwellerAnimationSetCountRow(const Config& self)
{
    return self.GetCheerDwellerAnimationSetCount();
}

// Whole numbers toward zero (-2.7 gives -2); a configured value beyond the
// 32-bit range is held at its end, never wrapped.
i32 GetDepressionChangeOnCheerRow(const Config& self, Entity* cheering, Entity* cheered)
{
    const float change =
        self.GetDepressionChangeOnCheer(DravonGameEntity::From(cheering), DravonGameEntity::From(cheered));
    return ScriptNumberToSaturatedInt32(static_cast<double>(change), 0);
}

i32 GetRandomCheerAnimationSetIndexRow(const Config& self, Entity* cheering, Entity* cheered)
{
    return self.GetRandomCheerAnimationSetIndex(DravonGameEntity::From(cheering),
                                                DravonGameEntity::From(cheered));
}
} // namespace EmotionalInfluenceConfigScriptClass

void RegisterEmotionalInfluenceConfigClass(LuaModuleScope& module)
{
    using namespace EmotionalInfluenceConfigScriptClass;
    LuaClassBinding<DravonEmotionalInfluenceConfig> config(
        module, DravonEmotionalInfluenceConfig::kRTTIClassName, "LuaBaseClass", nullptr);
    config.Method<&GetHelpDwellerSpeakRow>("GetHelpDwellerSpeak");
    config.Method<&GetHelpDwellerAnimationNameRow>("GetHelpDwellerAnimationName");
    config.Method<&GetHelpDwellerVictimAnimationNameRow>("GetHelpDwellerVictimAnimationName");
    config.Method<&GetCheerDwellerAnimationNameRow>("GetCheerDwellerAnimationName");
    config.Method<&GetCheerDwellerVictimAnimationNameRow>("GetCheerDwellerVictimAnimationName");
    config.Method<&GetCheerDwellerAnimationNamePhaseTwoRow>("GetCheerDwellerAnimationNamePhaseTwo");
    config.Method<&GetCheerDwellerVictimAnimationNamePhaseTwoRow>(
        "GetCheerDwellerVictimAnimationNamePhaseTwo");
    config.Method<&GetCheerDwellerAnimationDistanceRow>("GetCheerDwellerAnimationDistance");
    config.Method<&GetCheerDwellerAnimationSetCountRow>("GetCheerDwellerAnimationSetCount");
    config.Method<&GetDepressionChangeOnCheerRow>("GetDepressionChangeOnCheer");
    config.Method<&GetRandomCheerAnimationSetIndexRow>("GetRandomCheerAnimationSetIndex");
}
