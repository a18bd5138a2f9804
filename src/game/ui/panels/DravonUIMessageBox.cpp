/*
 * Runs a modal box that puts one message or question to the player and keeps the answer as a
 * number. Bind looks up the elements once and ties each button to the same callback, with its
 * result code as user data; Open then sets texts, pictures and buttons for one message. The
 * visibility set by Open matters beyond display, because a dismissal derives its result from the
 * buttons showing at that moment. Button presses and dismissals both end in FinishClose, which
 * hands over an accepted item before the base close, and m_closing lets only the first of them
 * count until the next Open.
 */
#include "game/ui/panels/DravonUIMessageBox.h"

#include "app/config/LUAConfigHelper.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <string>

namespace
{
constexpr u32 kMessageBoxModal = 2;

// An element of the right name but the wrong kind counts as missing. Later code relies on this
// when it casts the kept pictures to UIPicture without asking again.
UIElement* MessageBoxFindOfKind(UIElement* root, const char* name, bool (UIElement::*isKind)() const)
{
    UIElement* element = root->FindElementByName(name);
    return element != nullptr && (element->*isKind)() ? element : nullptr;
}

UITextBase* MessageBoxText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

bool MessageBoxShows(const SafePointer<UIElement>& button)
{
    const UIElement* element = button.Get();
    return element != nullptr && element->IsVisibleFlag();
}
} // namespace

void DravonUIMessageBox::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    m_result = kResultOk;
    if (root == nullptr)
        return;
    m_message = MessageBoxFindOfKind(root, kMessageElement, &UIElement::IsUITextBase);
    if (UITextBase* message = MessageBoxText(m_message.Get()))
    {
        message->SetTextFormPrimary(0);
        message->SetTextFormSecondary(0);
    }
    const struct
    {
        const char* name;
        SafePointer<UIElement>* kept;
        i64 code;
    } buttons[] = {
        {kOkButton, &m_okButton, kResultOk},       {kYesButton, &m_yesButton, kResultYes},
        {kNoButton, &m_noButton, kResultNo},       {kBackButton, &m_backButton, kResultBack},
        {kTakeButton, &m_takeButton, kResultTake},
    };
    // The code travels as an unsigned user value and is cast back to i64 in OnButtonClicked. A new
    // button needs only a row in the table above, plus a place in Open's branches that show and
    // hide.
    for (const auto& button : buttons)
    {
        *button.kept = root->FindButtonAndAddCallback(button.name, this, &DravonUIMessageBox::OnButtonClicked,
                                                      UIEVENT_ACTION, static_cast<u64>(button.code), false);
    }
    m_itemName = MessageBoxFindOfKind(root, kItemNameElement, &UIElement::IsUITextBase);
    m_itemPicture = MessageBoxFindOfKind(root, kItemPictureElement, &UIElement::IsUIPicture);
    m_darken = root->FindElementByName(kDarkenElement);
}

void DravonUIMessageBox::Open(DravonUIPanelParams* params)
{
    DravonUIMessageBoxParams defaults;
    auto* boxParams = dynamic_cast<DravonUIMessageBoxParams*>(params);
    DravonUIMessageBoxParams& p = boxParams != nullptr ? *boxParams : defaults;
    m_closing = false;

    UIElement* root = GetRootElement();
    if (root != nullptr)
        root->SetModal(kMessageBoxModal);
    DravonUIPanelController::Open(params);
    // Which button answers accept and back depends on the message, so the registrations of the
    // previous one are dropped before the branches below add their own.
    ClearNavigationButtons();
    if (root == nullptr)
        return;

    if (UIElement* picture = MessageBoxFindOfKind(root, kMessagePictureElement, &UIElement::IsUIPicture))
    {
        // Here m_secondText is a texture name rather than a text to show; when it is empty, the
        // picture is hidden and its old texture is left alone.
        const bool withPicture = !p.m_secondText.IsEmpty();
        if (withPicture)
            static_cast<UIPicture*>(picture)->SetTexture(p.m_secondText.c_str());
        picture->SetVisible(withPicture);
    }
    ShowMessage(p);

    // Both modes hide TAKE and BACK. A heritage offer shows them again, which is why
    // ShowHeritageOffer has to run after these branches.
    if (p.m_mode == DravonUIMessageBoxParams::kModeOk)
    {
        ShowButton(m_okButton.Get(), true);
        for (UIElement* hidden :
             {m_yesButton.Get(), m_noButton.Get(), m_takeButton.Get(), m_backButton.Get()})
            ShowButton(hidden, false);
        RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_okButton.Get());
    }
    else if (p.m_mode == DravonUIMessageBoxParams::kModeYesNo)
    {
        for (UIElement* hidden : {m_okButton.Get(), m_takeButton.Get(), m_backButton.Get()})
            ShowButton(hidden, false);
        ShowButton(m_yesButton.Get(), true);
        ShowButton(m_noButton.Get(), true);
        RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_yesButton.Get());
        RegisterNavigationButton(GAMEPAD_ACTION_BACK, m_noButton.Get());
    }

    if (UITextBase* okLabel =
            MessageBoxText(m_okButton ? m_okButton->FindElementByName(kOkButtonLabel) : nullptr))
        okLabel->SetLocalizedText(p.m_firstButtonText.IsEmpty() ? kDefaultOkText
                                                                : p.m_firstButtonText.c_str());

    if (UIElement* darken = m_darken.Get())
    {
        if (p.m_darken)
        {
            // Opaque black is the starting colour, and the recipe's "Color" may replace it. The
            // alpha is then forced to 1, so a recipe alpha of 0.5 still gives a fully opaque card.
            Vector color(0.0f, 0.0f, 0.0f, 1.0f);
            darken->LoadRecipeLinearColorProperty(color, "Color", nullptr);
            color.w = 1.0f;
            darken->SetLinearColor(color);
        }
        darken->SetVisible(p.m_darken);
    }

    // Assigned even when empty, because FinishClose decides on the pick-up from this name. YES and
    // TAKE are both 1, so a name left from an earlier offer would make YES to an ordinary question
    // pick up that item.
    m_heritageItemName = p.m_thirdText;
    if (!m_heritageItemName.IsEmpty())
        ShowHeritageOffer(p);
}

