// The raid's account: one sentence per module of its configuration entry,
// each chosen by the raid's numbers, the joining modules by the sentences
// on either side of them.
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"

#include "core/text/TextBuffer.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventShelterAttackedConfigEntry.h"
#include "localization/StringManager.h"
#include "text/FormTags.h"
#include "text/LanguageID.h"
#include "text/StringReplacementContainer.h"

#include <cmath>
#include <limits>

namespace
{
constexpr const char* kRaidAccountCharacterName = "CharacterName";
// What each module of the account tells, by its position in the list.
constexpr i32 kRaidAccountOpening = 0;
constexpr i32 kRaidAccountAttackPower = 1;
constexpr i32 kRaidAccountLoss = 3;
constexpr i32 kRaidAccountDefenders = 4;
constexpr i32 kRaidAccountWounded = 5;
constexpr i32 kRaidAccountStolen = 7;
constexpr i32 kRaidAccountLossAgain = 8;

// The value truncated toward zero; out-of-range values are held at the
// ends of the range and NaN counts as 0, so hostile saves match nothing
// odd.
i32 RaidAccountWhole(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return std::numeric_limits<i32>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<i32>::min();
    return static_cast<i32>(value);
}

i32 RaidAccountWhole(u32 value)
{
    return value > 2147483647u ? std::numeric_limits<i32>::max() : static_cast<i32>(value);
}

// The raw text of `key` in the current language (English, then Polish,
// when missing; a missing key is logged and adds nothing).
void AppendRaidAccountText(Dynarray<unichar>& out, const NameString& key)
{
    if (key.IsEmpty() || g_stringManager == nullptr)
        return;
    AppendText(out, g_stringManager->GetString(key.c_str(), LanguageID(), true, true));
}

// The record's display name without its terminating zero.
void AppendRaidAccountName(Dynarray<unichar>& out, const DravonPersonalInfo& record)
{
    Dynarray<unichar> name;
    record.AppendDisplayName(name);
    for (const unichar unit : name)
    {
        if (unit == 0)
            break;
        out.Add(unit);
    }
}

// The key of the module's value descriptor at `index`, or the empty name.
NameString RaidAccountDescriptorKey(const DravonStoryEventShelterAttackModuleDescriptorEntry& module,
                                    i32 index)
{
    if (index < 0 || index >= module.m_valueDescriptors.Size())
        return NameString();
    return module.m_valueDescriptors[index].m_textContainer;
}
} // namespace

