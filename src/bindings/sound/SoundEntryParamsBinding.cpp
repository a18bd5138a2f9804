#include "audio/SoundEntry.h"
#include "bindings/sound/SoundBindings.h"
#include "script/binding/LuaBinder.h"

// SoundEntryParams rows: the description of a new sound entry, which
// AddSoundEntry copies. Scripts make it only through Instance and drop it to
// the collector (which frees its sound lists): there is no "new" or "delete".
namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace sound_entry_params_rows
{
SoundEntryParams Instance()
{
    return SoundEntryParams();
}
} // namespace sound_entry_params_rows
} // namespace

void BindSoundEntryParamsClass(LuaModuleScope& module)
{
    using namespace sound_entry_params_rows;
    LuaClassBinding<SoundEntryParams> rows(module, "SoundEntryParams", nullptr,
                                           &luabind::CollectByDelete<SoundEntryParams>);
    rows.Static<&Instance>("Instance");
    rows.Method<&SoundEntryParams::AddSound>("AddSound");
    rows.Method<&SoundEntryParams::RemoveAllSounds>("RemoveAllSounds");

    rows.Variable<&SoundEntryParams::Volume>("Volume");
    rows.Variable<&SoundEntryParams::RangeMin>("RangeMin");
    rows.Variable<&SoundEntryParams::RangeMax>("RangeMax");
    rows.Variable<&SoundEntryParams::Pitch>("Pitch");
    rows.Variable<&SoundEntryParams::RandomDelay>("RandomDelay");
    rows.Variable<&SoundEntryParams::RandomVar>("RandomVar");
    rows.Variable<&SoundEntryParams::Attenuate>("Attenuate");
    rows.Variable<&SoundEntryParams::Loop>("Loop");
    rows.Variable<&SoundEntryParams::Important>("Important");
    rows.Variable<&SoundEntryParams::True3D>("True3D");
}
