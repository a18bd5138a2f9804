/*
 * Gives scripts named numbers for the sound start flags and sound classes, registered from one
 * table. The flags take their values from SoundParamWrapper and follow any change there, while the
 * class numbers are written out here and have to be kept in step by hand.
 */
#include "audio/SoundParamWrapper.h"
#include "bindings/LuaConstantTable.h"
#include "bindings/sound/SoundBindings.h"

namespace
{
// The spelling of SOUNDSTARTFLAG_ABSOULUTEPATH is the one scripts use.
constexpr LuaConstant kSoundConstants[] = {
    {"SOUNDSTARTFLAG_STREAMED", SoundParamWrapper::kFlagStreamed},
    {"SOUNDSTARTFLAG_ABSOULUTEPATH", SoundParamWrapper::kFlagAbsolutePath},
    {"SOUNDSTARTFLAG_MUSIC", SoundParamWrapper::kFlagMusic},
    {"SOUNDSTARTFLAG_JUSTLOAD", SoundParamWrapper::kFlagJustLoad},
    {"SOUNDSTARTFLAG_IPHONEMP3", SoundParamWrapper::kFlagExclusiveStream},
    {"SOUNDSTARTFLAG_NOATTENUATION", SoundParamWrapper::kFlagNoPosition},
    {"SOUNDSTARTFLAG_IMPORTANT", SoundParamWrapper::kFlagImportant},
    {"SOUNDCLASS_SFX", 0},
    {"SOUNDCLASS_MUSIC", 1},
    {"SOUNDCLASS_VOICE", 2},
    {"SOUNDCLASS_MAX", 3},
};
} // namespace

void BindSoundConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kSoundConstants);
}
