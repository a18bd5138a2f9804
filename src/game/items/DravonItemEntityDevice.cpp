// Device work: the running parameter modifiers of a device, its workers,
// and the recovery notes and used devices of the characters.
//
// Effects are applied target by target, and every write raises host events
// on its target before the next one is touched, so a handler may do almost
// anything, including working or switching this very device. The code
// therefore never holds a reference into the entry list or the workers list
// across an effect: an entry's own bookkeeping is finished first, the
// targets and workers are copied into weak lists, and a tick's walk over
// the entries ends if a handler has shortened the list beneath it.
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonApplyRecoveryInfo.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonScene.h"

#include <cmath>

namespace
{
using DeviceModifier = DravonShelterItemParameterModifier;
using DeviceTargetList = DynarraySafe<SafePointer<DravonItemEntity>>;

// Whether the modifier can still move `value` towards its limit: a lowering
// one (value <= 0) above its enabled minimum, a raising one below its
// enabled maximum. Without the range on the side of its sign it never is.
bool IsModifierActive(const DeviceModifier& modifier, float value)
{
    if (modifier.m_value <= 0.0f)
        return modifier.m_modifierRangeMinEnabled && value > modifier.m_modifierActiveRangeMin;
    return modifier.m_modifierRangeMaxEnabled && value < modifier.m_modifierActiveRangeMax;
}

// The key a modifier's recovery note is filed under on the character sheet.
const NameString& RecoveryKey(const DeviceModifier& modifier)
{
    return modifier.m_recoveryStringParameter.IsEmpty() ? modifier.m_parameterName
                                                        : modifier.m_recoveryStringParameter;
}

// The modifier an entry runs; null when its index is outside the list (an
// entry saved with a definition that has changed since).
const DeviceModifier* DeviceModifierAt(const DravonItemElementConfig& definition, i32 index)
{
    if (index < 0 || index >= definition.m_paramModifiers.Size())
        return nullptr;
    return &definition.m_paramModifiers[index];
}

// Whether the modifier counts whole intervals. One without a positive
// interval (0, negative, not a number) would divide by zero: it is skipped,
// with a warning naming the device so the data can be mended.
bool HasUsableInterval(const DravonItemEntity& device, const DeviceModifier& modifier, i32 index)
{
    if (modifier.m_timeInterval > 0.0f)
        return true;
    const EntityTemplate* deviceTemplate = device.GetTemplate();
    GameConsole::PrintWarningMessage(
        0, "Device %s (%s): parameter modifier %d of \"%s\" has the time interval %g; skipped",
        device.GetName().c_str(),
        deviceTemplate != nullptr && deviceTemplate->GetName() != nullptr ? deviceTemplate->GetName() : "",
        index, modifier.m_parameterName.c_str(), static_cast<double>(modifier.m_timeInterval));
    return false;
}

// The whole intervals in `timer`, truncated towards zero; kept as a float
// so that no timer, however large, overflows a count.
float WholeModifierIntervals(float timer, float interval)
{
    return std::trunc(timer / interval);
}

// The shelter's targets: the running scene's dwellers in list order, then
// its home entity. Empty without a running scene.
void CollectShelterTargets(DeviceTargetList& targets)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        if (DravonItemEntity* dweller = DravonItemEntity::From(scene->GetDweller(i)))
            targets.Add(SafePointer<DravonItemEntity>(dweller));
    }
    if (DravonItemEntity* home = DravonItemEntity::From(scene->GetHomeEntity()))
        targets.Add(SafePointer<DravonItemEntity>(home));
}

// The workers that receive effects: the dwellers of the list, in order.
void CollectDwellerDeviceWorkers(const DynarraySafe<SafePointer<DravonGameEntity>>& workers,
                                 DeviceTargetList& out)
{
    for (const SafePointer<DravonGameEntity>& worker : workers)
    {
        DravonItemEntity* character = DravonItemEntity::From(worker.Get());
        if (character != nullptr && character->IsInGroups(DRAVON_GROUP_DWELLER))
            out.Add(SafePointer<DravonItemEntity>(character));
    }
}

