// What the day watches every frame of the player's daytime: the dwellers'
// condition for achievements, the keyboard lighting by their condition, the
// shelter's items, the automatic camera travel and the gamepad's
// character-details button.
#include "game/flow/DravonFlowStateDay.h"

#include "app/game/Game.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/panels/GamepadActionButtons.h"

#include <algorithm>

namespace
{
constexpr u32 kWatchGamepadInputMode = 0;
// The gamepad action that opens the focused dweller's details by day.
constexpr u32 kWatchCharacterDetailsAction = GAMEPAD_ACTION_Y;
// The entity flags of the shelter's items still to find: one set, the
// other clear.
constexpr u32 kWatchShelterItemFlag = 0x100;
constexpr u32 kWatchShelterItemExcludedFlag = 0x8;
// Morale counts up to this, the other condition values up to 100.
constexpr float kWatchMoraleScale = 5.0f;
// These scales are the divisors that bring each averaged condition to a share from 0 to 1, so that
// morale can be compared with the others.
constexpr float kWatchNeedScale = 100.0f;

// The name is obtained by sending the dweller an event that fills in the info. That is why the
// dweller cannot be const here.
NameString WatchNameOf(DravonGameEntity& dweller)
{
    DravonPersonalInfo info;
    dweller.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    return info.m_name;
}

bool WatchContains(const DynarraySafe<NameString>& list, const NameString& name)
{
    for (const NameString& entry : list)
    {
        if (entry == name)
            return true;
    }
    return false;
}

// A condition level of 4 or more puts the name on the list (once); a name
// already on it whose level fell to `recoveredBelow` or less answers true.
bool WatchCondition(DynarraySafe<NameString>& candidates, const NameString& name, i32 level,
                    i32 recoveredAtMost)
{
    // With a limit of 1, level 4 lists the name, levels 3 and 2 answer false and keep it listed,
    // and level 1 answers true. Someone who never got past level 3 is not listed and so does not
    // count as recovered.
    const bool listed = WatchContains(candidates, name);
    if (level >= 4)
    {
        if (!listed)
            candidates.Add(name);
        return false;
    }
    // The name is not taken off the list, so this answers true again on every call while the level
    // stays low. Callers must be able to take that repeatedly.
    return listed && level <= recoveredAtMost;
}

float WatchValue(const DravonItemEntity& dweller, const char* name)
{
    return dweller.GetParameterValue(NameString(name));
}
} // namespace

// Compares each living dweller's present levels with the lists of names kept in the player's
// profile. An achievement thus needs two moments: one that lists the dweller and a later one that
// finds the level low enough.
void DravonFlowStateDay::WatchConditionAchievements() const
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    const DravonScene* scene = GetRunningDravonScene();
    if (profile == nullptr || scene == nullptr)
        return;
    DravonAchievementProfileData& progress = profile->GetAchievementProgress();
    DravonAchievementList& achievements = GetDravonAchievementList();
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        DravonItemEntity* item = DravonItemEntity::From(dweller);
        // The dead are passed over, so whatever their levels read, a death is not taken for a
        // cure.
        if (item == nullptr || dweller->IsDead())
            continue;
        // The lists hold names and not dwellers, so two dwellers with the same name would share
        // one entry.
        const NameString name = WatchNameOf(*dweller);
        // "Wounded" and "Sick" count as cured below level 2.
        if (WatchCondition(progress.m_woundedCandidates, name, item->GetParameterLevel("Wounded"), 1))
            achievements.Unlock("SAVE_WOUNDED_DWELLER");
        if (WatchCondition(progress.m_illCandidates, name, item->GetParameterLevel("Sick"), 1))
            achievements.Unlock("CURE_ILL_DWELLER");
        // Morale counts as recovered from level 2 down, one level sooner than wounds and sickness.
        // The dweller's "Kid" tag only decides which achievement is unlocked.
        if (WatchCondition(progress.m_brokenCandidates, name, item->GetParameterLevel("Morale"), 2))
            achievements.Unlock(dweller->HasTag("Kid") ? "NO_MORE_TEARS" : "CURE_DWELLER_BROKEN_STATUS");
    }
}

