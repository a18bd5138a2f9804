// The morning's sickness and freezing, drawn from the night's temperatures.
#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

namespace DravonSicknessDraws
{
// The name is built on the first call and then shared, so no string has to be constructed during
// static initialisation.
const NameString& SickName()
{
    static const NameString s_sick("Sick");
    return s_sick;
}

// One unit draw of the shared linear congruential generator, in [0, 1).
float UnitDraw()
{
    // A raw value of 16384 gives 0.25. Dividing by 65536 keeps even a raw 65535 just below 1.
    return static_cast<float>(RandomLCG()) / 65536.0f;
}

// The mean of `table`; 0 for an empty table (the caller decides nothing
// from it).
float TableMean(const Dynarray<float>& table)
{
    if (table.IsEmpty())
        return 0.0f;
    // Samples of 0.1, 0.2 and 0.6 give 0.9 / 3 = 0.3.
    float sum = 0.0f;
    for (i32 i = 0; i < table.Size(); ++i)
        sum += table[i];
    return sum / static_cast<float>(table.Size());
}

const char* NameOf(const DravonGameEntity& dweller)
{
    return dweller.GetName().c_str();
}

// The living dwellers of `dwellers` by their "Sick" level, highest first;
// on equal levels the earlier in the list comes first.
void OrderBySickLevel(const DynarraySafe<SafePointer<DravonGameEntity>>& dwellers,
                      DynarraySafe<SafePointer<DravonGameEntity>>& ordered)
{
    DynarraySafe<SafePointer<DravonGameEntity>> left;
    for (const SafePointer<DravonGameEntity>& slot : dwellers)
    {
        const DravonGameEntity* dweller = slot.Get();
        if (dweller != nullptr && !dweller->IsDead())
            left.Add(slot);
    }
    // Selection by repeated search: each round moves the highest level left over to `ordered`.
    // Levels 1, 3, 3 come out as the second, the third, then the first dweller.
    while (!left.IsEmpty())
    {
        i32 best = 0;
        i32 bestLevel = 0;
        for (i32 i = 0; i < left.Size(); ++i)
        {
            const DravonItemEntity* character = DravonItemEntity::From(left[i].Get());
            // An entity that is not an item entity has no level to read and counts as 0.
            const i32 level = character != nullptr ? character->GetParameterLevelOfName(SickName()) : 0;
            // The strict comparison keeps the earlier of two equal levels. The test for i == 0
            // lets the first entry win whatever its level.
            if (i == 0 || level > bestLevel)
            {
                best = i;
                bestLevel = level;
            }
        }
        ordered.Add(left[best]);
        left.RemoveAt(best);
    }
}

// Raises `dweller`'s "Sick" level by one; the level it now has.
i32 RaiseSickLevel(DravonItemEntity& dweller)
{
    dweller.SetParameterLevel(SickName(), dweller.GetParameterLevelOfName(SickName()) + 1);
    // The level is read back instead of computed, so callers log what the dweller really reports
    // after the change.
    return dweller.GetParameterLevelOfName(SickName());
}
} // namespace DravonSicknessDraws

// Sickness is drawn before freezing, and the chosen dweller is passed on by reference so that
// FreezeDwellers can withdraw the choice. Only a dweller still chosen at the end can get the
// diary's no-effect entry.
void DravonScene::ProcessSickness()
{
    using namespace DravonSicknessDraws;
    DravonGlobalState& campaign = GetDravonGlobalState();
    const Dynarray<float>& illnessTable = campaign.m_illnessProbabilityTable;
    const Dynarray<float>& freezeTable = campaign.m_freezeProbabilityTable;
    const float illness = TableMean(illnessTable);
    const float freeze = TableMean(freezeTable);
    GameConsole::PrintMessage(0, 0,
                              "[ProcessSickness] ilnessTable size: %d, freezeTable size: %d, TemperatureDay: "
                              "BaseSicknessProbability - %.2f, BasicFreezeProbability - %.2f",
                              illnessTable.Size(), freezeTable.Size(), static_cast<double>(illness),
                              static_cast<double>(freeze));
    // Leaving here, after the log line, means that a morning just after a change of shelter makes
    // no draws at all.
    if (campaign.IsJustShelterChanged())
        return;
    // A morning without samples (no home to sample the night in) has no
    // temperature to judge by: its step decides nothing.
    const bool judgeIllness = !illnessTable.IsEmpty();
    // The mean of 0 is not enough to rule out an empty table: the draws are rejected only when
    // above the probability, so a draw of exactly 0 would still pass.
    const bool judgeFreezing = !freezeTable.IsEmpty();
    if (!judgeIllness || !judgeFreezing)
    {
        GameConsole::PrintWarningMessage(
            0,
            "[ProcessSickness] [WARNING] No temperature samples (illness table %d, "
            "freeze table %d): nobody falls sick or freezes of an empty table",
            illnessTable.Size(), freezeTable.Size());
    }

    SafePointer<DravonGameEntity> sick;
    if (judgeIllness)
        sick = FindTodaysSickDweller(illness);
    if (judgeFreezing)
        FreezeDwellers(freeze, sick);

    DravonItemEntity* sickCharacter = DravonItemEntity::From(sick.Get());
    if (sickCharacter == nullptr)
        return;
    i32 levelOnDayBegin = 0;
    sickCharacter->GetParameterOnDayBegin(SickName(), &levelOnDayBegin);
    // Equal levels mean that the raise only made up for a drop since the day began. Begun at 2 and
    // standing at 1 before this step, one raise gives 2 and the entry is written; a rise to 3
    // writes none.
    if (sickCharacter->GetParameterLevelOfName(SickName()) == levelOnDayBegin)
        GetDravonDiary().LogDwellerSicknessNoEffect(sickCharacter, 0);
}

