// The shelter's defence against a raid: the adults at home by their night
// duty, the weapons and ammunition of the shelter stock, the guard
// multipliers, the home's "Defense" level, and the loss row nearest to the
// result.
#include "game/shelter/DravonShelterAttackSystem.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

#include <cmath>
#include <limits>

namespace ShelterAttackDefence
{
constexpr const char* kAmmoItem = "Ammo";
constexpr const char* kKidTag = "Kid";
constexpr const char* kDefenseParameter = "Defense";
// What a sender leaves in the night-duty question: nobody answered.
constexpr i32 kNoDutyAnswer = -1;

// One weapon of the shelter stock the defenders may take up.
struct DefenderWeapon
{
    NameString name;
    i32 available = 0;
    // Null: the item is not defined; the weapon is listed, never chosen.
    const DravonItemElementConfig* definition = nullptr;
    bool melee = false;
};

void ListWeapons(const DynarraySafe<NameString>& names, bool melee, const DravonInventoryContainer& stock,
                 DynarraySafe<DefenderWeapon>& weapons)
{
    for (const NameString& name : names)
    {
        const i32 count = stock.GetItemCount(name);
        if (count <= 0)
            continue;
        DefenderWeapon weapon;
        weapon.name = name;
        weapon.available = count;
        weapon.definition = GetDravonItemConfig().FindEntry(name);
        weapon.melee = melee;
        weapons.Add(weapon);
    }
}

// The shots a defender who would use `wanted` rounds fires from `ammo`
// left: none for nothing (or a broken figure), at most what is left.
i32 ShotsFor(float wanted, i32 ammo)
{
    if (!(wanted > 0.0f))
        return 0;
    const float rounded = std::ceil(wanted);
    if (rounded >= static_cast<float>(ammo))
        return ammo;
    return static_cast<i32>(rounded);
}

struct WeaponChoice
{
    i32 index = -1;
    float worth = 0.0f;
    i32 shots = 0;
};

// The first weapon of the highest worth above 0 for a defender who would
// fire `wanted` rounds.
WeaponChoice ChooseWeapon(const DynarraySafe<DefenderWeapon>& weapons, float wanted, i32 ammo)
{
    const DravonMainParams& params = GetDravonMainParams();
    WeaponChoice best;
    for (i32 i = 0; i < weapons.Size(); ++i)
    {
        const DefenderWeapon& weapon = weapons[i];
        if (weapon.available <= 0 || weapon.definition == nullptr)
            continue;
        float worth = 0.0f;
        i32 shots = 0;
        if (weapon.melee)
        {
            worth = params.m_defenseFromMeleeWeaponMult;
        }
        else if (ammo > 0)
        {
            shots = ShotsFor(wanted, ammo);
            // The shots never exceed what is left, so the factor is 1.0
            // while any ammunition is left.
            const float ammoFactor =
                shots > 0 ? std::min(static_cast<float>(ammo) / static_cast<float>(shots), 1.0f) : 1.0f;
            worth = params.m_defenseFromWeaponMult * ammoFactor;
        }
        if (worth > best.worth)
        {
            best.index = i;
            best.worth = worth;
            best.shots = shots;
        }
    }
    return best;
}

// The level `home`'s "Defense" would have with `defence` added; the value
// is put back afterwards. 0 without a home.
i32 ReadDefenceLevel(DravonItemEntity* home, float defence)
{
    if (home == nullptr)
        return 0;
    const NameString parameter(kDefenseParameter);
    const float oldValue = home->GetParameterValue(parameter);
    home->SetParameterValue(parameter, oldValue + defence);
    home->SolveParameterDependency(false);
    const i32 level = home->GetParameterLevelOfName(parameter);
    home->SetParameterValue(parameter, oldValue);
    home->SolveParameterDependency(false);
    return level;
}

// `level` minus `power`, held within 32 bits.
i32 DefenceResult(i32 level, u32 power)
{
    const i64 result = static_cast<i64>(level) - static_cast<i64>(power);
    if (result < std::numeric_limits<i32>::min())
        return std::numeric_limits<i32>::min();
    return static_cast<i32>(result);
}

const ShelterAttackLossData* NearestLossRow(const DynarraySafe<ShelterAttackLossData>& rows, i32 result)
{
    const ShelterAttackLossData* nearest = nullptr;
    i64 nearestDistance = 0;
    for (const ShelterAttackLossData& row : rows)
    {
        const i64 difference = static_cast<i64>(row.m_defenseResult) - result;
        const i64 distance = difference < 0 ? -difference : difference;
        if (distance == 0)
            return &row;
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = &row;
            nearestDistance = distance;
        }
    }
    return nearest;
}
} // namespace ShelterAttackDefence

