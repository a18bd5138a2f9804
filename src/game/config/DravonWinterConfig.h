#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonWinterConfigEntry.h"
#include "platform/Types.h"

// The winter: the named temperature sets a run's temperature timeline is
// built from, the temperatures at which winter and its visible effects
// begin, the vanishing fuel of the scavenging locations and the breath
// steam. Read from "WinterConfig.bin" in the "common" mount over its current
// contents (no pre-read reset): the keys a file leaves out keep their
// values. The shelter, campaign, movement and panel code read the members
// directly. Main thread only.
class DravonWinterConfig : public RTTIReflected<DravonWinterConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWinterConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonWinterConfig>& builder);

    DravonWinterConfig() { Reset(); }

    const char* GetFileName() const override { return "WinterConfig"; }
    const char* GetDisplayName() const override { return "Winter Config"; }
    // Empties Entries, the removal tag and the two steam templates, and sets
    // both vanishing bounds to 0. The temperatures, the debug switch and the
    // steam timings are kept.
    void Reset() override;
    // Starts loading the steam template, then the locomotion one, without
    // waiting; empty or unknown names are passed over.
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;

    // The first entry whose name is that very interned name, or null. The
    // pointer lives until Entries next changes.
    const DravonWinterConfigEntry* FindEntry(const NameString& name) const;
    // Whether winter has begun at an outside temperature of `temperature`
    // whole degrees: at or below m_winterStartsAt, or always with
    // m_debugWinter.
    bool IsWinter(i32 temperature) const;

    NameString m_steamTemplate;
    NameString m_steamTemplateLocomotion;
    NameString m_removeItemsMatchingTagAfterWinter;
    // Seconds between two breath-steam puffs; negative: no steam.
    float m_steamFrequency = -1.0f;
    float m_steamRand = 0.0f;
    float m_steamFrequencyLocomotionMult = 1.0f;
    bool m_debugWinter = false;
    // Bounds, both included, of the number of choppable objects removed.
    u32 m_vanishChoppingMin = 0;
    u32 m_vanishChoppingMax = 0;
    i32 m_winterStartsAt = 0;
    i32 m_winterEffectsStartsAt = 0;
    DynarraySafe<DravonWinterConfigEntry> m_entries;
};

// The game's one DravonWinterConfig, built before main and destroyed at exit.
DravonWinterConfig& GetDravonWinterConfig();