void DravonUIMessageBox::Close(void* pointer)
{
    (void)pointer;
    if (m_closing)
        return;
    // Dismissed: an answer given to an earlier question must not stand
    // for this one (it could accept an offer or a surrender).
    m_result = DismissResult();
    FinishClose();
}

void DravonUIMessageBox::CloseWithButton(i64 code)
{
    // The first answer stands: once TAKE has started the close, a click on BACK can't replace the
    // result.
    if (m_closing)
        return;
    m_result = code;
    FinishClose();
}

void DravonUIMessageBox::OnButtonClicked(SafePointerRoot* target, UIEventInfo* info)
{
    auto* box = dynamic_cast<DravonUIMessageBox*>(target);
    if (box != nullptr && info != nullptr)
        box->CloseWithButton(static_cast<i64>(info->userData));
}

NameString DravonUIMessageBox::MessageKey(const NameString& key)
{
    if (key == NameString(kTemperatureNoteKey) &&
        LUAConfigHelper::GetInstance().GetIntSetting(kTemperatureScaleSetting) == 1)
        return NameString((std::string(kTemperatureNoteKey) + kFahrenheitSuffix).c_str());
    return key;
}

void DravonUIMessageBox::ShowButton(UIElement* button, bool show)
{
    if (button == nullptr)
        return;
    // The visible flag set here is also what DismissResult reads, so hiding NO or BACK by this
    // route can change the result of a dismissal from 2 to 0.
    button->SetVisible(show);
    button->SetEnable(show);
}

void DravonUIMessageBox::ShowMessage(DravonUIMessageBoxParams& p)
{
    UITextBase* message = MessageBoxText(m_message.Get());
    if (message == nullptr)
        return;
    message->SetReplacementContainer(&p.m_textReplacements);
    // The forms go first: the lookup below reads them.
    if (p.m_textVariantFirst != DravonUIMessageBoxParams::kFormUnchanged)
        message->SetTextFormPrimary(static_cast<u32>(p.m_textVariantFirst));
    // kFormUnchanged keeps the form the text element already has, which is the 0 from Bind until
    // some message sets another.
    if (p.m_textVariantSecond != DravonUIMessageBoxParams::kFormUnchanged)
        message->SetTextFormSecondary(static_cast<u32>(p.m_textVariantSecond));
    message->SetLocalizedText(MessageKey(p.m_mainText).c_str());
}

void DravonUIMessageBox::ShowHeritageOffer(const DravonUIMessageBoxParams& p)
{
    const DravonHeritageEntry* entry = GetDravonHeritageManager().GetHeritageEntry(m_heritageItemName);
    if (entry != nullptr)
    {
        if (UIElement* picture = m_itemPicture.Get())
        {
            auto* itemPicture = static_cast<UIPicture*>(picture);
            itemPicture->SetTexture(entry->m_artImageTextureName.c_str());
            itemPicture->SetTextureTileVec(entry->m_artImageTextureTileData);
        }
    }
    // A name given in the params wins over the entry's own. With no entry, the params' text is
    // used even if empty, so entry is never dereferenced when null. Both choices are existing
    // strings, so the reference stays valid for the call below.
    const NameString& nameKey =
        !p.m_fourthText.IsEmpty() || entry == nullptr ? p.m_fourthText : entry->m_strName;
    if (UITextBase* itemName = MessageBoxText(m_itemName.Get()))
        itemName->SetLocalizedText(nameKey.c_str());
    ShowButton(m_backButton.Get(), true);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, m_backButton.Get());
    // When the item can't be taken, TAKE keeps the hidden state that either mode in Open gave it.
    if (p.m_heritageTakable)
    {
        ShowButton(m_takeButton.Get(), true);
        RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_takeButton.Get());
    }
}

i64 DravonUIMessageBox::DismissResult() const
{
    // The two tests are joined before the choice is made: either button showing gives kResultNo.
    // Close calls this before FinishClose, while the flags still describe the question that was on
    // screen.
    return MessageBoxShows(m_noButton) || MessageBoxShows(m_backButton) ? kResultNo : kResultOk;
}

void DravonUIMessageBox::FinishClose()
{
    // Set before anything else, so that a Close or button press set off by the steps below returns
    // at once instead of running them twice.
    m_closing = true;
    if (UIElement* root = GetRootElement())
        root->SetModal(0);
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        screen->ClearModalElement();
    if (!m_heritageItemName.IsEmpty() && m_result == kResultTake)
        GetDravonHeritageManager().PickUpHeritage(m_heritageItemName);
    // The base close may end this box, so a weak handle is taken first, and the waiting comment is
    // spoken only if the box is still there.
    SafePointer<DravonUIMessageBox> self(this);
    DravonUIPanelController::Close(nullptr);
    if (self)
        GetDravonSpeakableCommentsConfig().SpeakPendingStoryComment();
}
