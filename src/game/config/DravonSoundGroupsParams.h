#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonSoundGroupsParamsEntry.h"

// The ambient sound groups' parameters, which the sound-group player looks
// up by group name. The configuration owns its entries; a read replaces
// them. Its file only overwrites what it holds.
class DravonSoundGroupsParams : public RTTIReflected<DravonSoundGroupsParams, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundGroupsParams";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundGroupsParams>& builder);

    const char* GetFileName() const override { return "SoundGroupsConfig"; }
    const char* GetDisplayName() const override { return "Sound Groups Config"; }
    // Deletes every entry.
    void Reset() override;

    // The first entry named `groupName`; null, with an error naming the
    // group, when there is none.
    const DravonSoundGroupsParamsEntry* FindGroup(const NameString& groupName) const;
    // The fade curves of the first entry named `groupName`; null, silently,
    // when there is none.
    const TEnvelope<Vector>* FindFadeCurves(const NameString& groupName) const;

    // Owned; a read may leave empty elements, which lookups pass over.
    DynarrayOfPointers<DravonSoundGroupsParamsEntry> m_groups;
};

// The game's one DravonSoundGroupsParams, built before main and destroyed at exit.
DravonSoundGroupsParams& GetDravonSoundGroupsParams();
