#pragma once
#include "game/ui/panels/DravonUIPanelController.h"

struct UIEventInfo;

// One picture of the charity add-on shown large ("ArdenhallDLCPicture",
// root "PICTURE_ROOT" of "UI/ArdenhallDLCUI"), over the gallery, which stays
// visible under it: "PICTURE" (the big texture and its tile), "TITLE",
// "DESCRIPTION" and "LOCATION_NAME" (text keys) and "AUTHOR" (plain text)
// of the DravonArdenhallGraffitiDef that DravonUIPanelArdenhallDLCPictureParams
// names. "BUTTON_BACK" (the pad's B) closes it.
//
// Open shows the root only, without the base Open: the view plays no open
// sound and takes no completion callback. A name no picture has leaves the
// view as the recipe made it.
// Main thread only.
class DravonUIPanelArdenhallDLCPicture : public DravonUIPanelController
{
public:
    static constexpr const char* kPictureName = "PICTURE";
    static constexpr const char* kBackButtonName = "BUTTON_BACK";

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    void Open(DravonUIPanelParams* params) override;

private:
    static void OnBack(SafePointerRoot* target, UIEventInfo* info);
};
