/*
 * Picks at most one trauma for a day begin and hands it on to be applied. ProcessDailyTrauma asks
 * ChooseDailyTrauma for a strike, which is either a breakdown of the whole group or one dweller
 * with one effect. ChooseDailyTrauma walks the processing passes in rising order and lets
 * ChooseTraumaEffect draw for the dwellers, with IsTraumaEffectApplicable filtering effects by
 * age, company, stock and sleep state. The draws come from one shared generator, so their number
 * and order are part of the behaviour, and passes without effects still move it on.
 */
#include "game/characters/DravonTraumaSystem.h"

#include "core/random/RandomLCG.h"
#include "game/characters/DravonDwellerState.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonMoraleLevel.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/config/DravonGlobalStealTable.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

#include <algorithm>

// The daily trauma choice: which effects may strike a dweller, how likely
// each is, and the one effect a day begin applies.

namespace TraumaChoice
{
const NameString& KidTag()
{
    static const NameString s_tag("Kid");
    return s_tag;
}

bool IsKid(const DravonGameEntity& dweller)
{
    return dweller.HasTagName(KidTag());
}

DravonScene* Scene()
{
    return GetRunningDravonScene();
}

i32 DwellerCount()
{
    // Without a running scene the count is 0, so the rules that ask for company fail.
    const DravonScene* scene = Scene();
    return scene != nullptr ? scene->GetDwellerCount() : 0;
}

i32 AliveAdults()
{
    const DravonScene* scene = Scene();
    return scene != nullptr ? scene->GetAliveAdultDwellerCount() : 0;
}

i32 GlobalCount(const NameString& itemName)
{
    return GetDravonGlobalState().GetGlobalInventory().GetItemCount(itemName);
}

// What DRAVON_EVENT_GET_DWELLER_STATE_INFO answers; -1 when nothing does.
i32 DwellerState(DravonGameEntity& dweller)
{
    i32 state = -1;
    dweller.SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &state, true);
    return state;
}

// Whether the steal table lists an item, not excluded from the robbery,
// of which the shelter holds a piece.
bool HasStealableItem()
{
    const DravonRobberyData& robbery = GetDravonEmotionalInfluenceConfig().m_leftAndRobbedTraumaData;
    // One piece of one listed item is enough. The table, the exclusions and the inventory are the
    // ones ApplyRobbery takes from; its load and value limits play no part in this test.
    for (const DravonStolenItemDefinition& item : GetDravonGlobalState().GetCurrentStealTable().m_stolenItemsDefinitions)
    {
        if (robbery.m_excludedItems.Find(item.m_name) >= 0)
            continue;
        if (GlobalCount(item.m_name) >= 1)
            return true;
    }
    return false;
}

bool CigaretteTraumaPossible(DravonGameEntity& dweller)
{
    static const NameString s_smokes[] = {NameString("Joint"), NameString("Cigarette"), NameString("QualityJoint")};
    // The kinds are added together: with a minimum of 5, two joints, two cigarettes and one
    // quality joint pass. The 64-bit total keeps the sum of the counts from overflowing.
    i64 pieces = 0;
    for (const NameString& name : s_smokes)
        pieces += GlobalCount(name);
    if (pieces < static_cast<i64>(GetDravonStimulantsConfig().m_minCigarettesToTriggerTrauma))
        return false;
    // A dweller without a stimulant component keeps the record's "not
    // fulfilled".
    DravonStimulantsInfo info;
    dweller.SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &info, true);
    return !info.CigaretteRequirementFulfilled;
}

bool DrunkTraumaPossible(const DravonGameEntity& dweller)
{
    static const NameString s_drinks[] = {NameString("Alcohol"), NameString("Hooch")};
    static const NameString s_drunkard("Drunkard");
    i64 pieces = 0;
    for (const NameString& name : s_drinks)
        pieces += GlobalCount(name);
    return pieces >= static_cast<i64>(GetDravonStimulantsConfig().m_minBoozeToTriggerTrauma) &&
           dweller.HasTagName(s_drunkard);
}