// How strongly worked devices act on `parameter` of `worker`: the first
// matching factor of its template, else 1.
float WorkerMultiplier(const DravonItemEntity& worker, const NameString& parameter)
{
    if (const DravonItemEntityTemplate* workerTemplate = worker.GetItemTemplate())
    {
        for (const DravonItemWorkerModifierMultiplierEntry& entry : workerTemplate->m_workerMultipliers)
        {
            if (entry.m_parameterName == parameter)
                return entry.m_multiplier;
        }
    }
    return 1.0f;
}

// Appends `line` unless it is empty (a modifier without that speech) or the
// same as the last one.
void AddDeviceLine(DynarraySafe<NameString>& lines, const NameString& line)
{
    if (line.IsEmpty() || (!lines.IsEmpty() && lines[lines.Size() - 1] == line))
        return;
    lines.Add(line);
}

// What one tick found: whether some ranged effect still runs, whether any
// moved a value that still needed moving, and what the workers may say
// about the effects that have just reached their limits.
struct DeviceTickOutcome
{
    bool Fulfilled = true;
    bool Acted = false;
    DynarraySafe<NameString> Lines;
};

// Applies a ranged modifier's amount to one target and keeps the books: an
// effect still active afterwards keeps the tick unfulfilled; one that has
// just reached its limit gives its interrupt line.
void ApplyRangedModifier(DravonItemEntity& target, const DeviceModifier& modifier, float amount,
                         DeviceTickOutcome& outcome)
{
    const bool activeBefore = IsModifierActive(modifier, target.GetParameterValue(modifier.m_parameterName));
    SafePointer<DravonItemEntity> keep(&target);
    DravonItemEntity::AddParameterValue(&target, modifier.m_parameterName, amount);
    if (keep.Get() == nullptr)
        return;
    if (IsModifierActive(modifier, target.GetParameterValue(modifier.m_parameterName)))
        outcome.Fulfilled = false;
    else if (activeBefore)
        AddDeviceLine(outcome.Lines, modifier.m_interruptSpeech);
    if (activeBefore)
        outcome.Acted = true;
}

// The plain change of every target by `amount`.
void ApplyToAllTargets(const DeviceTargetList& targets, const NameString& parameter, float amount)
{
    for (const SafePointer<DravonItemEntity>& target : targets)
        DravonItemEntity::AddParameterValue(target.Get(), parameter, amount);
}

// The value of the cumulative modifier after `n` more intervals, held by
// its range while on and by zero while winding back.
float WindCumulatedModifier(const DeviceModifier& modifier, float cumulated, bool on, float n)
{
    float value = cumulated + (on ? 1.0f : -1.0f) * modifier.m_value * n;
    if (modifier.m_value <= 0.0f)
    {
        if (!on)
            value = std::fmin(value, 0.0f);
        else if (modifier.m_modifierRangeMinEnabled)
            value = std::fmax(value, modifier.m_modifierActiveRangeMin);
    }
    else
    {
        if (!on)
            value = std::fmax(value, 0.0f);
        else if (modifier.m_modifierRangeMaxEnabled)
            value = std::fmin(value, modifier.m_modifierActiveRangeMax);
    }
    return value;
}

// Below this a cumulative entry that winds back has returned to zero.
constexpr float kCumulatedModifierZero = 0.0001f;

// The index of the first entry of modifier `index`; -1 when there is none.
i32 FindModifierEntry(const DynarraySafe<DravonItemParameterModifierEntry>& entries, i32 index)
{
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        if (entries[i].m_modifierIndex == index)
            return i;
    }
    return -1;
}

DravonItemParameterModifierEntry NewModifierEntry(i32 index)
{
    DravonItemParameterModifierEntry entry;
    entry.m_modifierIndex = index;
    return entry;
}

// The instant effect of a device on `worker`, once per device and day.
void ApplyInstantModifier(DravonItemEntity& device, DravonItemEntity& worker, const DeviceModifier& modifier)
{
    if (worker.HasUsedDevice(&device))
        return;
    worker.RememberUsedDevice(&device);
    worker.SetParameterValue(modifier.m_parameterName,
                             worker.GetParameterValue(modifier.m_parameterName) + modifier.m_value);
    worker.SolveParameterDependency(false);
    worker.SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
}
} // namespace

