/*
 * Stores custom traumas and applies them: the death of one named dweller gives listed dwellers
 * trauma effects of their own. The keys registered here fill the records. On a death, ApplyOnDeath
 * compares the name, filters the pairs by required event and by living dweller in the running
 * scene, and hands each remaining effect to the trauma system. Nothing is marked on the records,
 * so a second call for the same name goes through the pairs again.
 */
#include "game/content/DravonCustomTraumaOnDwellerDeathDef.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/config/EnumeratedValueProperty.h"
#include "game/config/VersionedKeyList.h"
#include "game/content/DravonTimelineFlags.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonTraumaDwellerPairDef> s_traumaDwellerPairDefRegistration;
static const RTTIRegistration<DravonCustomTraumaOnDwellerDeathDef>
    s_customTraumaOnDwellerDeathDefRegistration;

void DravonTraumaDwellerPairDef::RegisterRTTI(RTTIClassBuilder<DravonTraumaDwellerPairDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonTraumaDwellerPairDef::RegisterKeys(RTTIClassBuilder<DravonTraumaDwellerPairDef>& builder,
                                              u32 classVersion)
{
    using P = DravonTraumaDwellerPairDef;
    VersionedKeyList<P> keys(builder, classVersion);
    keys.Key("DwellerName", &P::m_dwellerName);
    AddEnumeratedValue(builder, "EffectId", &P::m_effectId, kTraumaEffectIdNames);
    keys.Key("ReqEvent", &P::m_reqEvent, 2, kTimelineEventReferenceFlags);
}

DravonCustomTraumaOnDwellerDeathDef&
DravonCustomTraumaOnDwellerDeathDef::operator=(const DravonCustomTraumaOnDwellerDeathDef& other)
{
    // Self-assignment returns before the list would be handed to Assign as its own source.
    if (this == &other)
        return *this;
    m_deadDwellerName = other.m_deadDwellerName;
    m_dwellers.Assign(other.m_dwellers);
    return *this;
}

void DravonCustomTraumaOnDwellerDeathDef::RegisterRTTI(
    RTTIClassBuilder<DravonCustomTraumaOnDwellerDeathDef>& builder)
{
    using R = DravonCustomTraumaOnDwellerDeathDef;
    builder.Add("DeadDwellerName", &R::m_deadDwellerName);
    builder.Add("Dwellers", &R::m_dwellers, kPropertyHintList);
}

bool DravonCustomTraumaOnDwellerDeathDef::ApplyOnDeath(const NameString& deadDwellerName) const
{
    // False also comes back at the end when effects were applied but no scavenger was among the
    // dwellers, so the result does not tell whether the record matched.
    if (m_deadDwellerName != deadDwellerName)
        return false;
    const DravonScene* scene = GetRunningDravonScene();
    bool scavengerAffected = false;
    for (const DravonTraumaDwellerPairDef& pair : m_dwellers)
    {
        // A reference with only one of its two names counts as not set and puts no condition on
        // the pair. Day 0, the day of the event itself, already passes.
        if (pair.m_reqEvent.IsSet() && pair.m_reqEvent.GetDaysSince() < 0)
            continue;
        // Without a running scene every pair is skipped and the result is false.
        DravonGameEntity* dweller = scene != nullptr ? scene->GetDwellerByName(pair.m_dwellerName) : nullptr;
        if (dweller == nullptr || dweller->IsDead())
            continue;
        // Seven characters only: "BackFro", as the scavengers' return tags
        // are told apart.
        const bool isScavenger = dweller->HasTagPrefix("BackFromScavenge");
        GameConsole::PrintMessage(0, 0,
                                  "Apply custom trauma effect for dweller %s due to other dweller %s died, "
                                  "isScavenger %s",
                                  pair.m_dwellerName.c_str(), deadDwellerName.c_str(),
                                  isScavenger ? "true" : "false");
        GetDravonTraumaSystem().ApplyTraumaEffect(dweller, pair.m_effectId);
        // Once true it stays true: a scavenger followed by another dweller gives true || false.
        // The loop still runs on, so later pairs get their effects.
        scavengerAffected = scavengerAffected || isScavenger;
    }
    return scavengerAffected;
}
