#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

class DravonInterfaceUISettingsParent;
class UIElement;
struct UIEventInfo;

// A vertical list of settings rows: each row shows a title and one value
// out of a list, stepped with its left and right arrow buttons (with a
// gamepad: the highlighted row, moved up and down, stepped left and right).
// The helper knows nothing about what a row means: the owner names each row
// by an id of its own (unique within the helper) and hears of every change
// through its DravonInterfaceUISettingsParent.
//
// Values are chosen by index. Each row keeps a current index (shown) and an
// applied index (what the owner considers stored), so an owner compares the
// two to find what changed and writes the applied one back on cancel.
//
// Rows are made from the sub-recipe "SETTING_SLOT" of the parent element:
// its "TITLE" text, its "VALUE" text and the buttons "BUTTON_LEFT" and
// "BUTTON_RIGHT" (whose children named "RB" or "LB" are the shoulder-button
// hints, unnamed children the arrows). The helper holds the elements weakly:
// rows the UI deletes leave it harmless. An unknown id makes every operation
// do nothing (getters answer 0 or the empty name).
//
// Main thread only.
class DravonUISettingsHelper : public SafePointerRoot
{
public:
    static constexpr const char* kSlotRecipe = "SETTING_SLOT";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kValueName = "VALUE";
    static constexpr const char* kLeftButtonName = "BUTTON_LEFT";
    static constexpr const char* kRightButtonName = "BUTTON_RIGHT";
    static constexpr const char* kHighlightedPreset = "HIGHLIGHTED";
    static constexpr const char* kEnabledPreset = "ENABLED";
    static constexpr const char* kBasePreset = "BASE";
    // The extra element flag each arrow of a made row gets.
    static constexpr u32 kArrowExtraFlag = 4;
    static constexpr u32 kGamepadMode = 0;

    // One row.
    class Setting : public SafePointerRoot
    {
    public:
        struct Value
        {
            NameString Text;
            i32 Number = 0;
        };

        SafePointer<UIElement> Row;
        SafePointer<UIElement> LeftButton;
        SafePointer<UIElement> RightButton;
        i32 Id = 0;
        i32 CurrentIndex = 0;
        i32 AppliedIndex = 0;
        // The texts are string keys, shown localised.
        bool LocalizedValues = false;
        // The texts are preset names of the row (no add operation sets it).
        bool PresetValues = false;
        DynarraySafe<Value> Values;
    };

    DravonUISettingsHelper() = default;
    ~DravonUISettingsHelper() override;
    DravonUISettingsHelper(const DravonUISettingsHelper&) = delete;
    DravonUISettingsHelper& operator=(const DravonUISettingsHelper&) = delete;

    // The layout new rows go under; the owner may change it between adds
    // (one parent per category). Null: AddSetting makes nothing.
    void SetParent(UIElement* parent) { m_parent = parent; }
    UIElement* GetParent() const { return m_parent.Get(); }
    // Not owned; null: changes are reported to nobody.
    void SetListener(DravonInterfaceUISettingsParent* listener) { m_listener = listener; }
    void SetHighlightSound(const char* soundEntry) { m_highlightSound = NameString(soundEntry); }
    const NameString& GetHighlightSound() const { return m_highlightSound; }
    void SetShoulderHints(bool on) { m_shoulderHints = on; }

    // A new row from the parent's "SETTING_SLOT" with `titleKey` in its
    // "TITLE", its arrows wired to the row's id, added to the parent, which
    // is laid out again; null without a parent or such a sub-recipe.
    Setting* AddSetting(i32 id, const char* titleKey, bool localizedValues);
    // The same for a row the owner already has: nothing is made or added
    // and no element flag is raised; null for a null row.
    Setting* AddSettingForElement(UIElement* row, i32 id, const char* titleKey, bool localizedValues);
    void AddValue(i32 id, i32 value, const char* text);
    // {"%u" of v, v} for every v from `from` to `to`, both included.
    void AddNumericRange(i32 id, i32 from, i32 to);
    void ClearValues(i32 id);
    // Shows the first entry equal to `value`; with `applied` it also becomes
    // the applied one. A value not in the list is logged; with `applied` the
    // first entry is then shown, without it nothing changes. The arrows show
    // exactly while there is an entry on their side.
    void SetValue(i32 id, i32 value, bool applied);
    // The current value (0 for an unknown id); `appliedValue`, when given,
    // the applied one.
    i32 GetValue(i32 id, i32* appliedValue = nullptr) const;
    // The current entry's text; the empty name for an unknown id.
    const NameString& GetValueText(i32 id) const;
    i32 GetValueCount(i32 id) const;
    // Enabling shows the row and shows its value again; disabling hides
    // both arrows.
    void SetSettingEnabled(i32 id, bool enabled);
    // Asks the listener to click that arrow when it is enabled.
    void ClickLeft(i32 id);
    void ClickRight(i32 id);

    // ---- Gamepad navigation ----
    // Plays the highlight sound and moves the highlight by `delta` rows,
    // wrapping at both ends; sets the moved flag.
    void MoveHighlight(i32 delta);
    // Steps the highlighted row right (positive) or left (negative) through
    // its visible arrow; sets the moved flag whether or not it stepped.
    void ChangeHighlighted(i32 direction);
    // No row highlighted; in the gamepad input mode the first row is, with
    // the highlight sound and the moved flag. Then the shoulder hints for
    // the current input mode.
    void ResetHighlight();
    // With shoulder hints on: the arrows' "RB"/"LB" children show in the
    // gamepad mode (0), their unnamed children in every other mode. Rows
    // are visited by the ids 0 to count - 1.
    void ShowShoulderHints(u32 inputMode);
    // One arrow button's hints: its children named "RB" or "LB" shown when
    // `gamepad` is set and hidden otherwise, its unnamed children (the plain
    // arrows) the opposite, its other children untouched. A null arrow
    // changes nothing. The editors' slider rows share it.
    static void ShowArrowShoulderHints(UIElement* arrow, bool gamepad);
    i32 GetHighlightedIndex() const { return m_highlightedIndex; }
    bool IsMoved() const { return m_moved; }
    void SetMoved(bool moved) { m_moved = moved; }

    // Deletes every row record (not the elements) and empties the list.
    void Clear();
    i32 GetSettingCount() const { return m_settings.Size(); }
    Setting* GetSettingAt(i32 index) const;
    Setting* FindSetting(i32 id) const;

private:
    Setting* _AddSetting(UIElement* row, i32 id, const char* titleKey, bool localizedValues);
    void _Step(i32 id, i32 direction);
    void _Click(UIElement* button);
    void _ApplyHighlightPreset(const char* preset);
    static void OnLeftClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnRightClicked(SafePointerRoot* target, UIEventInfo* info);

    SafePointer<UIElement> m_parent;
    DravonInterfaceUISettingsParent* m_listener = nullptr;
    DynarrayOfPointers<Setting> m_settings;
    i32 m_highlightedIndex = -1;
    bool m_moved = false;
    NameString m_highlightSound;
    bool m_shoulderHints = false;
};
