/*
 * Handles one character's coffee, cigarettes and booze: what leaves the global stock, which tags
 * and parameters follow, and how far the profile is toward an achievement. Control enters through
 * HandleGameEvent, which splits consume requests by kind and passes day begin, day or night end
 * and AI start to their own handlers. The coffee and cigarette paths take stock first, then judge
 * whether the need is met, record that in a saved flag and the profile's name lists, and check the
 * achievement last. Booze instead advances a capped drink count, changes parameters and sets a
 * flag that the next end of day or night clears.
 */
#include "game/items/equipment/DravonStimulantComponent.h"

#include "core/random/RandomMWC.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <algorithm>
#include <limits>

static const RTTIRegistration<DravonStimulantComponentConfig> s_stimulantConfigRegistration;
static const RTTIRegistration<DravonStimulantComponent> s_stimulantComponentRegistration;

namespace StimulantRules
{
constexpr const char* kAchievementId = "STIMULANTS_FOR_ALL_DWELLERS";
constexpr float kDepressedCap = 100.0f;

// Each name is a function-local static, built on the first call and shared afterwards, so no
// NameString is constructed during static initialization. The returned references stay valid for
// the rest of the run, which lets RemoveSmokes keep pointers to them. The tag and the parameter
// spelled "Drunk" are separate objects with equal text.
#define STIMULANT_NAME(fn, text)                                                                                  \
    const NameString& fn()                                                                                       \
    {                                                                                                            \
        static const NameString s_name(text);                                                                    \
        return s_name;                                                                                           \
    }
STIMULANT_NAME(CoffeeItem, "Coffee")
STIMULANT_NAME(JointItem, "Joint")
STIMULANT_NAME(CigaretteItem, "Cigarette")
STIMULANT_NAME(QualityJointItem, "QualityJoint")
STIMULANT_NAME(HoochItem, "Hooch")
STIMULANT_NAME(AlcoholItem, "Alcohol")
STIMULANT_NAME(SleepyParameter, "Sleepy")
STIMULANT_NAME(DrunkParameter, "Drunk")
STIMULANT_NAME(HangoverParameter, "Hangover")
STIMULANT_NAME(DepressedParameter, "Depressed")
STIMULANT_NAME(DrunkardTag, "Drunkard")
STIMULANT_NAME(DrunkTag, "Drunk")
STIMULANT_NAME(CanCoffeeTag, "CanCoffee")
STIMULANT_NAME(CanSmokeTag, "CanSmoke")
STIMULANT_NAME(ComponentClass, DravonStimulantComponent::kRTTIClassName)
#undef STIMULANT_NAME

DravonInventoryContainer& Stock()
{
    return GetDravonGlobalState().GetGlobalInventory();
}

bool ListHolds(const DynarraySafe<NameString>& names, const NameString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace StimulantRules

void DravonStimulantComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonStimulantComponentConfig>& builder)
{
    using C = DravonStimulantComponentConfig;
    // The strings are the property names given to the builder, odd spellings included, so
    // correcting one renames the property.
    builder.Add("Coffes per day", &C::m_coffeesPerDay);
    builder.Add("Cigarettes per day", &C::m_cigarettesPerDay);
    builder.Add("Booze to become drunkard", &C::m_boozeToBecomeDrunkard);
}

DravonComponent* DravonStimulantComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The component keeps a pointer to this configuration instead of copying its values.
    return new DravonStimulantComponent(this);
}

void DravonStimulantComponent::RegisterRTTI(RTTIClassBuilder<DravonStimulantComponent>& builder)
{
    using C = DravonStimulantComponent;
    builder.Add("CoffeeRequirementFullfilled", &C::m_coffeeRequirementFulfilled, kPropertySavedInGame);
    builder.Add("CigaretteRequirementFullfilled", &C::m_cigaretteRequirementFulfilled, kPropertySavedInGame);
    builder.Add("NotSmokingFor", &C::m_notSmokingFor, kPropertySavedInGame);
    builder.Add("DrunkBooze", &C::m_drunkBooze, kPropertySavedInGame);
}