void DravonItemEntity::BeginWork(DravonGameEntity* worker)
{
    if (worker == nullptr)
        return;
    SafePointer<DravonGameEntity> keep(worker);
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    // A worker that carries no parameters still starts the shared effects.
    DravonItemEntity* character = DravonItemEntity::From(worker);
    if (definition != nullptr && !GetDravonGameDelegate().IsScavenge())
    {
        // Copied: an instant effect raises events whose handlers might
        // change the configuration.
        DynarraySafe<DeviceModifier> modifiers;
        modifiers.Assign(definition->m_paramModifiers);
        const bool firstWorker = m_workers.IsEmpty();
        for (i32 i = 0; i < modifiers.Size() && keep.Get() != nullptr; ++i)
        {
            const DeviceModifier& modifier = modifiers[i];
            switch (modifier.m_parameterType)
            {
            case DeviceModifier::kTypeLocalRecovery:
                if (character != nullptr)
                    character->AddRecoveryInfo(RecoveryKey(modifier), modifier.m_recoveryString, false);
                [[fallthrough]];
            case DeviceModifier::kTypeWorked:
            case DeviceModifier::kTypeLocal:
                if (firstWorker)
                    m_parameterModifiers.Add(NewModifierEntry(i));
                break;
            case DeviceModifier::kTypeInstant:
                if (character == nullptr)
                    break;
                ApplyInstantModifier(*this, *character, modifier);
                if (keep.Get() != nullptr)
                    character->AddRecoveryInfo(RecoveryKey(modifier), modifier.m_recoveryString, true);
                break;
            case DeviceModifier::kTypeInstantOnComplete:
                if (character != nullptr)
                    character->AddRecoveryInfo(RecoveryKey(modifier), modifier.m_recoveryString, true);
                break;
            default:
                break;
            }
        }
    }
    if (keep.Get() != nullptr)
        m_workers.Add(keep);
}

void DravonItemEntity::EndWork(DravonGameEntity* worker, bool interrupted)
{
    if (worker == nullptr)
        return;
    i32 slot = -1;
    for (i32 i = 0; i < m_workers.Size() && slot < 0; ++i)
    {
        if (m_workers[i] == worker)
            slot = i;
    }
    if (slot < 0)
        return;
    m_workers.RemoveAt(slot);
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    if (definition == nullptr || GetDravonGameDelegate().IsScavenge())
        return;
    SafePointer<DravonGameEntity> keep(worker);
    DravonItemEntity* character = DravonItemEntity::From(worker);
    DynarraySafe<DeviceModifier> modifiers;
    modifiers.Assign(definition->m_paramModifiers);
    const bool destroyOnUse = definition->m_destroyOnUse;
    for (i32 i = 0; i < modifiers.Size(); ++i)
    {
        const DeviceModifier& modifier = modifiers[i];
        switch (modifier.m_parameterType)
        {
        case DeviceModifier::kTypeWorked:
        case DeviceModifier::kTypeLocal:
        {
            const i32 entry = FindModifierEntry(m_parameterModifiers, i);
            if (m_workers.IsEmpty() && entry >= 0)
                m_parameterModifiers.RemoveAt(entry);
            break;
        }
        case DeviceModifier::kTypeLocalRecovery:
        {
            const i32 entry = FindModifierEntry(m_parameterModifiers, i);
            if (entry < 0)
                break;
            if (HasUsableInterval(*this, modifier, i) && keep.Get() != nullptr)
            {
                DravonApplyRecoveryInfo recovery;
                recovery.ParameterName = modifier.m_parameterName;
                recovery.Modifier =
                    m_parameterModifiers[entry].m_timer / modifier.m_timeInterval * modifier.m_value;
                worker->SendGameEvent(DRAVON_EVENT_APPLYRECOVERY, &recovery, true);
            }
            if (keep.Get() != nullptr && character != nullptr)
                character->RemoveRecoveryInfo(RecoveryKey(modifier), modifier.m_recoveryString);
            // Found again: the recovery's handlers may have changed the list.
            const i32 stillThere = FindModifierEntry(m_parameterModifiers, i);
            if (m_workers.IsEmpty() && stillThere >= 0)
                m_parameterModifiers.RemoveAt(stillThere);
            break;
        }
        case DeviceModifier::kTypeInstant:
            if (keep.Get() != nullptr && character != nullptr)
                character->RemoveRecoveryInfo(RecoveryKey(modifier), modifier.m_recoveryString);
            break;
        case DeviceModifier::kTypeInstantOnComplete:
            if (keep.Get() != nullptr && character != nullptr)
            {
                if (!interrupted)
                    ApplyInstantModifier(*this, *character, modifier);
                if (keep.Get() != nullptr)
                    character->RemoveRecoveryInfo(RecoveryKey(modifier), modifier.m_recoveryString);
            }
            break;
        default:
            break;
        }
    }
    if (!destroyOnUse)
        return;
    if (keep.Get() != nullptr)
        worker->SendGameEvent(DRAVON_EVENT_RESET_DWELLER_STATE, nullptr, true);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->ScheduleKill(this);
}

