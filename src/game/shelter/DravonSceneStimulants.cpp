// The morning's share-out of coffee and smokes.
#include "core/weak/SafePointer.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

#include <algorithm>
#include <utility>

namespace StimulantShareOut
{
// A dweller at this "Morale" level or above is dealt its share but not
// told: the units stay in the stock.
constexpr i32 kUntoldMoraleLevel = 4;

// One dweller's cravings and what the morning deals it.
struct StimulantShare
{
    SafePointer<DravonGameEntity> Dweller;
    i32 CoffeeWanted = -1;
    i32 SmokesWanted = -1;
    i32 CoffeeGiven = 0;
    i32 SmokesGiven = 0;
};

using WantedKey = i32 StimulantShare::*;
using GivenCount = i32 StimulantShare::*;

// Sorts shares[lo..hi] by `wanted`, ascending, in place: the pivot is the
// share at the middle of the range and moves to its end; every share not
// above it goes, in turn, to the next place of the lower part, after which
// the pivot takes the place after that part and both sides are sorted
// alike. Shares of equal wants keep no particular order. The smaller side
// recurses, so the depth stays logarithmic.
void SortShares(DynarraySafe<StimulantShare>& shares, i32 lo, i32 hi, WantedKey wanted)
{
    while (lo < hi)
    {
        const i32 middle = lo + (hi - lo) / 2;
        std::swap(shares[middle], shares[hi]);
        const i32 pivot = shares[hi].*wanted;
        i32 lower = lo;
        for (i32 i = lo; i < hi; ++i)
        {
            if (shares[i].*wanted <= pivot)
            {
                std::swap(shares[i], shares[lower]);
                ++lower;
            }
        }
        std::swap(shares[lower], shares[hi]);
        if (lower - lo < hi - lower)
        {
            SortShares(shares, lo, lower - 1, wanted);
            lo = lower + 1;
        }
        else
        {
            SortShares(shares, lower + 1, hi, wanted);
            hi = lower - 1;
        }
    }
}

// What all shares want together; no craving (a negative want) counts 0.
i64 TotalNeed(const DynarraySafe<StimulantShare>& shares, WantedKey wanted)
{
    i64 need = 0;
    for (const StimulantShare& share : shares)
        need += std::max(share.*wanted, 0);
    return need;
}

// Deals `units` one at a time, pass after pass over the shares in order,
// to every share still below its want; ends when the units are gone or a
// pass gave nothing.
void Deal(DynarraySafe<StimulantShare>& shares, i64 units, WantedKey wanted, GivenCount given)
{
    while (units > 0)
    {
        bool gave = false;
        for (StimulantShare& share : shares)
        {
            if (units <= 0)
                break;
            if (share.*given < share.*wanted)
            {
                ++(share.*given);
                --units;
                gave = true;
            }
        }
        if (!gave)
            return;
    }
}

// Tells every dweller below the untold morale level how many of `kind` it
// consumes, also when that is none.
void Tell(const DynarraySafe<StimulantShare>& shares, i32 kind, GivenCount given)
{
    for (const StimulantShare& share : shares)
    {
        DravonGameEntity* dweller = share.Dweller.Get();
        if (dweller == nullptr)
            continue;
        const DravonItemEntity* character = DravonItemEntity::From(dweller);
        const i32 morale = character != nullptr ? character->GetParameterLevel("Morale") : 0;
        if (morale >= kUntoldMoraleLevel)
            continue;
        DravonConsumeStimulantRequest request;
        request.Kind = kind;
        request.Count = share.*given;
        request.ApplyRules = true;
        request.ConsumeItems = false;
        dweller->SendGameEvent(DRAVON_EVENT_CONSUME_STIMULANT, &request, true);
    }
}

i64 SmokesInStock(const DravonInventoryContainer& stock)
{
    static const NameString s_smokes[] = {NameString("QualityJoint"), NameString("Cigarette"),
                                          NameString("Joint")};
    i64 count = 0;
    for (const NameString& name : s_smokes)
        count += stock.GetItemCount(name);
    return count;
}
} // namespace StimulantShareOut

void DravonScene::ConsumeStimulants()
{
    using namespace StimulantShareOut;
    // A copy: what a dweller does on hearing may change the scene's list.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    CopyDwellers(dwellers);
    DynarraySafe<StimulantShare> shares;
    for (const SafePointer<DravonGameEntity>& slot : dwellers)
    {
        DravonGameEntity* dweller = slot.Get();
        if (dweller == nullptr)
            continue;
        DravonStimulantsInfo info;
        dweller->SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &info, true);
        StimulantShare share;
        share.Dweller = dweller;
        share.CoffeeWanted = info.CoffeesPerDay;
        share.SmokesWanted = info.CigarettesPerDay;
        shares.Add(share);
    }
    if (shares.Size() == 0)
        return;
    const DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();

    const i64 coffeeNeed = TotalNeed(shares, &StimulantShare::CoffeeWanted);
    const i64 smokeNeed = TotalNeed(shares, &StimulantShare::SmokesWanted);

    if (shares.Size() >= 2)
        SortShares(shares, 0, shares.Size() - 1, &StimulantShare::CoffeeWanted);
    const i64 coffee = std::min<i64>(stock.GetItemCount(NameString("Coffee")), coffeeNeed);
    Deal(shares, coffee, &StimulantShare::CoffeeWanted, &StimulantShare::CoffeeGiven);
    Tell(shares, STIMULANT_COFFEE, &StimulantShare::CoffeeGiven);

    if (shares.Size() >= 2)
        SortShares(shares, 0, shares.Size() - 1, &StimulantShare::SmokesWanted);
    // Counted after the coffee was taken: the smokes are other items.
    const i64 smokes = std::min<i64>(SmokesInStock(stock), smokeNeed);
    Deal(shares, smokes, &StimulantShare::SmokesWanted, &StimulantShare::SmokesGiven);
    Tell(shares, STIMULANT_CIGARETTE, &StimulantShare::SmokesGiven);
}
