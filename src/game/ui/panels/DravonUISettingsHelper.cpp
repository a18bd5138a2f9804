/*
 * Keeps a list of setting rows, each with its values, a current and an applied index and two
 * arrows. An arrow click, from the mouse or simulated through the listener, reaches _Step, which
 * moves the current index through SetValue and then tells the listener. The applied index changes
 * only when SetValue is called with `applied` or the values are cleared. A row is added first,
 * then its values, then SetValue is called to show one. The highlight is a separate position in
 * the same list, for moving through the rows without a mouse.
 */
#include "game/ui/panels/DravonUISettingsHelper.h"

#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/panels/DravonInterfaceUISettingsParent.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace
{
// Names of child elements inside an arrow, matched in ShowArrowShoulderHints.
constexpr const char* kSettingsHelperRightHint = "RB";
constexpr const char* kSettingsHelperLeftHint = "LB";
constexpr i32 kSettingsHelperSoundChannel = 0;

UITextBase* SettingsHelperFindText(UIElement* row, const char* name)
{
    UIElement* element = row != nullptr ? row->FindElementByName(name) : nullptr;
    // The type is checked before the cast, so an element of that name that is not a text reads as
    // missing.
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// An arrow is available exactly while there is an entry on its side; one
// that stops being available loses its running actions first, so no fade
// shows it again.
void SettingsHelperShowArrow(UIElement* button, bool available)
{
    if (button == nullptr)
        return;
    if (!available)
        button->RemoveAllActionsRecursive(-1);
    button->SetEnable(available);
    button->SetVisible(available);
}

u32 SettingsHelperInputMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode();
}
} // namespace

DravonUISettingsHelper::~DravonUISettingsHelper()
{
    Clear();
}

DravonUISettingsHelper::Setting* DravonUISettingsHelper::AddSetting(i32 id, const char* titleKey,
                                                                    bool localizedValues)
{
    UIElement* parent = m_parent.Get();
    if (parent == nullptr)
        return nullptr;
    UIElement* row = UIElement::CreateElementFromSubRecipe(parent, kSlotRecipe);
    if (row == nullptr)
        return nullptr;
    // The row is wired up before it joins the parent, and the layout runs last, when the new row
    // can be counted in.
    Setting* setting = _AddSetting(row, id, titleKey, localizedValues);
    for (UIElement* arrow : {setting->LeftButton.Get(), setting->RightButton.Get()})
    {
        if (arrow != nullptr)
            arrow->RaiseExtraFlag(kArrowExtraFlag, false);
    }
    parent->AddChild(row);
    if (parent->IsUILayout())
        static_cast<UILayout*>(parent)->Relayout();
    return setting;
}

// For a row that already has its place: nothing is created, added to a parent or laid out, and the
// arrows get no extra flag.
DravonUISettingsHelper::Setting* DravonUISettingsHelper::AddSettingForElement(UIElement* row, i32 id,
                                                                              const char* titleKey,
                                                                              bool localizedValues)
{
    return row != nullptr ? _AddSetting(row, id, titleKey, localizedValues) : nullptr;
}

DravonUISettingsHelper::Setting*
DravonUISettingsHelper::_AddSetting(UIElement* row, i32 id, const char* titleKey, bool localizedValues)
{
    auto* setting = new Setting();
    setting->Row = row;
    setting->Id = id;
    setting->LocalizedValues = localizedValues;
    // Going through u32 keeps the upper half zero: an id of -1 travels as 0xFFFFFFFF, and the
    // click handlers turn it back into -1.
    const u64 userValue = static_cast<u64>(static_cast<u32>(id));
    setting->LeftButton = row->FindButtonAndAddCallback(
        kLeftButtonName, this, &DravonUISettingsHelper::OnLeftClicked, UIEVENT_CLICK, userValue, true);
    setting->RightButton = row->FindButtonAndAddCallback(
        kRightButtonName, this, &DravonUISettingsHelper::OnRightClicked, UIEVENT_CLICK, userValue, true);
    if (UITextBase* title = SettingsHelperFindText(row, kTitleName))
        title->SetLocalizedText(titleKey != nullptr ? titleKey : "");
    // Ids are not checked for duplicates. FindSetting returns the first match, so a second row
    // with the same id could not be reached by it.
    m_settings.Add(setting);
    return setting;
}

