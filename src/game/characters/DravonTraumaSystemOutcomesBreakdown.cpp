/*
 * Decides who leaves, dies or is cheered up when the whole shelter is broken, and records the
 * death of a dweller who is away. ApplyGroupBreakdown tries its cases in a fixed order: a lone
 * dweller, a shelter with a living child, the second story's characters, then everybody else. It
 * passes most outcomes to ApplyTraumaEffect, which ignores a null dweller, and stamps those who
 * remain only after the leaver is gone. ApplyAwaySuicide works without a running scene.
 */
#include "game/characters/DravonTraumaSystem.h"

#include "core/random/RandomLCG.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

// The end of a shelter whose dwellers are all broken, and the suicide of a
// dweller away scavenging.

namespace TraumaBreakdown
{
// The diary's stamp that cheers a dweller up at the next day begin.
constexpr u32 kForceCheerUpStamp = 23;
// Has the value of TraumaOutcomes::kFinalEntryFlags, the mark of an entry that ends a dweller's
// stay; the two need to stay equal.
constexpr u32 kFinalEntryFlags = 4;
// The second story's characters struck by a breakdown, by their character
// tags: the first leaves, the other two take their lives.
constexpr const char* kStoryTwoTimeline = "ZK_Story2";
constexpr const char* kStoryTwoLeaverTag = "ZK2_BreakdownLeaves";
constexpr const char* kStoryTwoSuicideTags[] = {"ZK2_BreakdownSuicideFirst", "ZK2_BreakdownSuicideSecond"};

// Every dweller still in the scene is cheered up at the next day begin.
void StampEveryDweller(const DravonScene& scene)
{
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene.CopyDwellers(dwellers);
    for (SafePointer<DravonGameEntity>& dweller : dwellers)
    {
        if (dweller.Get() != nullptr)
            GetDravonDiary().LogStamp(dweller.Get(), kForceCheerUpStamp, 0);
    }
}

// Null when nothing answers the event. Unlike FindKidCompanion, this neither falls back to another
// dweller nor checks that the protector is alive.
DravonGameEntity* KidProtector(DravonGameEntity& kid)
{
    DravonChildProtectorQuery protector;
    kid.SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &protector, false);
    return protector.protector;
}

// The dweller with the highest "Depressed" value, the last of equals;
// null when every value is below 0.
DravonGameEntity* MostDepressed(const DravonScene& scene)
{
    DravonGameEntity* chosen = nullptr;
    float best = 0.0f;
    for (i32 i = 0; i < scene.GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene.GetDweller(i);
        const DravonItemEntity* item = DravonItemEntity::From(dweller);
        if (item == nullptr)
            continue;
        const float depressed = item->GetParameterValue(NameString("Depressed"));
        // Starting from 0 with >= lets a value of 0 win and a later equal replace an earlier one:
        // 40, 70, 70 picks the third dweller.
        if (depressed >= best)
        {
            chosen = dweller;
            best = depressed;
        }
    }
    return chosen;
}
} // namespace TraumaBreakdown

void DravonTraumaSystem::ApplyGroupBreakdown()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    using namespace TraumaBreakdown;
    if (scene->GetDwellerCount() == 1)
    {
        DravonGameEntity* dweller = scene->GetDweller(0);
        if (dweller == nullptr || dweller->IsDead())
            return;
        const float draw = static_cast<float>(RandomLCG()) / 65536.0f;
        // A raw draw of 32768 gives exactly 0.5 and still cheers up. The draw is taken before the
        // tags are read, so a kid or a pregnant dweller uses one as well.
        if (draw > 0.5f && !dweller->HasTag("Kid") && !dweller->HasTag("Pregnant"))
            ApplyTraumaEffect(dweller, TRAUMA_EFFECT_SUICIDE);
        else
            GetDravonDiary().LogStamp(dweller, kForceCheerUpStamp, 0);
        return;
    }
    if (scene->GetDwellerCount() >= 2)
    {
        if (DravonGameEntity* kid = scene->GetAliveChild())
        {
            if (scene->GetDwellerCount() == 2)
            {
                ApplyChildLeft(kid);
                return;
            }
            const DravonGameEntity* protector = KidProtector(*kid);
            for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
            {
                DravonGameEntity* dweller = scene->GetDweller(i);
                if (dweller != nullptr && dweller != kid && dweller != protector && !dweller->IsDead())
                {
                    ApplyTraumaEffect(dweller, TRAUMA_EFFECT_LEFT_SHELTER);
                    // One leaver is enough, and the removal changes the dweller list this loop
                    // indexes.
                    break;
                }
            }
            // Stamping after the removal leaves the departed dweller out. The stamps are written
            // even if nobody but the kid and the protector was found.
            StampEveryDweller(*scene);
            return;
        }
        if (GetDravonGameDelegate().GetTimelineName() == NameString(kStoryTwoTimeline))
        {
            ApplyTraumaEffect(scene->GetDwellerByTag(NameString(kStoryTwoLeaverTag)),
                              TRAUMA_EFFECT_LEFT_SHELTER);
            for (const char* tag : kStoryTwoSuicideTags)
                ApplyTraumaEffect(scene->GetDwellerByTag(NameString(tag)), TRAUMA_EFFECT_SUICIDE);
            return;
        }
    }
    // An empty scene also ends up here: no dweller is chosen, ApplyTraumaEffect returns at once
    // and nobody is stamped.
    ApplyTraumaEffect(MostDepressed(*scene), TRAUMA_EFFECT_LEFT_SHELTER);
    StampEveryDweller(*scene);
}

void DravonTraumaSystem::ApplyAwaySuicide(DravonGameEntity* dweller)
{
    if (dweller == nullptr)
        return;
    DravonDiary& diary = GetDravonDiary();
    // The entry has to be written before the diary is blocked for the removal. Putting back the
    // earlier state, not plain false, keeps a block set by a caller.
    diary.LogTraumaEffect(dweller, TRAUMA_EFFECT_SUICIDE, TraumaBreakdown::kFinalEntryFlags, NameString());
    const bool wasBlocked = diary.IsBlocked();
    diary.SetBlocked(true);
    GetDravonScavengeReturnSystem().RemoveScavenger(dweller);
    diary.SetBlocked(wasBlocked);
    GetDravonGameDelegate().OnExitLocation();
}