DravonStimulantComponent::DravonStimulantComponent(DravonStimulantComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_stimulantConfig(config)
{
    // These six subscriptions mirror the six cases in HandleGameEvent; a new event needs an entry
    // in both places.
    SubscribeTo(DRAVON_EVENT_ONFIRSTINIT);
    SubscribeTo(DRAVON_EVENT_ONENDDAYORNIGHT);
    SubscribeTo(DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS);
    SubscribeTo(DRAVON_EVENT_CONSUME_STIMULANT);
    SubscribeTo(DRAVON_EVENT_GET_STIMULANTS_INFO);
    SubscribeTo(DRAVON_EVENT_ONSTARTAI);
}

// Gives callers a usable reference even when the component was built without a configuration: one
// default-constructed object then serves all such components. Settings are read anew at each use,
// not cached.
const DravonStimulantComponentConfig& DravonStimulantComponent::Settings() const
{
    static const DravonStimulantComponentConfig s_defaults;
    return m_stimulantConfig != nullptr ? *m_stimulantConfig : s_defaults;
}

// Null when there is no host or the host is not a game entity, so callers test the result before
// using it.
DravonGameEntity* DravonStimulantComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

DravonItemEntity* DravonStimulantComponent::GetCharacter() const
{
    return DravonItemEntity::From(GetEntity());
}

void DravonStimulantComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                               void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_ONFIRSTINIT:
        // A threshold of zero means a drunkard from the start. ConsumeBooze tags only for
        // thresholds above zero, so this is where such a character gets the tag.
        if (Settings().m_boozeToBecomeDrunkard == 0)
        {
            if (DravonGameEntity* entity = GetEntity())
                entity->AddTag(StimulantRules::DrunkardTag());
        }
        return;
    case DRAVON_EVENT_ONENDDAYORNIGHT:
        OnEndDayOrNight();
        return;
    case DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS:
        OnDayBegin();
        return;
    case DRAVON_EVENT_CONSUME_STIMULANT:
    {
        if (payload == nullptr)
            return;
        // The payload arrives untyped and the cast cannot check it: the sender must pass a
        // DravonConsumeStimulantRequest with this event.
        const auto& request = *static_cast<const DravonConsumeStimulantRequest*>(payload);
        switch (request.Kind)
        {
        case STIMULANT_COFFEE:
            ConsumeCoffee(request);
            return;
        case STIMULANT_CIGARETTE:
            ConsumeCigarettes(request);
            return;
        case STIMULANT_BOOZE:
            ConsumeBooze(request);
            return;
        default:
            return;
        }
    }
    case DRAVON_EVENT_GET_STIMULANTS_INFO:
    {
        if (payload == nullptr)
            return;
        // The answer is written into the sender's own structure; `result` stays unused.
        auto& info = *static_cast<DravonStimulantsInfo*>(payload);
        info.CoffeesPerDay = Settings().m_coffeesPerDay;
        info.CigarettesPerDay = Settings().m_cigarettesPerDay;
        info.BoozeToBecomeDrunkard = Settings().m_boozeToBecomeDrunkard;
        info.CoffeeRequirementFulfilled = m_coffeeRequirementFulfilled;
        info.CigaretteRequirementFulfilled = m_cigaretteRequirementFulfilled;
        return;
    }
    case DRAVON_EVENT_ONSTARTAI:
        OnStartAI();
        return;
    default:
        return;
    }
}

// Stock is taken even when ApplyRules is false; such a request ends there, leaving flags,
// parameters and the achievement alone. With rules on, a character who needs 2 coffees a day is
// satisfied by a single piece, since any amount above zero counts as fulfilled.
void DravonStimulantComponent::ConsumeCoffee(const DravonConsumeStimulantRequest& request)
{
    using namespace StimulantRules;
    const i32 handedOut = request.Count > 0 ? Stock().RemoveItems(CoffeeItem(), request.Count, false) : 0;
    if (!request.ApplyRules)
        return;
    const i32 perDay = Settings().m_coffeesPerDay;
    // Only pieces actually taken meet the need: a handout from an empty
    // stock reads as a handout of none.
    const bool fulfilled = handedOut > 0 || perDay <= 0;
    DravonItemEntity* character = GetCharacter();
    if (!fulfilled)
    {
        GetDravonDiary().LogStimulantShortage(GetEntity(), STIMULANT_COFFEE, 0);
        if (character != nullptr)
        {
            character->SetParameterLevel(SleepyParameter(), 1);
            character->SolveParameterDependency(false);
        }
    }
    m_coffeeRequirementFulfilled = fulfilled;
    // Someone with no daily need counts as fulfilled but gets neither the tag nor a place in the
    // profile list, which keeps that list comparable with the drinkers counted in
    // CheckAchievement.
    if (fulfilled && perDay > 0)
    {
        if (DravonGameEntity* entity = GetEntity())
            entity->AddTag(CanCoffeeTag());
        AddToProfileList(true);
    }
    CheckAchievement();
}