// Only appends; the row's text and arrows do not change until the next SetValue. An unknown id is
// ignored.
void DravonUISettingsHelper::AddValue(i32 id, i32 value, const char* text)
{
    if (Setting* setting = FindSetting(id))
    {
        Setting::Value entry;
        entry.Text = NameString(text);
        entry.Number = value;
        setting->Values.Add(entry);
    }
}

void DravonUISettingsHelper::AddNumericRange(i32 id, i32 from, i32 to)
{
    if (FindSetting(id) == nullptr)
        return;
    // Both ends are included: 1 to 3 adds "1", "2" and "3", and a `from` above `to` adds nothing.
    // The 64-bit counter lets the loop end even when `to` is the largest i32.
    for (i64 v = from; v <= to; ++v)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%u", static_cast<u32>(v));
        AddValue(id, static_cast<i32>(v), text);
    }
}

void DravonUISettingsHelper::ClearValues(i32 id)
{
    if (Setting* setting = FindSetting(id))
    {
        setting->Values.Clear();
        // Both indices go back to the start, as the old ones could point past the end of a new,
        // shorter list.
        setting->CurrentIndex = 0;
        setting->AppliedIndex = 0;
    }
}

void DravonUISettingsHelper::SetValue(i32 id, i32 value, bool applied)
{
    Setting* setting = FindSetting(id);
    if (setting == nullptr)
        return;
    i32 index = -1;
    for (i32 i = 0; i < setting->Values.Size(); ++i)
    {
        // The first entry with this number wins, so numbers should be unique within a setting.
        if (setting->Values[i].Number == value)
        {
            index = i;
            break;
        }
    }
    if (index < 0)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "SETTINGS: Invalid Value [%u] for setting with id [%u]",
                                         static_cast<u32>(value), static_cast<u32>(id));
        // An unknown value that was only chosen changes nothing. One given as applied falls back
        // to the first entry, so that the row still shows something.
        if (!applied)
            return;
        index = 0;
    }
    setting->CurrentIndex = index;
    if (applied)
        setting->AppliedIndex = index;

    const i32 count = setting->Values.Size();
    // With three values, index 0 offers only the right arrow, index 1 both and index 2 only the
    // left. An empty list offers neither.
    SettingsHelperShowArrow(setting->LeftButton.Get(), index > 0);
    SettingsHelperShowArrow(setting->RightButton.Get(), index < count - 1);

    UIElement* row = setting->Row.Get();
    // Index 0 can get here with an empty list, through the fallback above, and must not be read.
    if (row == nullptr || index >= count)
        return;
    const NameString& text = setting->Values[index].Text;
    if (setting->PresetValues)
    {
        // The base look is applied before the value's own preset, so that what the previous
        // value's preset changed does not carry over.
        row->ApplyRecipePreset(kBasePreset, false, 0.0f, 32);
        if (UIElement* shown = row->FindElementByName(kValueName))
            shown->SetVisible(false);
        row->ApplyRecipePreset(text.c_str());
        return;
    }
    if (UITextBase* shown = SettingsHelperFindText(row, kValueName))
    {
        if (setting->LocalizedValues)
            shown->SetLocalizedText(text.c_str());
        else
            shown->SetText(text.c_str());
    }
}

i32 DravonUISettingsHelper::GetValue(i32 id, i32* appliedValue) const
{
    const Setting* setting = FindSetting(id);
    // Does not test `setting` itself, so both calls below do that first. An index out of range
    // reads as 0, which a caller can't tell from a real value of 0.
    auto at = [setting](i32 index)
    { return index >= 0 && index < setting->Values.Size() ? setting->Values[index].Number : 0; };
    if (appliedValue != nullptr)
        *appliedValue = setting != nullptr ? at(setting->AppliedIndex) : 0;
    return setting != nullptr ? at(setting->CurrentIndex) : 0;
}

const NameString& DravonUISettingsHelper::GetValueText(i32 id) const
{
    // Static because the method returns a reference, which has to outlive the call. Otherwise the
    // reference points into the setting's list and should not be kept across changes to it.
    static const NameString s_empty;
    const Setting* setting = FindSetting(id);
    if (setting == nullptr || setting->CurrentIndex < 0 || setting->CurrentIndex >= setting->Values.Size())
        return s_empty;
    return setting->Values[setting->CurrentIndex].Text;
}

