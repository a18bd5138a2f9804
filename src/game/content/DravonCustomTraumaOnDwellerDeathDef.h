#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One dweller whom the death of another traumatises: the effect `EffectId`,
// once `ReqEvent` (when set) has happened.
class DravonTraumaDwellerPairDef : public RTTIReflected<DravonTraumaDwellerPairDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaDwellerPairDef";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaDwellerPairDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonTraumaDwellerPairDef>& builder, u32 classVersion);

    NameString m_dwellerName;
    // A trauma effect id, stored by its value's name (kTraumaEffectIdNames).
    u32 m_effectId = 0;
    DravonEventDef m_reqEvent;
};

// When the dweller `DeadDwellerName` dies, the dwellers of `Dwellers` get
// their trauma effects.
class DravonCustomTraumaOnDwellerDeathDef
    : public RTTIReflected<DravonCustomTraumaOnDwellerDeathDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomTraumaOnDwellerDeathDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomTraumaOnDwellerDeathDef>& builder);

    DravonCustomTraumaOnDwellerDeathDef() = default;
    DravonCustomTraumaOnDwellerDeathDef(const DravonCustomTraumaOnDwellerDeathDef& other)
        : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomTraumaOnDwellerDeathDef& operator=(const DravonCustomTraumaOnDwellerDeathDef& other);

    // The dweller named `deadDwellerName` died. Unless it is
    // `DeadDwellerName` nothing happens (false). Otherwise each pair in
    // order whose required event (when set) has happened and whose dweller
    // lives in the running scene logs "Apply custom trauma effect for
    // dweller %s due to other dweller %s died, isScavenger %s" and gets its
    // effect (DravonTraumaSystem::ApplyTraumaEffect). True when one of those
    // dwellers was a returning scavenger (a tag agreeing with
    // "BackFromScavenge" in its first seven characters).
    bool ApplyOnDeath(const NameString& deadDwellerName) const;

    NameString m_deadDwellerName;
    DynarraySafe<DravonTraumaDwellerPairDef> m_dwellers;
};