// Takes up to `count` pieces in random batches from random kinds and returns how many were really
// taken. With 2 pieces in stock and a count of 5, it returns 2 once `available` reaches zero. A
// count of zero or less skips the loop and returns 0.
i32 DravonStimulantComponent::RemoveSmokes(i32 count)
{
    using namespace StimulantRules;
    const NameString* const kinds[3] = {&JointItem(), &CigaretteItem(), &QualityJointItem()};
    DravonInventoryContainer& stock = Stock();
    i32 available = 0;
    for (const NameString* kind : kinds)
        available += stock.GetItemCount(*kind);
    i32 remaining = count;
    // Kinds that gave nothing when asked: the stock only shrinks here, so
    // they stay empty, and once all three are the loop ends even when the
    // count taken at the start promised more (a listener took pieces).
    u32 dryKinds = 0;
    // The value 7 has one bit set for each of the three kinds. A kind marked dry can still be
    // drawn again; that pass takes nothing and the loop draws anew.
    while (remaining > 0 && available > 0 && dryKinds != 7u)
    {
        const u32 kind = RandomMWC() % 3u;
        // The draw gives 1 to `count`, then is cut to what is still owed: with a count of 5 and 2
        // remaining, a draw of 4 becomes 2. The modulo cannot divide by zero, because the loop
        // runs only when `count` is positive.
        const i32 batch = std::min(static_cast<i32>(RandomMWC() % static_cast<u32>(count)) + 1, remaining);
        const i32 removed = stock.RemoveItems(*kinds[kind], batch, false);
        if (removed <= 0)
            dryKinds |= 1u << kind;
        available -= std::max(removed, 0);
        remaining -= std::max(removed, 0);
    }
    return count > 0 ? count - remaining : 0;
}

void DravonStimulantComponent::ConsumeCigarettes(const DravonConsumeStimulantRequest& request)
{
    using namespace StimulantRules;
    const i32 handedOut = RemoveSmokes(request.Count);
    if (!request.ApplyRules)
        return;
    const i32 perDay = Settings().m_cigarettesPerDay;
    const bool fulfilled = handedOut > 0 || perDay <= 0;
    if (!fulfilled)
    {
        // The comparison comes before the increment, so with a limit of 2 and a counter starting
        // at 0, the first two unmet handouts pass silently and the third is logged.
        if (m_notSmokingFor >= GetDravonStimulantsConfig().m_logEventNotSmokingForDays)
            GetDravonDiary().LogStimulantShortage(GetEntity(), STIMULANT_CIGARETTE, 0);
        // Saturates: the count is never lowered, not even by wrapping.
        if (m_notSmokingFor < std::numeric_limits<u32>::max())
            ++m_notSmokingFor;
    }
    m_cigaretteRequirementFulfilled = fulfilled;
    if (fulfilled && perDay > 0)
    {
        if (DravonGameEntity* entity = GetEntity())
            entity->AddTag(CanSmokeTag());
        AddToProfileList(false);
    }
    CheckAchievement();
}

// Does not look at the request's Count or ApplyRules: each call is one drink with its full
// effects, and ConsumeItems alone decides whether a bottle leaves the stock.
void DravonStimulantComponent::ConsumeBooze(const DravonConsumeStimulantRequest& request)
{
    using namespace StimulantRules;
    DravonGameEntity* entity = GetEntity();
    if (entity != nullptr)
        entity->AddTag(DrunkTag());
    const i32 threshold = Settings().m_boozeToBecomeDrunkard;
    // Stops one past the threshold, which keeps the counter from overflowing while the test below
    // stays true. With a threshold of 3 the count runs 1, 2, 3, 4 and stays at 4; the tag comes
    // with the third drink and is repeated from then on.
    if (m_drunkBooze <= threshold)
        ++m_drunkBooze;
    // Every drink past the count tags him again, should a script have
    // taken the tag away.
    if (threshold > 0 && m_drunkBooze >= threshold && entity != nullptr)
        entity->AddTag(DrunkardTag());
    DravonItemEntity* character = GetCharacter();
    if (character != nullptr)
    {
        character->SetParameterLevel(DrunkParameter(), 1);
        character->SetParameterLevel(HangoverParameter(), 0);
        const DravonStimulantsConfig& tuning = GetDravonStimulantsConfig();
        const float depressed = character->GetParameterValue(DepressedParameter());
        // The cap is applied first and the lower limit last. A value of 95 with a modifier of 10
        // gives 105, cut to 100; a value of 30 with a modifier of -20 and a limit of 15 gives 10,
        // lifted to 15.
        const float raised =
            std::max(std::min(depressed + tuning.m_depressionModifierAfterConsumption, kDepressedCap),
                     tuning.m_depressionModifierLimit);
        character->SetParameterValue(DepressedParameter(), raised);
        // Sent after the new Depressed value is stored, so a handler reading it sees the effect of
        // this drink.
        character->SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
        character->SolveParameterDependency(false);
        // Hooch goes first while the stock has any; otherwise alcohol is asked for.
        if (request.ConsumeItems)
            character->ConsumeGlobalItem(Stock().GetItemCount(HoochItem()) > 0 ? HoochItem() : AlcoholItem(), false);
    }
    m_drunkToday = true;
}

