#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravonUIMessageBoxParams;
struct UIEventInfo;

// The game's modal message box, opened with a DravonUIMessageBoxParams: an
// OK message, a yes/no question or the offer of a heritage item, with an
// optional picture, item name and darkening card. Every Open rewrites every
// element it uses, so one box serves every message of its panel name. The
// button pressed is the result its opener's completion callback receives:
// OK 0, YES 1, NO 2, BACK 2, TAKE 1. Answering TAKE (or YES) to an item
// offer gives the item to the focused dweller.
//
// A box closed without a button (the back key, or code) reports what
// dismissing means for the buttons it shows: 2 when it offers NO or BACK,
// else 0; never the answer to an earlier question.
//
// Its recipe's elements, each optional: the text "MESSAGE", the picture
// "MESSAGE_IMG", the buttons "BUTTON_OK" (label child "TEXT"),
// "BUTTON_YES", "BUTTON_NO", "BUTTON_BACK" and "BUTTON_TAKE", the text
// "ITEM_NAME", the picture "ItemPicture" and the card "DARKEN".
//
// Main thread only.
class DravonUIMessageBox : public DravonUIPanelController
{
public:
    static constexpr i64 kResultOk = 0;
    static constexpr i64 kResultYes = 1;
    static constexpr i64 kResultNo = 2;
    static constexpr i64 kResultBack = 2;
    static constexpr i64 kResultTake = 1;
    static constexpr const char* kMessageElement = "MESSAGE";
    static constexpr const char* kMessagePictureElement = "MESSAGE_IMG";
    static constexpr const char* kOkButton = "BUTTON_OK";
    static constexpr const char* kYesButton = "BUTTON_YES";
    static constexpr const char* kNoButton = "BUTTON_NO";
    static constexpr const char* kBackButton = "BUTTON_BACK";
    static constexpr const char* kTakeButton = "BUTTON_TAKE";
    static constexpr const char* kOkButtonLabel = "TEXT";
    static constexpr const char* kItemNameElement = "ITEM_NAME";
    static constexpr const char* kItemPictureElement = "ItemPicture";
    static constexpr const char* kDarkenElement = "DARKEN";
    static constexpr const char* kDefaultOkText = "UI/Buttons/Ok";
    // The third episode's temperature note, whose text names degrees: with
    // the Fahrenheit scale chosen its twin key (this key followed by
    // "Fahrenheit") is shown.
    static constexpr const char* kTemperatureNoteKey = "Items/ZK_Story3/FirstShelter/TemperatureNote";
    static constexpr const char* kFahrenheitSuffix = "Fahrenheit";
    // The engine's integer setting of the temperature scale (1 Fahrenheit).
    static constexpr u32 kTemperatureScaleSetting = 1;

    // The base Bind; keeps the elements (only of their kinds: texts,
    // pictures, buttons) with the message's form selectors at 0, and makes
    // each button close the box with its code. The result is cleared.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Shows what `params` (a DravonUIMessageBoxParams; anything else, or
    // none, shows an OK box of no text) asks for; the root becomes modal.
    void Open(DravonUIPanelParams* params) override;
    // Closing without a button: see the class comment.
    void Close(void* pointer) override;
    // Closing by the button of `code`: the result becomes the code; an item
    // offer answered 1 gives the item to the focused dweller.
    void CloseWithButton(i64 code);
    i64 GetResult() override { return m_result; }

    const NameString& GetHeritageItemName() const { return m_heritageItemName; }

private:
    static void OnButtonClicked(SafePointerRoot* target, UIEventInfo* info);

    // The text shown for the message key `key`.
    static NameString MessageKey(const NameString& key);
    void ShowButton(UIElement* button, bool show);
    void ShowMessage(DravonUIMessageBoxParams& params);
    void ShowHeritageOffer(const DravonUIMessageBoxParams& params);
    // What a close without a button reports for the buttons shown now.
    i64 DismissResult() const;
    // Both closes: the modal state dropped, the pick-up, the base close and
    // the waiting comment.
    void FinishClose();

    i64 m_result = kResultOk;
    SafePointer<UIElement> m_message;
    SafePointer<UIElement> m_okButton;
    SafePointer<UIElement> m_yesButton;
    SafePointer<UIElement> m_noButton;
    SafePointer<UIElement> m_backButton;
    SafePointer<UIElement> m_takeButton;
    SafePointer<UIElement> m_darken;
    SafePointer<UIElement> m_itemName;
    SafePointer<UIElement> m_itemPicture;
    NameString m_heritageItemName;
    // Set by a close, cleared by Open: a second close before the box has
    // gone changes nothing.
    bool m_closing = false;
};