const ShelterAttackLossData* DravonShelterAttackSystem::ComputeDefence()
{
    using namespace ShelterAttackDefence;
    const ShelterAttackPower* power = GetAttackingPower();
    if (power == nullptr)
    {
        GameConsole::PrintErrorMessage(0, "[ERROR] [DravonShelterAttackSystem] No attack power %d in rule %d",
                                       m_powerIndex, m_ruleIndex);
        return nullptr;
    }
    const u32 attackPower = power->m_attackPower;
    m_peopleWithWeapons = 0;
    m_peopleWithNoWeapons = 0;

    // Guards first, then the sleepers; children do not defend.
    DynarraySafe<SafePointer<DravonGameEntity>> guards;
    DynarraySafe<SafePointer<DravonGameEntity>> sleepers;
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr)
    {
        DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
        scene->CopyDwellers(dwellers);
        for (const SafePointer<DravonGameEntity>& dweller : dwellers)
        {
            if (dweller.Get() == nullptr || dweller->HasTag(kKidTag))
                continue;
            i32 duty = kNoDutyAnswer;
            dweller->SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &duty, true);
            const bool guard =
                duty == DravonItemEntity::kNightJobGuard || duty == DravonItemEntity::kNightJobWeaponGuard;
            (guard ? guards : sleepers).Add(dweller);
        }
    }

    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    const NameString ammoName(kAmmoItem);
    i32 ammo = stock.GetItemCount(ammoName);
    i32 used = 0;

    const DravonMainParams& params = GetDravonMainParams();
    DynarraySafe<DefenderWeapon> weapons;
    ListWeapons(params.m_defenseWeapons, false, stock, weapons);
    ListWeapons(params.m_defenseMeleeWeapons, true, stock, weapons);

    float defence = 0.0f;
    for (const DynarraySafe<SafePointer<DravonGameEntity>>* group : {&guards, &sleepers})
    {
        const bool sleeping = group == &sleepers;
        for (const SafePointer<DravonGameEntity>& defender : *group)
        {
            const float fraction = static_cast<float>(RandomLCG()) / 65536.0f;
            const float wanted = params.m_minDefenseAmmunition +
                                 fraction * (params.m_maxDefenseAmmunition - params.m_minDefenseAmmunition);
            const WeaponChoice choice = ChooseWeapon(weapons, wanted, ammo);

            float multiplier = 1.0f;
            if (DravonGameEntity* entity = defender.Get())
                entity->SendGameEvent(DRAVON_EVENT_GET_GUARD_MULTIPLIER, &multiplier, true);

            float contribution = 0.0f;
            if (choice.index >= 0)
            {
                weapons[choice.index].available -= 1;
                used += choice.shots;
                ammo -= choice.shots;
                ++m_peopleWithWeapons;
                contribution = (choice.worth + params.m_baseDwellerDefense) * multiplier;
            }
            else
            {
                ++m_peopleWithNoWeapons;
                contribution = params.m_baseDwellerDefense * multiplier;
            }
            if (sleeping)
                contribution *= params.m_sleepingDwellerDefenseMult;
            defence += contribution;
        }
    }

    m_ammoLoss = used;
    m_usedItems.Free();
    DravonSimpleItemListEntry usedAmmo;
    usedAmmo.m_name = ammoName;
    usedAmmo.m_index = -1;
    usedAmmo.m_count = static_cast<u32>(used);
    m_usedItems.Add(usedAmmo);
    if (used > 0)
        stock.RemoveItems(ammoName, used, false);

    DravonItemEntity* home = scene != nullptr ? DravonItemEntity::From(scene->GetHomeEntity()) : nullptr;
    const i32 level = ReadDefenceLevel(home, defence);
    const i32 result = DefenceResult(level, attackPower);
    m_loss = static_cast<float>(result);
    return NearestLossRow(GetDravonScenariosConfig().m_shelterAttackConfig.m_lossRules, result);
}