bool DravonItemEntity::TickModifiers(float realSeconds, bool full)
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    if (definition == nullptr || m_parameterModifiers.IsEmpty())
        return false;
    float hours = GetDravonMainParams().GetDayTimeScale() * realSeconds / 3600.0f;
    // Time does not run backwards, and a broken clock must not poison the
    // timers for good.
    if (!(hours > 0.0f) || !std::isfinite(hours))
        hours = 0.0f;
    DynarraySafe<DeviceModifier> modifiers;
    modifiers.Assign(definition->m_paramModifiers);

    DeviceTickOutcome outcome;
    for (i32 i = m_parameterModifiers.Size() - 1; i >= 0; --i)
    {
        // Effects of a later entry shortened the list under the walk: which
        // entries are left to tick is unknown, and ticking one twice would
        // apply its effect twice, so the walk ends here.
        if (i >= m_parameterModifiers.Size())
            break;
        const i32 index = m_parameterModifiers[i].m_modifierIndex;
        if (index < 0 || index >= modifiers.Size())
            continue;
        const DeviceModifier& modifier = modifiers[index];
        const u32 type = modifier.m_parameterType;
        const bool cumulative = type == DeviceModifier::kTypeTriggeredCumulative;
        if (!full && !cumulative)
            continue;
        if (type != DeviceModifier::kTypeTriggered && type != DeviceModifier::kTypeWorked &&
            type != DeviceModifier::kTypeLocal && !cumulative && type != DeviceModifier::kTypeLocalRecovery)
            continue;
        if (!HasUsableInterval(*this, modifier, index))
            continue;

        // The entry's own bookkeeping, done before any effect runs.
        DravonItemParameterModifierEntry& entry = m_parameterModifiers[i];
        if (type == DeviceModifier::kTypeLocalRecovery)
        {
            entry.m_timer = std::fmin(entry.m_timer + hours, static_cast<float>(modifier.m_maxRecoveryHours));
            DeviceTargetList workers;
            CollectDwellerDeviceWorkers(m_workers, workers);
            for (const SafePointer<DravonItemEntity>& worker : workers)
            {
                if (IsModifierActive(modifier, worker->GetParameterValue(modifier.m_parameterName)))
                {
                    outcome.Fulfilled = false;
                    outcome.Acted = true;
                }
            }
            continue;
        }
        entry.m_timer += hours;
        const float n = WholeModifierIntervals(entry.m_timer, modifier.m_timeInterval);
        if (n > 0.0f)
            entry.m_timer -= n * modifier.m_timeInterval;
        if (cumulative)
        {
            const float before = entry.m_cumulatedValue;
            if (n > 0.0f)
                entry.m_cumulatedValue = WindCumulatedModifier(modifier, before, entry.m_turnedOn, n);
            const float change = entry.m_cumulatedValue - before;
            if (!entry.m_turnedOn && std::fabs(entry.m_cumulatedValue) < kCumulatedModifierZero)
                m_parameterModifiers.RemoveAt(i);
            if (n > 0.0f)
            {
                DeviceTargetList targets;
                CollectShelterTargets(targets);
                ApplyToAllTargets(targets, modifier.m_parameterName, change);
            }
            continue;
        }
        if (!(n > 0.0f))
            continue;

        // The effects; the entry is not touched again.
        DeviceTargetList targets;
        if (type == DeviceModifier::kTypeLocal)
            CollectDwellerDeviceWorkers(m_workers, targets);
        else
            CollectShelterTargets(targets);
        for (const SafePointer<DravonItemEntity>& target : targets)
        {
            DravonItemEntity* character = target.Get();
            if (character == nullptr)
                continue;
            if (type == DeviceModifier::kTypeTriggered)
                AddParameterValue(character, modifier.m_parameterName, n * modifier.m_value);
            else if (type == DeviceModifier::kTypeWorked)
                ApplyRangedModifier(*character, modifier, n * modifier.m_value, outcome);
            else
                ApplyRangedModifier(
                    *character, modifier,
                    n * modifier.m_value * WorkerMultiplier(*character, modifier.m_parameterName), outcome);
        }
    }

    if (!outcome.Acted || !outcome.Fulfilled)
        return false;
    if (!outcome.Lines.IsEmpty())
    {
        DeviceTargetList workers;
        CollectDwellerDeviceWorkers(m_workers, workers);
        for (const SafePointer<DravonItemEntity>& worker : workers)
        {
            if (worker.Get() != nullptr)
                worker->SpeakTexts(outcome.Lines);
        }
    }
    return true;
}