i32 DravonUISettingsHelper::GetValueCount(i32 id) const
{
    const Setting* setting = FindSetting(id);
    return setting != nullptr ? setting->Values.Size() : 0;
}

void DravonUISettingsHelper::SetSettingEnabled(i32 id, bool enabled)
{
    Setting* setting = FindSetting(id);
    if (setting == nullptr)
        return;
    if (UIElement* row = setting->Row.Get())
    {
        row->SetEnable(enabled);
        // Enabling also shows the row, while disabling leaves its visibility alone.
        if (enabled)
            row->SetVisible(true);
    }
    if (enabled)
    {
        // Choosing the current value again works out which arrows are available, since disabling
        // hid both. The applied value is not touched.
        SetValue(id, GetValue(id), false);
        return;
    }
    for (UIElement* arrow : {setting->LeftButton.Get(), setting->RightButton.Get()})
    {
        if (arrow != nullptr)
            arrow->SetVisible(false);
    }
}

void DravonUISettingsHelper::ClickLeft(i32 id)
{
    if (const Setting* setting = FindSetting(id))
        _Click(setting->LeftButton.Get());
}

void DravonUISettingsHelper::ClickRight(i32 id)
{
    if (const Setting* setting = FindSetting(id))
        _Click(setting->RightButton.Get());
}

void DravonUISettingsHelper::_Click(UIElement* button)
{
    // The click goes through the listener, so it takes the same path as a real one; without a
    // listener nothing happens.
    if (button != nullptr && button->IsEnabledFlag() && m_listener != nullptr)
        m_listener->SimulateClick(button);
}

void DravonUISettingsHelper::MoveHighlight(i32 delta)
{
    if (!m_highlightSound.IsEmpty())
    {
        SoundEntriesContainer::PlaySoundEntry(m_highlightSound.c_str(), nullptr, kSettingsHelperSoundChannel,
                                              0.0f, 1.0f, nullptr, 0);
    }
    const i32 count = m_settings.Size();
    if (count == 0)
    {
        // Counts as a move even without rows, as in ChangeHighlighted.
        m_moved = true;
        return;
    }
    // The old row gets its normal look back before the index changes, because the preset goes to
    // whichever row m_highlightedIndex names.
    _ApplyHighlightPreset(kEnabledPreset);
    // From no highlight a step down reaches the first row, a step up the
    // last.
    i32 index = m_highlightedIndex < 0 ? (delta > 0 ? -1 : 0) : m_highlightedIndex;
    // Wraps at both ends. With 4 rows, a step up from 0 gives (-1 % 4 + 4) % 4 = 3, and a step
    // down from 3 gives 0. The second addition is needed because % keeps the sign in C++, and the
    // 64-bit sum can't overflow.
    index = static_cast<i32>(((static_cast<i64>(index) + delta) % count + count) % count);
    m_highlightedIndex = index;
    _ApplyHighlightPreset(kHighlightedPreset);
    m_moved = true;
}

void DravonUISettingsHelper::ChangeHighlighted(i32 direction)
{
    Setting* setting = GetSettingAt(m_highlightedIndex);
    if (setting != nullptr && m_listener != nullptr && direction != 0)
    {
        UIElement* button = direction > 0 ? setting->RightButton.Get() : setting->LeftButton.Get();
        // Visibility is the test, since both SetValue at the end of a list and SetSettingEnabled
        // hide arrows that are not to be used.
        if (button != nullptr && button->IsVisibleFlag())
            m_listener->SimulateClick(button);
    }
    m_moved = true;
}