void DravonDiaryEntryShelterAttacked::WriteAttackDescription(Dynarray<unichar>& out) const
{
    out.Clear();
    const DravonStoryEventShelterAttackedConfigEntry* config = GetAttackConfig();
    if (config == nullptr)
        return;
    if (IsNobodyAtHome())
    {
        AppendRaidAccountText(out, config->m_textNoOneInShelter);
        out.Add(0);
        return;
    }

    const i32 attackPower = RaidAccountWhole(m_attackPower);
    const i32 loss = RaidAccountWhole(m_loss);
    const i32 stolen = RaidAccountWhole(m_realStealLoss);
    // The values a joining module compares its neighbours' sentences by:
    // set by the attack-power and wounded modules for the modules after.
    i32 previousValue = 0;
    i32 nextValue = 0;
    const DynarraySafe<DravonStoryEventShelterAttackModuleDescriptorEntry>& modules =
        config->m_moduleDescriptors;
    for (i32 i = 0; i < modules.Size(); ++i)
    {
        const DravonStoryEventShelterAttackModuleDescriptorEntry& module = modules[i];
        if (!module.m_valueDescriptors.IsEmpty())
        {
            switch (i)
            {
            case kRaidAccountOpening:
                AppendRaidAccountText(out, RaidAccountDescriptorKey(module, 0));
                break;
            case kRaidAccountAttackPower:
                previousValue = attackPower;
                nextValue = loss;
                AppendRaidAccountText(
                    out, RaidAccountDescriptorKey(module, module.FindValueDescriptor(attackPower)));
                break;
            case kRaidAccountLoss:
            case kRaidAccountLossAgain:
                AppendRaidAccountText(out,
                                      RaidAccountDescriptorKey(module, module.FindValueDescriptor(loss)));
                break;
            case kRaidAccountDefenders:
            {
                // Descriptors by who stood ready: 0 only the unarmed, 1 both,
                // 2 only the armed.
                const i32 index = m_peopleWithNoWeapons == 0 ? 2 : (m_peopleWithWeapons != 0 ? 1 : 0);
                AppendRaidAccountText(out, RaidAccountDescriptorKey(module, index));
                break;
            }
            case kRaidAccountWounded:
                previousValue = m_woundedDwellers.Size();
                nextValue = stolen;
                AppendWoundedModule(module, out);
                break;
            case kRaidAccountStolen:
                AppendRaidAccountText(out,
                                      RaidAccountDescriptorKey(module, module.FindValueDescriptor(stolen)));
                break;
            default:
                break;
            }
        }
        else if (i > 0 && i + 1 < modules.Size())
        {
            const i32 from = modules[i - 1].FindValueDescriptor(previousValue);
            const i32 to = modules[i + 1].FindValueDescriptor(nextValue);
            const DravonStoryEventShelterAttackConjunctionDescriptorEntry* conjunction =
                module.FindConjunction(from, to);
            if (conjunction != nullptr)
                AppendRaidAccountText(out, conjunction->m_conjunctionText);
        }
        out.Add(' ');
    }
    out.Add(0);
}

// The wounded: one named in the text's own forms, none, or several listed
// before the text ("A, B and C were hurt"), joined by the module's first
// conjunction.
void DravonDiaryEntryShelterAttacked::AppendWoundedModule(
    const DravonStoryEventShelterAttackModuleDescriptorEntry& module, Dynarray<unichar>& out) const
{
    const i32 count = m_woundedDwellers.Size();
    const i32 index = module.FindValueDescriptor(count);
    if (index < 0)
        return;
    const NameString& key = module.m_valueDescriptors[index].m_textContainer;
    const DravonDiary& diary = GetDravonDiary();
    if (count == 0)
    {
        AppendRaidAccountText(out, key);
        return;
    }
    if (count == 1)
    {
        const DravonPersonalInfo* record = diary.FindCharacterRecordByGUID(m_woundedDwellers[0]);
        if (record == nullptr || key.IsEmpty() || g_stringManager == nullptr)
            return;
        Dynarray<unichar> name;
        record->AppendDisplayName(name);
        StringReplacementContainer replacements;
        replacements.AddUnicharPtr(kRaidAccountCharacterName, name.Data);
        const unichar* text = g_stringManager->GetGenderedString(key.c_str(), GenderKeyOf(record), kFormNone,
                                                                 LanguageID(), nullptr, true, true);
        static const DynarraySafe<StringReplacementEntry> s_noRaidAccountValues;
        const DynarraySafe<StringReplacementEntry>* values = replacements.GetEntries();
        if (text != nullptr)
            AppendTextWithReplacements(out, text, values != nullptr ? *values : s_noRaidAccountValues);
        return;
    }

    const NameString joiningWord = module.m_conjunctionDescriptors.IsEmpty()
                                       ? NameString()
                                       : module.m_conjunctionDescriptors[0].m_conjunctionText;
    for (i32 k = 0; k < count; ++k)
    {
        const DravonPersonalInfo* record = diary.FindCharacterRecordByGUID(m_woundedDwellers[k]);
        if (record == nullptr)
            continue;
        if (k == count - 1)
        {
            out.Add(' ');
            AppendRaidAccountText(out, joiningWord);
            out.Add(' ');
            AppendRaidAccountName(out, *record);
        }
        else
        {
            AppendRaidAccountName(out, *record);
            if (k != count - 2)
            {
                out.Add(',');
                out.Add(' ');
            }
        }
    }
    AppendRaidAccountText(out, key);
}