bool DravonItemEntity::AreParamModifiersFullfilled(DravonGameEntity* worker, bool speak)
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    if (definition == nullptr)
        return true;
    DravonItemEntity* character = DravonItemEntity::From(worker);
    DeviceTargetList targets;
    CollectShelterTargets(targets);
    bool fulfilled = true;
    DynarraySafe<NameString> lines;
    for (const DeviceModifier& modifier : definition->m_paramModifiers)
    {
        if (modifier.m_parameterType == DeviceModifier::kTypeWorked)
        {
            for (const SafePointer<DravonItemEntity>& target : targets)
            {
                if (IsModifierActive(modifier, target->GetParameterValue(modifier.m_parameterName)))
                    fulfilled = false;
                else
                    AddDeviceLine(lines, modifier.m_resignSpeech);
            }
        }
        else if ((modifier.m_parameterType == DeviceModifier::kTypeLocal ||
                  modifier.m_parameterType == DeviceModifier::kTypeLocalRecovery) &&
                 character != nullptr)
        {
            if (IsModifierActive(modifier, character->GetParameterValue(modifier.m_parameterName)))
                fulfilled = false;
            else
                AddDeviceLine(lines, modifier.m_resignSpeech);
        }
    }
    if (fulfilled && speak && worker != nullptr && !lines.IsEmpty())
        worker->SpeakTexts(lines);
    return fulfilled;
}

float DravonItemEntity::GetTimeToFulfilModifier(DravonItemEntity* target,
                                                const DravonItemParameterModifierEntry& entry)
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    if (definition == nullptr || target == nullptr)
        return 0.0f;
    const DeviceModifier* modifier = DeviceModifierAt(*definition, entry.m_modifierIndex);
    if (modifier == nullptr)
        return 0.0f;
    const float x = target->GetParameterValue(modifier->m_parameterName);
    const float v = modifier->m_value;
    // The limit the value moves towards. A lowering modifier of value 0
    // never gets there and is answered as having nothing left to do, as one
    // already at its limit or without a range on its side.
    float limit = 0.0f;
    if (v > 0.0f && modifier->m_modifierRangeMaxEnabled && x < modifier->m_modifierActiveRangeMax)
        limit = modifier->m_modifierActiveRangeMax;
    else if (v < 0.0f && modifier->m_modifierRangeMinEnabled && x > modifier->m_modifierActiveRangeMin)
        limit = modifier->m_modifierActiveRangeMin;
    else
        return 0.0f;
    const float steps = std::ceil((limit - x) / v);
    const float interval = modifier->m_timeInterval;
    return std::fmax(0.0f, interval - entry.m_timer + (steps - 1.0f) * interval);
}