void DravonUISettingsHelper::ResetHighlight()
{
    // The look is reset while the index still names the row; after the next line it could no
    // longer be found.
    _ApplyHighlightPreset(kEnabledPreset);
    m_highlightedIndex = -1;
    const u32 mode = SettingsHelperInputMode();
    // Only a gamepad starts with a row highlighted, the first; in other modes the highlight stays
    // off until MoveHighlight is called.
    if (mode == kGamepadMode && !m_settings.IsEmpty())
    {
        if (!m_highlightSound.IsEmpty())
        {
            SoundEntriesContainer::PlaySoundEntry(m_highlightSound.c_str(), nullptr,
                                                  kSettingsHelperSoundChannel, 0.0f, 1.0f, nullptr, 0);
        }
        m_highlightedIndex = 0;
        _ApplyHighlightPreset(kHighlightedPreset);
        m_moved = true;
    }
    ShowShoulderHints(mode);
}

void DravonUISettingsHelper::ShowArrowShoulderHints(UIElement* arrow, bool gamepad)
{
    if (arrow == nullptr)
        return;
    const NameString right(kSettingsHelperRightHint);
    const NameString left(kSettingsHelperLeftHint);
    // Only direct children are looked at. The named hints show with a gamepad, unnamed children
    // show without one, and children with other names are left as they are.
    for (UIElement* child = arrow->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        const NameString& name = child->GetName();
        if (name == right || name == left)
            child->SetVisible(gamepad);
        else if (name.IsEmpty())
            child->SetVisible(!gamepad);
    }
}

void DravonUISettingsHelper::ShowShoulderHints(u32 inputMode)
{
    if (!m_shoulderHints)
        return;
    for (i32 id = 0; id < m_settings.Size(); ++id)
    {
        if (const Setting* setting = FindSetting(id))
        {
            ShowArrowShoulderHints(setting->LeftButton.Get(), inputMode == kGamepadMode);
            ShowArrowShoulderHints(setting->RightButton.Get(), inputMode == kGamepadMode);
        }
    }
}

void DravonUISettingsHelper::Clear()
{
    m_settings.Free();
    // The highlight must not outlive the rows, or it would point into a later list.
    m_highlightedIndex = -1;
}

DravonUISettingsHelper::Setting* DravonUISettingsHelper::GetSettingAt(i32 index) const
{
    return index >= 0 && index < m_settings.Size() ? m_settings[index] : nullptr;
}

DravonUISettingsHelper::Setting* DravonUISettingsHelper::FindSetting(i32 id) const
{
    for (Setting* setting : m_settings)
    {
        if (setting != nullptr && setting->Id == id)
            return setting;
    }
    return nullptr;
}

void DravonUISettingsHelper::_Step(i32 id, i32 direction)
{
    Setting* setting = FindSetting(id);
    if (setting == nullptr)
        return;
    const i32 index = setting->CurrentIndex + direction;
    // Stepping stops at both ends, where MoveHighlight wraps around.
    if (index < 0 || index >= setting->Values.Size())
        return;
    const i32 value = setting->Values[index].Number;
    // Passed on by number, not by index: with numbers 10, 20, 30 and 20 current, a step right sets
    // 30. The value counts as chosen but not applied.
    SetValue(id, value, false);
    // The listener is told after the row has been updated, so it can already read the new value
    // from here.
    if (m_listener != nullptr)
        m_listener->OnSettingChanged(static_cast<u32>(id), GetValue(id));
}

void DravonUISettingsHelper::_ApplyHighlightPreset(const char* preset)
{
    // An index of -1 finds no row, so callers need not check whether anything is highlighted.
    if (Setting* setting = GetSettingAt(m_highlightedIndex))
    {
        // Only the values the look lists: the row keeps the place its
        // layout gave it.
        if (UIElement* row = setting->Row.Get())
            row->ApplyRecipePreset(preset, false, 0.0f, 0, 0, true, false);
    }
}

void DravonUISettingsHelper::OnLeftClicked(SafePointerRoot* target, UIEventInfo* info)
{
    // The id comes back from the user data by the reverse of the casts in _AddSetting.
    if (auto* helper = dynamic_cast<DravonUISettingsHelper*>(target); helper != nullptr && info != nullptr)
        helper->_Step(static_cast<i32>(static_cast<u32>(info->userData)), -1);
}

void DravonUISettingsHelper::OnRightClicked(SafePointerRoot* target, UIEventInfo* info)
{
    if (auto* helper = dynamic_cast<DravonUISettingsHelper*>(target); helper != nullptr && info != nullptr)
        helper->_Step(static_cast<i32>(static_cast<u32>(info->userData)), 1);
}
