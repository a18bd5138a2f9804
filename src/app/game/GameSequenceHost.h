#pragma once
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceListener.h"

class Game;

// The game's side of the sequence system: the game object's clocks and
// input tests, and its delegate's sequence hooks and cinematics screen. A
// game installs one on the program's sequence system for its lifetime.
class GameSequenceHost final : public SequenceListener, public SequenceInputs
{
public:
    explicit GameSequenceHost(Game& game) : m_game(game) {}

    void OnSequenceStarted(Sequence* sequence) override;
    void OnSequenceStopped(Sequence* sequence) override;
    bool HasCinematicsScreen() override;
    void SetTextBoxForCinematicTool(const char* tool, const unichar* text) override;
    void ApplyPresetToCinematicTool(const char* tool, const char* preset, float seconds) override;
    void HideCinematicTools() override;

    Time GetClockTime(bool gameplayClock) const override;
    float GetGameClockStep() const override;
    bool IsKeyPressedForTheFirstTime(u32 code) const override;
    bool IsKeyReleasedForTheFirstTime(u32 code) const override;
    bool IsXControllerKeyPressedForTheFirstTime(u32 buttons, i32 pad) const override;
    bool IsXControllerKeyReleasedForTheFirstTime(u32 buttons, i32 pad) const override;

    // Makes this host the sequence system's, and undoes it when it still is.
    void Install();
    void Uninstall();

private:
    Game& m_game;
};
