#pragma once
#include "game/ui/panels/DravonUIPanelController.h"

class DravonGameEntity;
struct UIEventInfo;

// The introduction page at the start of a run ("Intro" and "IntroMuseum" of
// "UI/LogUI", roots "INTRO_ROOT" and "MUSEUM_ROOT"): the starting group's
// introduction text in "INTRO_TEXT" (the scenario editor's text when the
// starting set has none) and, in "HEADER", a row of portraits built from the
// sub-recipe "PORTRAITS_<n>", one "PORTRAIT_<i>" with its "PICTURE" for each
// dweller of the scene in scene order, plus the cared-for item (tag
// "DeadChildCare") last when the shelter has one. A recipe without the
// sub-recipe for that count shows no portraits.
//
// "BUTTON_OK", and any of the pad's four face buttons, closes the page.
// Everything is rebuilt at each opening. Main thread only.
class DravonUIPanelIntroduction : public DravonUIPanelController
{
public:
    static constexpr const char* kOkButtonName = "BUTTON_OK";
    static constexpr const char* kIntroTextName = "INTRO_TEXT";
    static constexpr const char* kHeaderName = "HEADER";
    static constexpr const char* kPictureName = "PICTURE";
    static constexpr const char* kPortraitsRecipeFormat = "PORTRAITS_%u";
    static constexpr const char* kPortraitFormat = "PORTRAIT_%u";
    static constexpr const char* kCaredForItemTag = "DeadChildCare";
    static constexpr const char* kNoIntroTextKey = "DailyLog/IntroMessageScenarioEditor";
    static constexpr const char* kOpenSoundName = "UI_LogStory";
    // What a portrait texture ending in ".jpg" or "jpeg" (any case, a name
    // longer than four characters: DravonScene::IsPortraitToPreload) is made
    // known with before use: the name is the picture file's own path
    // (0x400), with the picture decoder's option (0x800).
    static constexpr u32 kJpegPortraitFlags = 3072;

    DravonUIPanelIntroduction();

    // The base Bind; "BUTTON_OK" closes the page on its action and is the
    // element of the pad's A, B, X and Y.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open, then the text and the portraits.
    void Open(DravonUIPanelParams* params) override;

private:
    static void OnOkAction(SafePointerRoot* target, UIEventInfo* info);

    void ShowIntroText();
    void BuildPortraits();
    void ShowPortrait(UIElement& portraits, u32 index, DravonGameEntity& entity);
};
