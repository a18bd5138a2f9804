/*
 * Shows one picture large, taking its name from the parameters and everything else from the
 * add-on's configuration. Bind wires the back button, and each Open then fills the elements found
 * by name below the root. Any element that is absent or of the wrong kind is skipped by itself, so
 * the rest of the view is still filled. Most of the element names are the gallery's constants, so
 * renaming one there affects both panels.
 */
#include "game/ui/menus/DravonUIPanelArdenhallDLCPicture.h"

#include "game/config/DravonDLCConfig.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/menus/DravonUIPanelArdenhallDLC.h"
#include "game/ui/menus/DravonUIPanelArdenhallDLCPictureParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "localization/StringManager.h"
#include "text/LanguageID.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

namespace ArdenhallDLCPicture
{
// Null and non-text elements both give null, so a caller can pass a lookup's result directly and
// needs just one test before it writes the text.
UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}
} // namespace ArdenhallDLCPicture

void DravonUIPanelArdenhallDLCPicture::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    if (root == nullptr)
        return;
    UIElement* back =
        root->FindButtonAndAddCallback(kBackButtonName, this, &OnBack, UIEVENT_ACTION, 0, false);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
}

void DravonUIPanelArdenhallDLCPicture::Open(DravonUIPanelParams* params)
{
    using namespace ArdenhallDLCPicture;
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    // Shown before the parameters are examined: with missing parameters or an unknown picture name
    // the view still appears, only without new content.
    menupanels::SetVisible(root, true);
    // The cast also gives null for null parameters or for those of another panel, so one test
    // covers all three cases.
    const auto* pictureParams = dynamic_cast<const DravonUIPanelArdenhallDLCPictureParams*>(params);
    if (pictureParams == nullptr)
        return;
    const DravonArdenhallGraffitiDef* picture =
        GetDravonDLCConfig().FindGraffiti(pictureParams->m_pictureName);
    if (picture == nullptr)
        return;
    UIElement* big = root->FindElementByName(kPictureName);
    // The kind test must come before the cast, since the texture calls exist only for picture
    // elements.
    if (big != nullptr && big->IsUIPicture())
    {
        auto* shown = static_cast<UIPicture*>(big);
        shown->SetTexture(picture->m_bigTextureName.c_str());
        shown->SetTextureTileFromVector(picture->m_bigTextureTileData);
    }
    if (UITextBase* title = TextOf(root->FindElementByName(DravonUIPanelArdenhallDLC::kTitleName)))
        title->SetLocalizedText(picture->m_localizedTitle.c_str());
    if (UITextBase* description =
            TextOf(root->FindElementByName(DravonUIPanelArdenhallDLC::kDescriptionName)))
        description->SetLocalizedText(picture->m_localizedDescription.c_str());
    if (UITextBase* author = TextOf(root->FindElementByName(DravonUIPanelArdenhallDLC::kAuthorName)))
        author->SetText(picture->m_author.c_str());
    UITextBase* location = TextOf(root->FindElementByName(DravonUIPanelArdenhallDLC::kLocationName));
    if (location != nullptr && g_stringManager != nullptr)
    {
        // The location is resolved to a string here and set as text, whereas the title and
        // description hand their keys to the element.
        const unichar* text =
            g_stringManager->GetString(picture->m_localizedLocationName.c_str(), LanguageID(), true, false);
        // A null string leaves the element's present text in place.
        if (text != nullptr)
            location->SetTextUnicharPtr(text);
    }
}

void DravonUIPanelArdenhallDLCPicture::OnBack(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // The callback receives only the base type, so the panel is recovered by a checked cast;
    // another kind of target closes nothing.
    if (auto* panel = dynamic_cast<DravonUIPanelArdenhallDLCPicture*>(target))
        panel->Close(nullptr);
}
