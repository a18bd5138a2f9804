#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravoDilemmEntry;
class DravonUIDillemasParams;
struct UIEventInfo;

// The end-of-day dilemma ("Dillemas", the whole recipe "UI/DillemaUI"),
// opened by the dilemmas configuration with a DravonUIDillemasParams.
//
// A dilemma with answers shows the group "BUTTONS_DILLEMAS": its title and
// description, the answer buttons "BUTTON_DILLEMA_A" and "_B" (each with
// its "BUTTON_TEXT" and its colour and black-and-white pictures "PICTURE"
// and "PICTURE_BW") and "BUTTON_CONTINUE2", which closes the panel and is
// enabled only while an answer is chosen. A click on an answer chooses it,
// a second click un-chooses it; the pad's d-pad, or the left stick while
// gamepad input is not blocked, chooses to the left (A) or the right (B)
// and never un-chooses. Moving the highlight onto one answer button shows
// the other unselected while the highlight stays; the chosen one's look
// comes back as it leaves. A dilemma without answers shows the group
// "BUTTONS_CONTINUE" (title, description, the continue answer's "PICTURE"
// and "BUTTON_CONTINUE1"). Every opening starts with no answer chosen.
//
// Closing reports the choice to the dilemmas configuration: answer A, B,
// or continue when none is chosen. A dilemma the panel is opened with while
// it still asks another waits; closing then brings up the next waiting one
// instead of closing the panel. The back key does nothing. The ambient
// group of the dilemma panels plays while the panel is open.
//
// A recipe without either group, or parameters of another kind or without
// the continue answer, are logged and leave those parts empty. Without
// "BUTTON_CONTINUE2" a chosen answer closes the panel at once, so that a
// dilemma can always be answered.
//
// Main thread only.
class DravonUIDillemas : public DravonUIPanelController
{
public:
    // The choice: which answer Close reports.
    static constexpr i32 kChoiceA = 0;
    static constexpr i32 kChoiceB = 1;
    static constexpr i32 kChoiceNone = 2;
    // A stick push of frame time × this × the stick's horizontal value
    // beyond kStickThreshold chooses.
    static constexpr float kStickScale = 200.0f;
    static constexpr float kStickThreshold = 0.065f;

    static constexpr const char* kDescriptionName = "DESCRIPTION";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kContinueGroupName = "BUTTONS_CONTINUE";
    static constexpr const char* kAnswersGroupName = "BUTTONS_DILLEMAS";
    static constexpr const char* kAnswerAName = "BUTTON_DILLEMA_A";
    static constexpr const char* kAnswerBName = "BUTTON_DILLEMA_B";
    static constexpr const char* kContinue1Name = "BUTTON_CONTINUE1";
    static constexpr const char* kContinue2Name = "BUTTON_CONTINUE2";
    static constexpr const char* kPictureName = "PICTURE";
    static constexpr const char* kPictureBlackWhiteName = "PICTURE_BW";
    static constexpr const char* kEnabledPreset = "ENABLED";

    // The base Bind; the widgets kept (each missing one logged when it is a
    // group); the buttons' callbacks registered; the back key does nothing.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Modal root, the base Open, the ambience; the dilemma of the
    // parameters shown with no answer chosen.
    void Open(DravonUIPanelParams* params) override;
    // The base input, then the pad's choice.
    void ProcessInput() override;
    // Reports the choice, releases the root and the press, the base Close,
    // stops the ambience.
    void Close(void* pointer) override;

    // What a click on an answer button does (ignored while it is hidden).
    void ClickAnswer(i32 answer);
    i32 GetChoice() const { return m_choice; }
    const DravoDilemmEntry* GetDilemma() const { return m_dilemma; }

protected:
    // The seconds of this frame the stick's push is scaled by.
    virtual float GetStickFrameTime() const;

private:
    static void OnAnswerClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnContinueClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnAnswerHighlighted(SafePointerRoot* target, UIEventInfo* info);
    static void OnAnswerUnhighlighted(SafePointerRoot* target, UIEventInfo* info);

    void ShowAnswers(const DravonUIDillemasParams* params);
    void ShowContinue(const DravonUIDillemasParams* params);
    void ShowAnswerPictures(const DravonUIDillemasParams* params);
    // The pad chose `answer` (its button selected, the other not).
    void PadChoose(i32 answer);
    UIElement* AnswerButton(i32 answer) const;
    static i32 OtherAnswer(i32 answer) { return answer == kChoiceA ? kChoiceB : kChoiceA; }
    static void Select(UIElement* button, bool select);

    i32 m_choice = kChoiceNone;
    // The dilemma the open panel asks, handed back to the configuration.
    const DravoDilemmEntry* m_dilemma = nullptr;
    // Dilemmas the panel was opened with while it asked another, in order.
    Dynarray<const DravoDilemmEntry*> m_waiting;
    SafePointer<UIElement> m_description;
    SafePointer<UIElement> m_title;
    SafePointer<UIElement> m_continueGroup;
    SafePointer<UIElement> m_answersGroup;
    SafePointer<UIElement> m_answerA;
    SafePointer<UIElement> m_answerB;
    SafePointer<UIElement> m_continue1;
    SafePointer<UIElement> m_continue2;
    SafePointer<UIElement> m_continuePicture;
    SafePointer<UIElement> m_answerAPicture;
    SafePointer<UIElement> m_answerAPictureBW;
    SafePointer<UIElement> m_answerBPicture;
    SafePointer<UIElement> m_answerBPictureBW;
};
