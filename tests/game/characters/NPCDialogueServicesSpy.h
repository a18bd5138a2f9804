#pragma once
// A scripted stand-in for the conversations' services: every operation that
// changes something is recorded, in order, as one text ("HideHud",
// "SetGameClockPaused 1", "MoveCamera 1.5 0 2.5 over 2"); the answers are
// the public fields, which the changing operations also update (a blocked
// scene transition stays blocked until unblocked). The gamepad's accept
// press is taken once: TakeGamepadAccept answers true only while
// m_gamepadAcceptPending is set and clears it. Installed for the fixture's
// life with ScopedNPCDialogueServicesSpy.
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/characters/DravonNPCDialogueServices.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class NPCDialogueServicesSpy : public DravonNPCDialogueServices
{
public:
    // ---- Answers ----
    DravonGameEntity* m_selectedDweller = nullptr;
    u32 m_inputMode = 1;
    bool m_mouseClicked = false;
    bool m_pointerHeld = false;
    bool m_gamepadAcceptPending = false;
    float m_cameraZoom = 0.5f;
    bool m_sceneTransitionBlocked = false;
    bool m_gameClockPaused = false;
    bool m_hudShown = true;
    i32 m_currentDay = 1;
    bool m_scavenge = false;
    DravonGameEntity* m_firstDweller = nullptr;
    // By the text of the name.
    std::map<std::string, DravonGameEntity*> m_characters;
    // Flags set through the operations.
    bool m_cutsceneInputFlag = false;
    bool m_cutsceneFlag = false;
    bool m_cameraDialogueLock = false;

    // ---- What was done ----
    std::vector<std::string> m_calls;
    // Times TakeGamepadAccept consumed a press.
    int m_gamepadAcceptsTaken = 0;

    DravonGameEntity* GetSelectedDweller() override { return m_selectedDweller; }
    u32 GetInputMode() override { return m_inputMode; }
    bool WasMouseClicked() override { return m_mouseClicked; }
    bool IsPointerHeld() override { return m_pointerHeld; }
    bool TakeGamepadAccept() override
    {
        if (!m_gamepadAcceptPending)
            return false;
        m_gamepadAcceptPending = false;
        ++m_gamepadAcceptsTaken;
        return true;
    }

    void SetCutsceneInputFlag(bool on) override
    {
        m_cutsceneInputFlag = on;
        Record("SetCutsceneInputFlag", on);
    }
    void SetCutsceneFlag(bool on) override
    {
        m_cutsceneFlag = on;
        Record("SetCutsceneFlag", on);
    }
    float GetCameraZoom() override { return m_cameraZoom; }
    void SetCameraZoom(float zoom, bool applyNow) override
    {
        char text[64];
        std::snprintf(text, sizeof(text), "SetCameraZoom %g%s", static_cast<double>(zoom),
                      applyNow ? " now" : "");
        m_calls.push_back(text);
    }
    void MoveCamera(const Vector& position, float seconds) override
    {
        char text[96];
        std::snprintf(text, sizeof(text), "MoveCamera %g %g %g over %g", static_cast<double>(position.x),
                      static_cast<double>(position.y), static_cast<double>(position.z),
                      static_cast<double>(seconds));
        m_calls.push_back(text);
    }
    void SetCameraDialogueLock(bool locked) override
    {
        m_cameraDialogueLock = locked;
        Record("SetCameraDialogueLock", locked);
    }
    void RefocusCamera() override { m_calls.push_back("RefocusCamera"); }
    bool IsSceneTransitionBlocked() override { return m_sceneTransitionBlocked; }
    void SetSceneTransitionBlocked(bool blocked) override
    {
        m_sceneTransitionBlocked = blocked;
        Record("SetSceneTransitionBlocked", blocked);
    }
    bool IsGameClockPaused() override { return m_gameClockPaused; }
    void SetGameClockPaused(bool paused) override
    {
        m_gameClockPaused = paused;
        Record("SetGameClockPaused", paused);
    }
    bool IsHudShown() override { return m_hudShown; }
    void ShowHud() override
    {
        m_hudShown = true;
        m_calls.push_back("ShowHud");
    }
    void HideHud() override
    {
        m_hudShown = false;
        m_calls.push_back("HideHud");
    }

    i32 GetCurrentDay() override { return m_currentDay; }
    bool IsScavenge() override { return m_scavenge; }
    DravonGameEntity* GetFirstDweller() override { return m_firstDweller; }
    DravonGameEntity* FindCharacterByName(const NameString& name) override
    {
        const auto found = m_characters.find(name.c_str());
        return found != m_characters.end() ? found->second : nullptr;
    }

private:
    void Record(const char* call, bool value)
    {
        m_calls.push_back(std::string(call) + (value ? " 1" : " 0"));
    }
};

// Installs a spy for the scope's life and restores the engine's services.
class ScopedNPCDialogueServicesSpy
{
public:
    explicit ScopedNPCDialogueServicesSpy(NPCDialogueServicesSpy& spy) { SetDravonNPCDialogueServices(&spy); }
    ~ScopedNPCDialogueServicesSpy() { SetDravonNPCDialogueServices(nullptr); }
    ScopedNPCDialogueServicesSpy(const ScopedNPCDialogueServicesSpy&) = delete;
    ScopedNPCDialogueServicesSpy& operator=(const ScopedNPCDialogueServicesSpy&) = delete;
};