// Works from its arguments alone and sets no light itself. The result is an alarm, a blend between
// white and red, or the decision as constructed, which the caller takes as "leave the lighting
// alone".
DravonDayLightingDecision
DravonFlowStateDay::DecideKeyboardLighting(const DravonDayDwellerCondition* dwellers, i32 count,
                                           float secondsSinceAlarm, float secondsSinceLightingChange)
{
    DravonDayLightingDecision decision;
    bool alarming = false;
    for (i32 i = 0; i < count; ++i)
    {
        const DravonDayDwellerCondition& c = dwellers[i];
        // One dweller at one threshold is enough. Depression is not among the alarm's conditions
        // and only counts in the blend below.
        alarming = alarming || c.morale >= kAlarmMoraleLevel || c.hungry >= kAlarmNeedValue ||
                   c.wounded >= kAlarmNeedValue || c.sick >= kAlarmNeedValue;
    }
    // A new alarm has to wait until kLightingAlarmSeconds have passed since the last one; a time
    // of 0 or below lets it through at once. While it waits, the code goes on to the blend.
    if (alarming && (secondsSinceAlarm >= kLightingAlarmSeconds || !(secondsSinceAlarm > 0.0f)))
    {
        decision.kind = DravonDayLightingDecision::kAlarm;
        decision.colour = Vector(0.5f, 0.0f, 1.0f, 1.0f);
        return decision;
    }
    // Tested after the alarm, so the pause between blends cannot hold an alarm back.
    if (secondsSinceLightingChange < kLightingBlendSeconds)
        return decision;
    float badness = 0.0f;
    // With no dwellers there is nothing to divide by: the share stays 0 and the colour is plain
    // white.
    if (count > 0)
    {
        DravonDayDwellerCondition sum;
        for (i32 i = 0; i < count; ++i)
        {
            sum.depressed += dwellers[i].depressed;
            sum.morale += dwellers[i].morale;
            sum.hungry += dwellers[i].hungry;
            sum.wounded += dwellers[i].wounded;
            sum.sick += dwellers[i].sick;
        }
        const float n = static_cast<float>(count);
        // The condition with the worst average decides, and the others do not add to it. Two
        // dwellers with hunger 80 and 20 give 100 / 200 = 0.5, and morale 1 and 2 give 3 / 10 =
        // 0.3; the share is 0.5 and the colour (1, 0.5, 0.5).
        badness = std::max({sum.morale / (n * kWatchMoraleScale), sum.depressed / (n * kWatchNeedScale),
                            sum.hungry / (n * kWatchNeedScale), sum.wounded / (n * kWatchNeedScale),
                            sum.sick / (n * kWatchNeedScale)});
    }
    // A colour past red (or below white) is no colour: the share is capped.
    badness = std::clamp(badness, 0.0f, 1.0f);
    const Vector white(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector red(1.0f, 0.0f, 0.0f, 1.0f);
    decision.kind = DravonDayLightingDecision::kBlend;
    decision.colour = white * (1.0f - badness) + red * badness;
    return decision;
}

// Collects the dwellers' values, lets DecideKeyboardLighting choose and carries the choice out on
// the delegate, which also supplies the two times the decision depends on.
void DravonFlowStateDay::UpdateKeyboardLighting() const
{
    DravonGameDelegate* delegate = Delegate();
    const DravonScene* scene = GetRunningDravonScene();
    if (delegate == nullptr || scene == nullptr)
        return;
    DynarraySafe<DravonDayDwellerCondition> conditions;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        const DravonItemEntity* item = DravonItemEntity::From(scene->GetDweller(i));
        // Skipped dwellers do not enter the count either, so they do not thin out the averages.
        if (item == nullptr)
            continue;
        DravonDayDwellerCondition c;
        c.depressed = WatchValue(*item, "Depressed");
        c.morale = WatchValue(*item, "Morale");
        c.hungry = WatchValue(*item, "Hungry");
        c.wounded = WatchValue(*item, "Wounded");
        c.sick = WatchValue(*item, "Sick");
        conditions.Add(c);
    }
    const DravonDayLightingDecision decision =
        DecideKeyboardLighting(conditions.Data, conditions.Size(), delegate->GetSecondsSinceLightingAlarm(),
                               delegate->GetSecondsSinceLightingChange());
    switch (decision.kind)
    {
    case DravonDayLightingDecision::kAlarm:
        delegate->SetLightingColor(decision.colour);
        delegate->SetLightingPulse(true);
        delegate->SetLightingFade(true);
        break;
    case DravonDayLightingDecision::kBlend:
        delegate->SetLightingColor(decision.colour);
        // The blend is also stored as the shelter's condition tint in the lighting parameters. The
        // alarm colour is not, so the tint keeps the last blend through an alarm.
        GetDravonMainParams().GetLighting().ShelterConditionTint = decision.colour;
        break;
    default:
        break;
    }
}