void DravonStimulantComponent::AddToProfileList(bool coffee) const
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    const DravonGameEntity* entity = GetEntity();
    if (profile == nullptr || entity == nullptr)
        return;
    DravonAchievementProfileData& progress = profile->GetAchievementProgress();
    DynarraySafe<NameString>& list =
        coffee ? progress.m_dwellersCoffeStimulants : progress.m_dwellersCigaretteStimulants;
    // Names are kept unique because CheckAchievement compares list sizes: a second coffee on
    // another day must not count as a second dweller.
    if (!StimulantRules::ListHolds(list, entity->GetName()))
        list.Add(entity->GetName());
}

// Compares how many dwellers in the running scene have each need with the number of names in the
// profile's lists. With one dweller needing only coffee and another needing both, the lists must
// hold 2 and 1 names. Callers add the current name first, so the handout that completes a list can
// unlock the achievement at once.
void DravonStimulantComponent::CheckAchievement()
{
    const DravonScene* scene = GetRunningDravonScene();
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (scene == nullptr || profile == nullptr)
        return;
    i32 coffeeDrinkers = 0;
    i32 smokers = 0;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr)
            continue;
        const DravonComponent* component =
            dweller->FindComponentByClassName(StimulantRules::ComponentClass(), false);
        // The configuration is read directly, without the defaults from Settings, so a dweller
        // whose component has none is left out of both counts.
        const auto* config = component != nullptr
                                 ? dynamic_cast<const DravonStimulantComponentConfig*>(component->GetConfig())
                                 : nullptr;
        if (config == nullptr)
            continue;
        coffeeDrinkers += config->m_coffeesPerDay > 0 ? 1 : 0;
        smokers += config->m_cigarettesPerDay > 0 ? 1 : 0;
    }
    // A shelter where nobody has a need has earned nothing.
    if (coffeeDrinkers + smokers == 0)
        return;
    const DravonAchievementProfileData& progress = profile->GetAchievementProgress();
    if (progress.m_dwellersCoffeStimulants.Size() == coffeeDrinkers &&
        progress.m_dwellersCigaretteStimulants.Size() == smokers)
        GetDravonAchievementList().Unlock(StimulantRules::kAchievementId);
}

// Lifts the previous day's tags, so CanSmoke and CanCoffee have to be earned again by a new
// handout.
void DravonStimulantComponent::OnDayBegin()
{
    using namespace StimulantRules;
    if (DravonGameEntity* entity = GetEntity())
    {
        entity->RemoveTag(CanSmokeTag());
        entity->RemoveTag(CanCoffeeTag());
        entity->RemoveTag(DrunkTag());
    }
    DravonItemEntity* character = GetCharacter();
    if (character == nullptr)
        return;
    // The Drunk value is tested before its level is reset, since it is what decides whether a
    // hangover follows.
    if (character->GetParameterValue(DrunkParameter()) > 0.0f)
    {
        character->SetParameterLevel(DrunkParameter(), 0);
        character->SetParameterLevel(HangoverParameter(), 1);
    }
    character->SolveParameterDependency(false);
}

// Acts only if ConsumeBooze ran since the last call. The flag is cleared before the character is
// looked up, so it resets even when there is none.
void DravonStimulantComponent::OnEndDayOrNight()
{
    if (!m_drunkToday)
        return;
    m_drunkToday = false;
    if (DravonItemEntity* character = GetCharacter())
    {
        character->SetParameterLevel(StimulantRules::DrunkParameter(), 0);
        character->SolveParameterDependency(false);
    }
}

void DravonStimulantComponent::OnStartAI()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    AIBlackboard& blackboard = entity->GetAIBlackboard();
    blackboard.SetInt("CigarettesPerDay", Settings().m_cigarettesPerDay);
    // Despite its key, this entry carries the number of drinks that makes a drunkard, not a daily
    // amount.
    blackboard.SetInt("BoozePerDay", Settings().m_boozeToBecomeDrunkard);
    blackboard.SetInt("CoffesPerDay", Settings().m_coffeesPerDay);
}
