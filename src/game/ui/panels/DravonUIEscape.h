#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"

class DravoDilemmEntry;
struct UIEventInfo;

// A dilemma met while scavenging ("Escape", the whole recipe "UI/EscapeUI"),
// opened by the dilemmas configuration with a DravonUIDillemasParams: the
// title and description, the focused dweller's card, up to two answer
// buttons ("BUTTON_DILLEMA_A" and "_B", each labelled by its "BUTTON_TEXT",
// clickable with the pad) that answer and close at once, and
// "BUTTON_CONTINUE" in "BUTTONS_CONTINUE", shown only for a dilemma without
// answers, which closes with the continue answer (as the back key does).
// The ambient group of the dilemma panels plays from the opening until the
// panel closes, whichever way it does. A dilemma the panel is opened with
// while it still asks another waits, and comes up as that one is answered.
//
// Main thread only.
class DravonUIEscape : public DravonUIPanelController
{
public:
    static constexpr const char* kDescriptionName = "DESCRIPTION";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kAnswerAName = "BUTTON_DILLEMA_A";
    static constexpr const char* kAnswerBName = "BUTTON_DILLEMA_B";
    static constexpr const char* kContinueName = "BUTTON_CONTINUE";
    static constexpr const char* kContinueGroupName = "BUTTONS_CONTINUE";

    // The base Bind; the widgets kept, the answer buttons clickable with
    // the pad, the continue group shown, the buttons' callbacks.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Modal root, the base Open, the ambience; the dilemma's texts and
    // answers.
    void Open(DravonUIPanelParams* params) override;
    // Answers with the continue answer and closes.
    void Close(void* pointer) override;

    // Answers with A (0) or B (1) and closes.
    void Answer(i32 answer);
    const DravoDilemmEntry* GetDilemma() const { return m_dilemma; }

private:
    static void OnAnswerClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnContinueClicked(SafePointerRoot* target, UIEventInfo* info);
    // The next waiting dilemma shown; without one the root and the press
    // released, the base Close, the ambience stopped.
    void Finish(void* pointer);

    const DravoDilemmEntry* m_dilemma = nullptr;
    // Dilemmas the panel was opened with while it asked another, in order.
    Dynarray<const DravoDilemmEntry*> m_waiting;
    SafePointer<UIElement> m_description;
    SafePointer<UIElement> m_title;
    SafePointer<UIElement> m_answerA;
    SafePointer<UIElement> m_answerB;
    SafePointer<UIElement> m_continue;
};
