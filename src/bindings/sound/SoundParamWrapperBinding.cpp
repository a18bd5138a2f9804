#include "audio/SoundParamWrapper.h"
#include "bindings/LuaConstantTable.h"
#include "bindings/sound/SoundBindings.h"
#include "script/binding/LuaBinder.h"

// SoundParamWrapper rows. Scripts make blocks only through Instance and drop
// them to the collector: there is no "new" or "delete". The last two fields
// of the block (the played-sounds limits) come from sound entries and are not
// bound.
namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace sound_param_wrapper_rows
{
SoundParamWrapper Instance()
{
    return SoundParamWrapper();
}
} // namespace sound_param_wrapper_rows
} // namespace

void BindSoundParamWrapperClass(LuaModuleScope& module)
{
    using namespace sound_param_wrapper_rows;
    LuaClassBinding<SoundParamWrapper> rows(module, "SoundParamWrapper", nullptr,
                                            &luabind::CollectByFree<SoundParamWrapper>);
    rows.Static<&Instance>("Instance");
    rows.Method<&SoundParamWrapper::LoadDefaults>("LoadDefaults");
    RegisterConstantView(module.GetState(), "DEFAULT", &SoundParamWrapper::GetDefault());

    rows.Variable<&SoundParamWrapper::Flags>("Flags");
    rows.Variable<&SoundParamWrapper::Class>("Class");
    rows.Variable<&SoundParamWrapper::Volume>("Volume");
    rows.Variable<&SoundParamWrapper::FrequencyRatio>("FrequencyRatio");
    rows.Variable<&SoundParamWrapper::Channel>("Channel");
    rows.Variable<&SoundParamWrapper::LoopCount>("LoopCount");
    rows.Variable<&SoundParamWrapper::FullVolumeRange>("FullVolumeRange");
    rows.Variable<&SoundParamWrapper::ZeroVolumeRange>("ZeroVolumeRange");
    rows.Variable<&SoundParamWrapper::StereoSoundChannelDistance>("StereoSoundChannelDistance");
    rows.Variable<&SoundParamWrapper::DopplerFactor>("DopplerFactor");
    rows.Variable<&SoundParamWrapper::StartDelay>("StartDelay");
    rows.Variable<&SoundParamWrapper::StreamingBufferSize>("StreamingBufferSize");
}
