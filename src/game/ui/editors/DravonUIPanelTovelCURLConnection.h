#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "platform/Types.h"

struct UIEventInfo;

// The wait while the translation manager fetches the catalogue or a
// translation's pack ("TovelWaitForDownload", root "PUBLISH_DIALOG" of
// "UI/TovelUI"): modal, "PUBLISH_IN_PROGRESS" with no way out (no confirm
// button, the back key does nothing) until the manager, polled by this
// panel's Update, tells the outcome: "PUBLISH_ERROR" for a failed download
// or catalogue, "REFRESH_SUCCESSFULLY" for a catalogue, "PUBLISH_SUCCESSFUL"
// once a downloaded pack is loaded. Any outcome shows "BUTTON_CONFIRM",
// which closes the panel. Main thread only.
class DravonUIPanelTovelCURLConnection : public DravonUIPanelModalDialog
{
public:
    static constexpr const char* kConfirmButtonName = "BUTTON_CONFIRM";
    static constexpr const char* kInProgressPreset = "PUBLISH_IN_PROGRESS";
    static constexpr const char* kErrorPreset = "PUBLISH_ERROR";
    static constexpr const char* kRefreshedPreset = "REFRESH_SUCCESSFULLY";
    static constexpr const char* kInstalledPreset = "PUBLISH_SUCCESSFUL";

    // The root's preset for a manager event; null for one that changes no
    // look (a finished download, before its pack is loaded).
    static const char* PresetOf(u32 status);

    DravonUIPanelTovelCURLConnection();

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Root modal, "PUBLISH_IN_PROGRESS", the confirm button hidden and
    // disabled, the panel listening to the manager, the base Open.
    void Open(DravonUIPanelParams* params) override;
    // The base Update, then the manager polled.
    void Update() override;
    // The base Close, then the panel no longer listening.
    void Close(void* pointer) override;

    // An event of the manager while this panel is the active one.
    void OnConnectionEvent(u32 status);

private:
    static void OnConfirm(SafePointerRoot* target, UIEventInfo* info);
    static void OnManagerEvent(SafePointerRoot* target, UIEventInfo* info);

    SafePointer<UIElement> m_confirmButton;
};
