#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "platform/Types.h"

struct UIEventInfo;
struct WorkshopEvent;

// The wait for a publish's answer ("WorkshopWaitForPublish", root
// "PUBLISH_DIALOG" of "UI/WorkshopUI"), opened without parameters right
// after an upload was handed to the content manager. It shows the root
// preset "PUBLISH_IN_PROGRESS" with "BUTTON_CONFIRM" hidden until the
// workshop answers: 3 "PUBLISH_SUCCESSFUL", 4 "PUBLISH_ERROR", 5
// "LICENSE_NEEDED" (the service wants its agreement accepted; with a
// non-zero value the item was published all the same). Every answer shows
// the confirm button (A), which closes the panel; after an agreement
// answer of a published item its first press shows the success and the
// second closes. "BUTTON_AGREEMENT" (X) opens the agreement's page
// through the logged-in profile. Escape does nothing: only an answer lets
// the panel close, and every upload gets one (see
// DravonCustomContentManager::UploadWorkshopDweller), also one that came
// before the panel opened.
//
// Answers are heard only while the panel is the screen's active panel.
// Main thread only.
class DravonUIPanelWorkshopWaitForPublish : public DravonUIPanelModalDialog
{
public:
    static constexpr const char* kConfirmButtonName = "BUTTON_CONFIRM";
    static constexpr const char* kAgreementButtonName = "BUTTON_AGREEMENT";
    static constexpr const char* kInProgressPreset = "PUBLISH_IN_PROGRESS";
    static constexpr const char* kSuccessfulPreset = "PUBLISH_SUCCESSFUL";
    static constexpr const char* kErrorPreset = "PUBLISH_ERROR";
    static constexpr const char* kLicensePreset = "LICENSE_NEEDED";
    static constexpr u64 kEventSubmitted = 3;
    static constexpr u64 kEventSubmitFailed = 4;
    static constexpr u64 kEventAgreementNeeded = 5;

    DravonUIPanelWorkshopWaitForPublish();

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Root modal, "PUBLISH_IN_PROGRESS", the confirm button hidden; an
    // answer the manager already has is shown at once.
    void Open(DravonUIPanelParams* params) override;

    // A workshop notification; an answer (3, 4, 5) is shown while the panel
    // is active and, active or not, forgets a pending agreement; the other
    // notifications change nothing.
    void OnWorkshopEvent(const WorkshopEvent& event);
    void OnConfirm();
    void OnAgreement();

    bool IsAgreementPending() const { return m_agreementPending; }
    // The root preset shown last.
    const char* GetShownPreset() const { return m_shownPreset; }
    UIElement* GetConfirmButton() const { return m_confirmButton.Get(); }

private:
    void ShowPreset(const char* preset);
    // Shows the answer of `event` (3, 4 or 5); false for any other event.
    bool ShowAnswer(const WorkshopEvent& event);

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnWorkshopNotification(void* context, const WorkshopEvent& event);

    SafePointer<UIElement> m_confirmButton;
    SafePointer<UIElement> m_agreementButton;
    bool m_agreementPending = false;
    const char* m_shownPreset = "";
};

DravonUIPanelController* CreateDravonUIPanelWorkshopWaitForPublish();