// The definition of `effectId` as its own class; null when there is none or
// the data gave that id to a definition of another class.
template <typename Definition> const Definition* FindDefinition(u32 effectId)
{
    const DravonTraumaEffectData* effect = GetDravonEmotionalInfluenceConfig().FindTraumaEffect(effectId);
    // The class check has to come before the static_cast, which does not test the type itself.
    // Callers take null as "not possible", so such data switches the effect off.
    if (effect == nullptr || !effect->GetRTTIClass()->IsKindOf(Definition::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<const Definition*>(effect);
}

bool ChildHelpPossible(DravonGameEntity& kid)
{
    const auto* definition = FindDefinition<DravonTraumaEffectChildHelpData>(TRAUMA_EFFECT_CHILD_HELP);
    DravonItemEntity* item = DravonItemEntity::From(&kid);
    if (definition == nullptr || item == nullptr)
        return false;
    // The entries are alternatives: one whose parameter level is reached and that lists an item
    // both in stock and consumable by the kid settles the answer. A level equal to the minimum
    // counts as reached.
    for (const DravonTraumaEffectChildHelpDataParamEntry& entry : definition->m_params)
    {
        if (item->GetParameterLevelOfName(entry.m_parameterName) < entry.m_minParameterLevel)
            continue;
        for (const NameString& consumable : entry.m_itemsToConsume)
        {
            if (GlobalCount(consumable) > 0 && item->CanConsumedItem(consumable, true))
                return true;
        }
    }
    return false;
}

bool ChildLeftPossible(DravonGameEntity& kid)
{
    const auto* definition = FindDefinition<DravonTraumaEffectChildLeftData>(TRAUMA_EFFECT_CHILD_LEFT);
    const DravonItemEntity* item = DravonItemEntity::From(&kid);
    if (definition == nullptr || item == nullptr)
        return false;
    for (const DravonTraumaEffectChildLeftDataParamEntry& entry : definition->m_params)
    {
        const i32 level = item->GetParameterLevelOfName(entry.m_parameterName);
        // Both ends belong to the range: from 2 to 3 accepts levels 2 and 3. An entry whose start
        // lies above its end matches no level.
        if (entry.m_fromParameterLevel <= level && level <= entry.m_toParameterLevel)
            return true;
    }
    return false;
}

// A dweller's "Depressed" value and "Morale" level; 0 for an entity without
// parameters.
float Depressed(DravonGameEntity& dweller)
{
    static const NameString s_depressed("Depressed");
    const DravonItemEntity* item = DravonItemEntity::From(&dweller);
    return item != nullptr ? item->GetParameterValue(s_depressed) : 0.0f;
}

i32 MoraleLevelOf(DravonGameEntity& dweller)
{
    static const NameString s_morale("Morale");
    const DravonItemEntity* item = DravonItemEntity::From(&dweller);
    return item != nullptr ? item->GetParameterLevelOfName(s_morale) : 0;
}

// A percentage drawn from the shared linear congruential source.
float DrawPercentage()
{
    // A raw value of 16384 becomes 25, on the same scale as the summed probabilities it is
    // compared with.
    return static_cast<float>(RandomLCG()) * 100.0f / 65536.0f;
}

// Moves the shared linear congruential source on by `draws` draws at once,
// exactly as that many RandomLCG calls would: the step s -> A s + C is
// composed with itself by squaring.
void SkipDraws(u64 draws)
{
    u32 multiplier = 1;
    u32 increment = 0;
    u32 stepMultiplier = 214013u;
    u32 stepIncrement = 2531011u;
    // Each set bit of the count adds the matching power of the step. For 3 draws, binary 11, the
    // first round yields A s + C and squares the step to A² s + C A + C; the second composes the
    // two into A³ s + C (A² + A + 1), the same as three single steps. The u32 arithmetic wraps
    // modulo 2^32, and the loop runs once per bit instead of once per draw.
    while (draws > 0)
    {
        if ((draws & 1u) != 0)
        {
            multiplier *= stepMultiplier;
            increment = increment * stepMultiplier + stepIncrement;
        }
        // This must precede the next line, because it needs the multiplier as it was before
        // squaring.
        stepIncrement = stepIncrement * stepMultiplier + stepIncrement;
        stepMultiplier *= stepMultiplier;
        draws >>= 1;
    }
    SeedRandomLCG(ReadRandomLCGSeed() * multiplier + increment);
}

// One slice of the percentage scale: the sum is its upper edge, and the sum of the candidate
// collected before it is its lower edge.
struct Candidate
{
    float sum = 0.0f;
    u32 effectId = 0;
};
} // namespace TraumaChoice

bool DravonTraumaSystem::IsTraumaEffectApplicable(DravonGameEntity* dweller, u32 effectId)
{
    using namespace TraumaChoice;
    if (dweller == nullptr)
        return false;
    const bool kid = IsKid(*dweller);
    switch (effectId)
    {
    case TRAUMA_EFFECT_AFFRAY:
    case TRAUMA_EFFECT_LEFT_SHELTER:
    case TRAUMA_EFFECT_CHAT:
    case TRAUMA_EFFECT_FIGHT:
        // A living adult is counted too, so more than one means that there is somebody else. The
        // kids' rules further down need just one adult for the same reason.
        return !kid && AliveAdults() > 1;
    case TRAUMA_EFFECT_LEFT_AND_ROBBED_SHELTER:
        return !kid && DwellerCount() >= 2 && HasStealableItem();
    case TRAUMA_EFFECT_INSOMNIA:
    {
        if (kid)
            return false;
        const i32 state = DwellerState(*dweller);
        return state == DRAVON_DWELLER_STATE_SLEEP || state == DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    }
    case TRAUMA_EFFECT_CIGARETTE_TRAUMA:
        return !kid && CigaretteTraumaPossible(*dweller);
    case TRAUMA_EFFECT_DRUNK_TRAUMA:
        return !kid && DrunkTraumaPossible(*dweller);
    case TRAUMA_EFFECT_CHILD_HELP:
        return kid && DwellerCount() >= 2 && ChildHelpPossible(*dweller);
    case TRAUMA_EFFECT_CHILD_LEFT:
        return kid && ChildLeftPossible(*dweller);
    case TRAUMA_EFFECT_NIGHTMARES:
    case TRAUMA_EFFECT_ANGER:
    case TRAUMA_EFFECT_CATATONIA:
    case TRAUMA_EFFECT_IMAGINARY_FRIEND:
        return kid;
    case TRAUMA_EFFECT_WET_BED:
        return kid && DwellerState(*dweller) == DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    case TRAUMA_EFFECT_PANIC_ATTACK:
    case TRAUMA_EFFECT_FIRE_START:
    case TRAUMA_EFFECT_ATTENTION_DEMAND:
    case TRAUMA_EFFECT_REENACTMENT:
    case TRAUMA_EFFECT_HIDING:
        return kid && AliveAdults() > 0;
    default:
        // Effects without a case, such as TRAUMA_EFFECT_SUICIDE and TRAUMA_EFFECT_CRY, may strike
        // adults and kids alike. A new effect with conditions of its own needs a case above.
        return true;
    }
}

// Lays the probabilities of one pass's applicable effects end to end from 0 and returns the effect
// whose slice holds a single draw. Probabilities of 10, 20 and 5 give the sums 10, 30 and 35: a
// draw of 12 picks the second effect, and one above 35 picks none. The sums are not scaled to 100.
u32 DravonTraumaSystem::ChooseTraumaEffect(DravonGameEntity* dweller, u32 pass)
{
    using namespace TraumaChoice;
    if (dweller == nullptr)
        return TRAUMA_EFFECT_NONE;
    const float depression = Depressed(*dweller);
    const u32 moraleLevel = static_cast<u32>(MoraleLevelOf(*dweller));
    DravonPsycheInfo psyche;
    dweller->SendGameEvent(DRAVON_EVENT_GETPSYCHEINFO, &psyche, false);

    DynarraySafe<Candidate> candidates;
    float sum = 0.0f;
    for (const DravonTraumaEffectData* effect : GetDravonEmotionalInfluenceConfig().m_traumaEffects)
    {
        if (effect == nullptr || effect->m_processingPass != pass ||
            !IsTraumaEffectApplicable(dweller, effect->m_effectId))
            continue;
        const float probability = effect->GetProbability(psyche, depression, moraleLevel);
        // NaN fails this too.
        if (!(probability > 0.0f))
            continue;
        sum += probability;
        Candidate candidate;
        candidate.sum = sum;
        candidate.effectId = effect->m_effectId;
        candidates.Add(candidate);
    }
    // The sums rise as they are collected, so this turns 10, 30, 35 into 35, 30, 10. The checks
    // below rely on that order: the total is at index 0 and each lower edge at j + 1.
    if (candidates.Size() > 1)
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.sum > b.sum; });

    // Drawn even when there are no candidates, so that a dweller costs one draw per pass whatever
    // applies to it. ChooseDailyTrauma counts on this when it skips passes.
    const float draw = DrawPercentage();
    if (candidates.Size() == 0 || draw > candidates[0].sum)
        return TRAUMA_EFFECT_NONE;
    for (i32 j = 0; j < candidates.Size(); ++j)
    {
        const bool last = j + 1 == candidates.Size();
        // The last candidate has no lower edge, so a draw of 0 can still pick it. A draw equal to
        // one of the sums lies in no slice and ends as TRAUMA_EFFECT_NONE.
        if (draw < candidates[j].sum && (last || draw > candidates[j + 1].sum))
            return candidates[j].effectId;
    }
    return TRAUMA_EFFECT_NONE;
}