SafePointer<DravonGameEntity> DravonScene::FindTodaysSickDweller(float probability)
{
    using namespace DravonSicknessDraws;
    static const NameString kNoComplications("Disable_Medical_Complications");
    DynarraySafe<SafePointer<DravonGameEntity>> ordered;
    OrderBySickLevel(m_dwellers, ordered);
    // The least sick first: at most one dweller falls sick a day.
    for (i32 i = ordered.Size() - 1; i >= 0; --i)
    {
        DravonItemEntity* dweller = DravonItemEntity::From(ordered[i].Get());
        if (dweller == nullptr)
            continue;
        const float draw = UnitDraw();
        if (draw > probability)
            continue;
        i32 level = RaiseSickLevel(*dweller);
        GameConsole::PrintMessage(
            0, 0,
            "[ProcessSickness] Making dweller %s SICK - probability %.2f, rand %.2f, set "
            "to level %d",
            NameOf(*dweller), static_cast<double>(probability), static_cast<double>(draw), level);
        // The second draw is made before the tag is looked at, so a dweller without complications
        // uses up as many random numbers as one with them. At 0.25 a second level follows in about
        // one case in four.
        const float second = UnitDraw();
        if (second <= probability && !dweller->HasTagName(kNoComplications))
        {
            level = RaiseSickLevel(*dweller);
            GameConsole::PrintMessage(
                0, 0,
                "[ProcessSickness] Making dweller %s even more SICK - probability %.2f, "
                "rand %.2f, set to level %d",
                NameOf(*dweller), static_cast<double>(probability), static_cast<double>(second), level);
        }
        return SafePointer<DravonGameEntity>(dweller);
    }
    return SafePointer<DravonGameEntity>();
}

// Unlike sickness, freezing has no limit of one a day: every eligible dweller gets a draw of their
// own, and several can be lost in one morning.
void DravonScene::FreezeDwellers(float probability, SafePointer<DravonGameEntity>& sick)
{
    using namespace DravonSicknessDraws;
    static const NameString kKid("Kid");
    static const NameString kPregnant("Pregnant");
    static const NameString kLeftShelter("LeftShelter");
    static const NameString kFreeze("Freeze");
    const DravonGlobalState& campaign = GetDravonGlobalState();
    // Each dweller listed now is tried once, also when one who leaves is
    // taken out of the list on the way.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    dwellers.Assign(m_dwellers);
    for (SafePointer<DravonGameEntity>& slot : dwellers)
    {
        // The copied list holds safe pointers, so a dweller destroyed earlier in the loop reads as
        // null here.
        DravonGameEntity* dweller = slot.Get();
        if (dweller == nullptr || dweller->IsDead())
            continue;
        // This result is dropped, but the call still advances the shared generator; without it all
        // later draws would change. Kids use up both draws too, since their tag is tested
        // afterwards.
        UnitDraw();
        const float draw = UnitDraw();
        if (draw > probability || dweller->HasTagName(kKid))
            continue;
        if (campaign.IsJustLoadedGame() && campaign.IsStoriesMode())
        {
            GameConsole::PrintMessage(0, 0, "[ProcessSickness] Not freezing dweller %s", NameOf(*dweller));
            // This ends the whole pass, not just this dweller's turn: those further down the list
            // are not tried.
            return;
        }
        GameConsole::PrintMessage(
            0, 0, "[ProcessSickness] Making dweller %s FREEZE - probability %.2f, rand %.2f",
            NameOf(*dweller), static_cast<double>(probability), static_cast<double>(draw));
        // Withdrawn before the death, so that ProcessSickness writes no sickness entry for someone
        // who has just frozen or left.
        if (sick.Get() == dweller)
            sick = SafePointer<DravonGameEntity>();
        if (dweller->HasTagName(kPregnant))
        {
            DynarraySafe<DravonSimpleItemListEntry> noItems;
            // The order matters: the leaving is logged while the diary is still open and the
            // dweller still exists, and the block is lifted only after the removal, so later
            // entries are recorded again.
            DravonDiary& diary = GetDravonDiary();
            diary.LogTraumaDwellerLeftShelter(dweller, noItems, 4);
            // Her leaving is the diary's one entry about it: the death
            // behind it records none.
            diary.SetBlocked(true);
            dweller->Die(kLeftShelter, 0, false, 0.0f);
            RemoveEntityNow(dweller);
            diary.SetBlocked(false);
        }
        else
        {
            // One who freezes dies here but is not removed from the scene, unlike the one who
            // leaves.
            dweller->Die(kFreeze, 0, false, 0.0f);
        }
    }
}
