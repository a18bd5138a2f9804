#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonArchetypeData.h"
#include "game/config/DravonConfigBase.h"

// The archetypes game entities take on by name; the entity framework walks
// the list and applies them. Read from "ArchetypesConfig.bin" in the
// "common" mount; a file replaces the whole list. The configuration owns its
// archetypes. Main thread only.
class DravonArchetypesConfig : public RTTIReflected<DravonArchetypesConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonArchetypesConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonArchetypesConfig>& builder);

    const char* GetFileName() const override { return "ArchetypesConfig"; }
    const char* GetDisplayName() const override { return "Archetypes Config"; }
    // Deletes every archetype (and so its component configurations) and
    // empties the list.
    void Reset() override;
    // Files may hold absent elements in "Archetypes" or in an archetype's
    // "Components", which the entity framework cannot apply: they are dropped
    // here, with one warning naming the configuration.
    void OnPostDeserialize(u32 mode) override;

    // Drops the absent archetypes and components; answers how many went.
    i32 DropAbsentElements();

    DynarrayOfPointers<DravonArchetypeData> m_archetypes;
};

// The game's one DravonArchetypesConfig, built before main and destroyed at exit.
DravonArchetypesConfig& GetDravonArchetypesConfig();