// The lowest pass that strikes anybody decides the day, and within it the struck dweller with the
// highest "Depressed" value is taken.
DravonDailyTraumaStrike DravonTraumaSystem::ChooseDailyTrauma()
{
    using namespace TraumaChoice;
    DravonDailyTraumaStrike strike;
    const DravonScene* scene = Scene();
    if (scene == nullptr)
        return strike;
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);

    // An empty shelter does not count as broken, and one null entry also rules the breakdown out.
    // When it does happen, the generator is left untouched by this method.
    bool allBroken = dwellers.Size() > 0;
    for (const SafePointer<DravonGameEntity>& dweller : dwellers)
        allBroken = allBroken && dweller.Get() != nullptr && MoraleLevelOf(*dweller) > static_cast<i32>(MORALE_LEVEL_DEPRESSED);
    if (allBroken)
    {
        strike.groupBreakdown = true;
        return strike;
    }

    // The passes some definition names, in order; the others give no effect
    // to anybody and only draw.
    const DravonEmotionalInfluenceConfig& config = GetDravonEmotionalInfluenceConfig();
    const u32 passCount = config.GetTraumaPassCount();
    DynarraySafe<u32> namedPasses;
    for (const DravonTraumaEffectData* effect : config.m_traumaEffects)
    {
        // Dropping passes at or above passCount keeps passCount - nextPass from wrapping round at
        // the end; sorting the passes without duplicates does the same for pass - nextPass.
        if (effect != nullptr && effect->m_processingPass < passCount &&
            namedPasses.Find(effect->m_processingPass) < 0)
            namedPasses.Add(effect->m_processingPass);
    }
    std::sort(namedPasses.begin(), namedPasses.end());

    const u64 drawsPerPass = static_cast<u64>(dwellers.Size());
    u32 nextPass = 0;
    for (const u32 pass : namedPasses)
    {
        // With 2 dwellers, 5 passes and effects in passes 1 and 3 that strike nobody, this skips 2
        // draws before each of them and the call after the loop skips 2 more: with the 4 real
        // draws that makes 10, or 5 times 2.
        SkipDraws(static_cast<u64>(pass - nextPass) * drawsPerPass);
        nextPass = pass + 1;
        // Starts below 0 so that a struck dweller whose value is 0 is still taken. The strict
        // comparison keeps the first of equals.
        float highest = -1.0f;
        for (const SafePointer<DravonGameEntity>& dweller : dwellers)
        {
            const u32 effectId = ChooseTraumaEffect(dweller.Get(), pass);
            if (effectId == TRAUMA_EFFECT_NONE)
                continue;
            const float depression = Depressed(*dweller);
            if (depression > highest)
            {
                highest = depression;
                strike.dweller = dweller.Get();
                strike.effectId = effectId;
            }
        }
        // Later passes neither draw nor override this strike, even if they would hit a more
        // depressed dweller.
        if (strike.dweller != nullptr)
            return strike;
    }
    SkipDraws(static_cast<u64>(passCount - nextPass) * drawsPerPass);
    return strike;
}

void DravonTraumaSystem::ProcessDailyTrauma()
{
    RecordGameSystemCall("DravonTraumaSystem::ProcessDailyTrauma");
    const DravonDailyTraumaStrike strike = ChooseDailyTrauma();
    if (strike.groupBreakdown)
        ApplyGroupBreakdown();
    else if (strike.dweller != nullptr)
        ApplyTraumaEffect(strike.dweller, strike.effectId);
}
