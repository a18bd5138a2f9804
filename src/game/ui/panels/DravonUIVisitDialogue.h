#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonPersonalInfo;
class DravonUIPanelController;
class UIElement;
struct UIEventInfo;

// What the visitor panel ("Visit") and the NPC request window
// ("NPCSpeechWindow") share over their recipe "UI/VisitUI": the elements
// they fill, the visitor's portrait, the line of items asked for or offered
// and the set of answer buttons. Every element is optional: a recipe
// without one leaves that part out.
//
// Main thread only.
class DravonUIVisitDialogue
{
public:
    static constexpr const char* kButtonSetsElement = "BUTTONSETS";
    static constexpr const char* kItemsLineElement = "ITEMSLINE";
    static constexpr const char* kBoxElement = "BOX";
    static constexpr const char* kDescriptionElement = "DESCRIPTION";
    static constexpr const char* kCharacterSlotElement = "CHARACTER_SLOT";
    static constexpr const char* kPortraitElement = "PORTRAIT";
    static constexpr const char* kItemSlotRecipe = "ITEM_SLOT";
    static constexpr const char* kItemIconElement = "ICON";
    static constexpr const char* kItemCountElement = "COUNT";
    static constexpr const char* kTitleProperty = "Visitor_Title";
    static constexpr const char* kCharacterNameProperty = "Visitor_CharacterName";
    static constexpr const char* kOpenSound = "UI_VisitorMenuAppears";
    // The longest button set name, with its terminating zero.
    static constexpr u32 kButtonSetNameSize = 256;

    // The answer buttons a set may hold, in the order they are wired.
    enum Answer : u32
    {
        kAnswerOk = 0,
        kAnswerExit = 1,
        kAnswerWait = 2,
        kAnswerCantHelp = 3,
        kAnswerPostpone = 4,
        kAnswerCount = 5,
    };
    static const char* const kButtonNames[kAnswerCount];
    // The gamepad action (GamepadActionButtons) each answer button answers.
    static const u32 kButtonActions[kAnswerCount];

    // Finds the elements below `root` (null: none), each only of its kind:
    // the items line a layout, the description a text, the portrait a
    // picture.
    void Bind(UIElement* root);

    // The personal information `character` gives (the default record, a
    // man's, for none).
    static void AskPersonalInfo(DravonGameEntity* character, DravonPersonalInfo& info);
    // The description's text of `key`, in the form of the answering
    // character (0 a man, 1 otherwise).
    void ShowDescription(const NameString& key, bool male);
    // The portrait: `textureName` with `tile` when the name is set, else the
    // character's own portrait from `info`.
    void ShowPortrait(const NameString& textureName, const Vector& tile, const DravonPersonalInfo& info);
    // The global texts the recipe shows: the title (`titleKey` with the
    // shared replacements) and the character's name.
    static void SetTitleAndName(const NameString& titleKey, const DravonPersonalInfo& info);
    // Empties the items line, then one "ITEM_SLOT" per item: its icon tile
    // (an item with no definition leaves an empty slot) and its count from
    // 2 up.
    void FillItemsLine(const DynarraySafe<DravonSimpleItemListEntry>& items);
    // Empties the items line.
    void ClearItemsLine();

    // Drops the set of the last opening and the navigation buttons it gave
    // `panel`: an opening that shows no set must leave no answer behind.
    void ClearButtonSet(DravonUIPanelController& panel);
    // The set's name, "BUTTONS_" + kind + suffix, bounded by
    // kButtonSetNameSize.
    static NameString ButtonSetName(const char* kind, const char* suffix);
    // Drops the set of the last opening and, when the recipe has the set
    // named by `kind` and `suffix`, adds it to "BUTTONSETS", shows it and
    // wires its buttons to `callback` on `panel` (the user value is the
    // answer), each a navigation button of its gamepad action. The
    // navigation buttons of the last opening are cleared first. Returns the
    // new set, or null.
    UIElement* ShowButtonSet(DravonUIPanelController& panel, const char* kind, const char* suffix,
                             void (*callback)(SafePointerRoot* target, UIEventInfo* info));

    UIElement* GetButtonSets() const { return m_buttonSets.Get(); }
    UIElement* GetItemsLine() const { return m_itemsLine.Get(); }
    UIElement* GetDescription() const { return m_description.Get(); }
    UIElement* GetPortrait() const { return m_portrait.Get(); }
    UIElement* GetButtonSet() const { return m_buttonSet.Get(); }
    // The button of `answer` in the shown set, or null.
    UIElement* GetButton(Answer answer) const;

private:
    SafePointer<UIElement> m_buttonSets;
    SafePointer<UIElement> m_itemsLine;
    SafePointer<UIElement> m_description;
    SafePointer<UIElement> m_portrait;
    SafePointer<UIElement> m_buttonSet;
};
