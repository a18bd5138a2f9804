// The gallery's pins: one per picture of the add-on, each a copy of the
// sample button on its own pin sub-recipe, showing the picture's photo, a
// tile of the splash atlas and its texts, enabled when the profile has
// unlocked it.
#include "game/ui/menus/DravonUIPanelArdenhallDLC.h"

#include "game/config/DravonDLCConfig.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <cstdio>

namespace ArdenhallDLCPins
{
// Room for "PIN_<n>".
constexpr size_t kPinNameSize = 32;

UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// The picture counterpart of TextOf: null for a missing element or one of another kind, so a
// button recipe may leave out its photo or splash.
UIPicture* PictureOf(UIElement* element)
{
    return element != nullptr && element->IsUIPicture() ? static_cast<UIPicture*>(element) : nullptr;
}

// Compares names one by one, so the order of the profile's list does not matter. An empty list
// gives false for every picture, which disables all the buttons.
bool IsUnlocked(const DravonGamerProfile& profile, const NameString& name)
{
    for (const NameString& unlocked : profile.GetAchievementProgress().m_unlockedArdenhallGraffiti)
    {
        if (unlocked == name)
            return true;
    }
    return false;
}
} // namespace ArdenhallDLCPins

void DravonUIPanelArdenhallDLC::SplashTile(i32 index, i32 across, i32 down, i32& column, i32& row)
{
    column = 0;
    row = 0;
    // The outputs are already 0, 0 at this point, and leaving here also keeps the divisions below
    // away from a zero divisor.
    if (across <= 0 || down <= 0 || index < 0)
        return;
    // The product is taken in 64 bits because two large 32-bit counts could overflow. The
    // remainder is never larger than `index`, so it fits 32 bits again.
    const i64 tiles = static_cast<i64>(across) * down;
    const i32 tile = static_cast<i32>(index % tiles);
    // Tiles run left to right, then down, and start over after the last: in a 3 x 2 atlas index 5
    // gives column 2, row 1, and index 7 wraps to tile 1, which is column 1, row 0.
    column = tile % across;
    row = tile / across;
}

i32 DravonUIPanelArdenhallDLC::BuildGraffitiPins()
{
    UIElement* pins = GetPinsParent();
    if (pins == nullptr)
        return 0;
    // The gallery builds on every Open, so the earlier pins must go first or they would pile up
    // and shift the positions OnPinHighlighted counts.
    pins->DeleteChildren();
    const DynarraySafe<DravonArdenhallGraffitiDef>& pictures = GetDravonDLCConfig().m_ardenhallGraffitiData;
    i32 built = 0;
    for (; built < pictures.Size(); ++built)
    {
        if (!AddPin(*pins, built, pictures[built]))
            break;
    }
    return built;
}

bool DravonUIPanelArdenhallDLC::AddPin(UIElement& pins, i32 index, const DravonArdenhallGraffitiDef& picture)
{
    using namespace ArdenhallDLCPins;
    // The button is made before the pin and has no parent until the last step, so each failure
    // below has to release it.
    UIElement* button = UIElement::CreateElementFromSubRecipe(GetRootElement(), kButtonTemplate);
    if (button == nullptr)
        return false;
    if (!button->IsUIButton())
    {
        button->Release();
        return false;
    }
    char pinName[kPinNameSize];
    // The longest 32-bit index makes 15 characters plus the terminator, well within the buffer.
    std::snprintf(pinName, sizeof(pinName), kPinNameFormat, index);
    UIElement* pin = UIElement::CreateElementFromSubRecipe(&pins, pinName);
    if (pin == nullptr)
    {
        button->Release();
        return false;
    }
    // Nothing after this line can fail, so a pin is never left under the parent without its
    // button.
    pins.AddChild(pin);

    // The index, not the name, rides on the events: the name is looked up
    // again when the button is pressed.
    button->AddEventCallbackToSelf(this, &OnPictureButton, UIEVENT_ACTION, static_cast<u64>(index), false);
    button->AddEventCallbackToSelf(this, &OnPinHighlight, UIEVENT_ONHIGHLIGHT, static_cast<u64>(index),
                                   false);
    // The copy starts with the sample's own position; zero puts it at the pin's origin.
    button->SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));

    if (UIPicture* photo = PictureOf(button->FindElementByName(kPhotoName)))
    {
        photo->SetTexture(picture.m_smallTextureName.c_str());
        photo->SetTextureTileFromVector(picture.m_smallTextureTileData);
    }
    if (UIPicture* splash = PictureOf(button->FindElementByName(kSplashName)))
    {
        const auto* recipe = dynamic_cast<const UIPictureRecipe*>(splash->GetRecipe());
        // The atlas size is known only from a picture recipe; without one the splash keeps the
        // tile it has.
        if (recipe != nullptr)
        {
            const i32 across = static_cast<i32>(recipe->m_tileCountX);
            const i32 down = static_cast<i32>(recipe->m_tileCountY);
            i32 column = 0;
            i32 row = 0;
            SplashTile(index, across, down, column, row);
            splash->SetTextureTile(column, row, across, down);
        }
    }
    if (UIElement* upright = button->FindElementByName(kReverseRotationName))
    {
        // The pin may be tilted on the map: its content is turned back.
        const UIElementRecipe* pinRecipe = pin->GetRecipe();
        if (pinRecipe != nullptr)
        {
            const Vector& tilt = pinRecipe->m_rotation;
            // A pin turned by 15 about z alone gets -15 here, which leaves the content upright.
            upright->SetRotation(Vector(-tilt.x, -tilt.y, -tilt.z, 0.0f));
        }
    }
    if (UITextBase* title = TextOf(button->FindElementByName(kTitleName)))
        title->SetLocalizedText(picture.m_localizedTitle.c_str());
    if (UITextBase* description = TextOf(button->FindElementByName(kDescriptionName)))
        description->SetLocalizedText(picture.m_localizedDescription.c_str());
    if (UITextBase* location = TextOf(button->FindElementByName(kLocationName)))
        location->SetLocalizedText(picture.m_localizedLocationName.c_str());
    if (UITextBase* author = TextOf(button->FindElementByName(kAuthorName)))
        author->SetText(picture.m_author.c_str());

    // With a profile the state is set either way, so a locked picture's button is disabled even if
    // its recipe enables it.
    if (const DravonGamerProfile* profile = GetLoggedInDravonProfile())
        button->SetEnable(IsUnlocked(*profile, picture.m_name));
    // Hanging the button under its pin is what lets the label and highlight code reach it by
    // walking the pins.
    pin->AddChild(button);
    return true;
}
