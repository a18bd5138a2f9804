#pragma once
#include "core/names/NameString.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravonArdenhallGraffitiDef;
class UIElement;
struct UIEventInfo;

// The charity add-on's gallery ("ArdenhallDLC", root "ROOT" of
// "UI/ArdenhallDLCUI"): a map with one pin per picture of the add-on's
// configuration (DravonDLCConfig), in list order. Picture i sits on the
// pin made from the root's sub-recipe "PIN_<i>" under "PINS_PARENT"; its
// button is a copy of the root's sample "BUTTON_SELECT" (released at Bind,
// so the sample itself never shows). Building stops at the first picture
// whose pin or button cannot be made: a recipe with pins 0 to 4 shows five
// pictures whatever the list holds.
//
// With a logged-in profile only the pictures it has unlocked are enabled
// (a disabled button cannot open the large view), and every Open marks the
// unlocked pictures as seen (NewArdenhallGraffiti cleared, achievements
// stored). Without one the buttons keep their recipe's state and nothing
// is stored. A picture button opens "ArdenhallDLCPicture" over the gallery.
//
// Each pin's "BUTTON_NAME" reads "DLC/ViewA" (the pad's A to view) or
// "DLC/View": in gamepad mode the highlighted pin's label is the pad one,
// the others the plain one; outside it the highlighted pin reads "DLC/View".
//
// Main thread only.
class DravonUIPanelArdenhallDLC : public DravonUIPanelController
{
public:
    static constexpr const char* kPinsParentName = "PINS_PARENT";
    static constexpr const char* kButtonTemplate = "BUTTON_SELECT";
    static constexpr const char* kPinNameFormat = "PIN_%d";
    static constexpr const char* kBackButtonName = "BUTTON_BACK";
    static constexpr const char* kPhotoName = "PHOTO";
    static constexpr const char* kSplashName = "SPLASH";
    static constexpr const char* kReverseRotationName = "REVERSE_ROTATION";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kDescriptionName = "DESCRIPTION";
    static constexpr const char* kLocationName = "LOCATION_NAME";
    static constexpr const char* kAuthorName = "AUTHOR";
    static constexpr const char* kLabelName = "BUTTON_NAME";
    static constexpr const char* kViewKey = "DLC/View";
    static constexpr const char* kViewPadKey = "DLC/ViewA";
    static constexpr const char* kPicturePanel = "ArdenhallDLCPicture";

    // The base Bind; "BUTTON_BACK" closes the panel (the pad's B); the
    // sample "BUTTON_SELECT" released.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The overlay's opaque flag cleared, then the base Close.
    void Close(void* pointer) override;
    // The base Open, the overlay made opaque, the pins built, and the
    // profile's pictures marked as seen.
    void Open(DravonUIPanelParams* params) override;
    void OnInputModeChanged(u32 mode) override;

    // Replaces the pins under "PINS_PARENT" with one per picture; answers
    // how many were built.
    i32 BuildGraffitiPins();
    // The tile of a splash atlas of `across` x `down` tiles that picture
    // `index` shows: column x, row y (0, 0 for an empty atlas).
    static void SplashTile(i32 index, i32 across, i32 down, i32& column, i32& row);

    UIElement* GetPinsParent() const;

private:
    // Picture `index`'s button made on its own pin; false when its pin or
    // button could not be made.
    bool AddPin(UIElement& pins, i32 index, const DravonArdenhallGraffitiDef& picture);
    void OnPictureChosen(i32 index);
    void OnPinHighlighted(i32 index);

    static void OnBack(SafePointerRoot* target, UIEventInfo* info);
    static void OnPictureButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnPinHighlight(SafePointerRoot* target, UIEventInfo* info);
};