float DravonItemEntity::CountTimeToFullfillParamModifiers(DravonGameEntity* worker)
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    const float scale = GetDravonMainParams().GetDayTimeScale();
    // Without a running day clock no game time passes at all.
    if (definition == nullptr || !(scale > 0.0f))
        return 0.0f;
    DravonItemEntity* character = DravonItemEntity::From(worker);
    DeviceTargetList targets;
    CollectShelterTargets(targets);
    float longest = 0.0f;
    // By index: the list is only read, but copies of its entries are handed
    // on, never references.
    for (i32 i = 0; i < m_parameterModifiers.Size(); ++i)
    {
        const DravonItemParameterModifierEntry entry = m_parameterModifiers[i];
        const DeviceModifier* modifier = DeviceModifierAt(*definition, entry.m_modifierIndex);
        if (modifier == nullptr)
            continue;
        if (modifier->m_parameterType == DeviceModifier::kTypeWorked)
        {
            for (const SafePointer<DravonItemEntity>& target : targets)
                longest = std::fmax(longest, GetTimeToFulfilModifier(target.Get(), entry));
        }
        else if (modifier->m_parameterType == DeviceModifier::kTypeLocal ||
                 modifier->m_parameterType == DeviceModifier::kTypeLocalRecovery)
        {
            longest = std::fmax(longest, GetTimeToFulfilModifier(character, entry));
        }
    }
    return longest / scale * 3600.0f;
}

void DravonItemEntity::TurnOn(bool on)
{
    if (on == m_turnedOn)
        return;
    m_turnedOn = on;
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    if (definition == nullptr || GetDravonGameDelegate().IsScavenge())
        return;
    if (on)
    {
        for (i32 i = 0; i < definition->m_paramModifiers.Size(); ++i)
        {
            const u32 type = definition->m_paramModifiers[i].m_parameterType;
            if (type == DeviceModifier::kTypeTriggered)
                m_parameterModifiers.Add(NewModifierEntry(i));
            else if (type == DeviceModifier::kTypeTriggeredCumulative)
            {
                const i32 entry = FindModifierEntry(m_parameterModifiers, i);
                if (entry < 0)
                    m_parameterModifiers.Add(NewModifierEntry(i));
                else
                {
                    // Still winding back: it winds up again from where it is.
                    m_parameterModifiers[entry].m_turnedOn = true;
                    m_parameterModifiers[entry].m_timer = 0.0f;
                }
            }
        }
        return;
    }
    for (i32 i = m_parameterModifiers.Size() - 1; i >= 0; --i)
    {
        const DeviceModifier* modifier =
            DeviceModifierAt(*definition, m_parameterModifiers[i].m_modifierIndex);
        if (modifier == nullptr)
            continue;
        if (modifier->m_parameterType == DeviceModifier::kTypeTriggered)
            m_parameterModifiers.RemoveAt(i);
        else if (modifier->m_parameterType == DeviceModifier::kTypeTriggeredCumulative)
        {
            // Keeps its value, which later ticks wind back to zero.
            m_parameterModifiers[i].m_turnedOn = false;
            m_parameterModifiers[i].m_timer = 0.0f;
        }
    }
}

void DravonItemEntity::AddRecoveryInfo(const NameString& key, const NameString& text, bool shortForm)
{
    DravonRecoveryInfoEntry entry;
    entry.m_key = key;
    entry.m_text = text;
    entry.m_shortForm = shortForm;
    m_recoveryInfos.Add(entry);
}

void DravonItemEntity::RemoveRecoveryInfo(const NameString& key, const NameString& text)
{
    for (i32 i = m_recoveryInfos.Size() - 1; i >= 0; --i)
    {
        if (m_recoveryInfos[i].m_key == key && m_recoveryInfos[i].m_text == text)
            m_recoveryInfos.RemoveAt(i);
    }
}

void DravonItemEntity::RememberUsedDevice(DravonItemEntity* device)
{
    if (device != nullptr)
        m_usedDevices.Add(SafePointer<DravonItemEntity>(device));
}

bool DravonItemEntity::HasUsedDevice(const DravonItemEntity* device) const
{
    if (device == nullptr)
        return false;
    for (const SafePointer<DravonItemEntity>& used : m_usedDevices)
    {
        if (used.Get() == device)
            return true;
    }
    return false;
}