// Adds up what is still inside the flagged items. An item whose container is empty adds nothing,
// so the contents have to be gone, not the items themselves.
void DravonFlowStateDay::TestShelterItems() const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    i32 stacks = 0;
    for (const SafePointer<DravonItemEntity>& slot : scene->GetItemEntities())
    {
        // The list holds weak slots that may have lost their item, hence the null test before the
        // flags are read.
        const DravonItemEntity* item = slot.Get();
        if (item != nullptr && item->CheckFlag(kWatchShelterItemFlag) != 0 &&
            item->CheckFlag(kWatchShelterItemExcludedFlag) == 0)
            stacks += item->GetEquipmentContainer().GetElements().Size();
    }
    if (stacks == 0)
        GetDravonAchievementList().Unlock("GET_ALL_SHELTER_ITEMS");
}

void DravonFlowStateDay::MoveCameraByItself() const
{
    DravonGameDelegate* delegate = Delegate();
    if (delegate == nullptr || !delegate->IsAutoCameraTravel())
        return;
    // The day travels at twice the night's speed: the step is taken twice.
    DravonGameCamera& camera = GetDravonGameCamera();
    // The step is speed times elapsed game time, so the travel does not depend on the frame rate.
    // At a speed of 5 and a frame of 0.02 seconds it is 0.1, and the camera is moved by 0.2 in
    // all.
    const float step =
        GetGame().GetGameTimer().GetElapsedGameTime() * GetDravonMainParams().m_autoMoveCameraSpeed;
    for (int i = 0; i < 2; ++i)
    {
        // The position is read afresh for the second step, which starts from wherever SetPosition
        // left the camera after the first.
        Vector position = camera.GetPosition();
        position.x += step;
        camera.SetPosition(position);
    }
}

void DravonFlowStateDay::ProcessCharacterDetailsButton() const
{
    DravonGameDelegate* delegate = Delegate();
    if (delegate == nullptr || IsInputBlocked() || delegate->GetInputMode() != kWatchGamepadInputMode ||
        GetGame().IsGamepadInputBlocked())
        return;
    DravonDelegateInput& input = delegate->GetDelegateInput();
    const u32 button = GetGamepadActionButton(kWatchCharacterDetailsAction);
    // Only the first frame of a press counts, so holding the button does not open the details
    // again and again.
    if (!input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad))
        return;
    DravonUIScreenInGame* hud = Hud();
    // Tested before the press is consumed: with the HUD hidden, the button stays available to
    // whatever else reads it.
    if (hud == nullptr || !hud->IsHudVisible())
        return;
    // Consumed even if no dweller has the focus; in that case the press has no effect here.
    input.ConsumePadButton(button, DravonDelegateInput::kAnyPad);
    if (DravonGameEntity* focused = delegate->GetFocusData().GetFocusedDweller())
        hud->OpenCharacterDetails(focused);
}
