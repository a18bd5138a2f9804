#pragma once
#include "ui/UIScreen.h"

#include <string>

class StringHistoryContainer;
class UIText;
class UITextInput;

// The developer console: a screen whose panel drops down over the top of the
// display, shows the newest eleven output lines above one input line, and
// turns each entered line into a command that its owner takes and runs. It
// keeps no history of its own: entered commands go to the engine
// configuration's "Console history" (none while no engine configuration is
// installed), so they are saved with it.
//
// It is not on the screen stack: its owner feeds it characters and keys
// itself and submits its frame after the stack's screens. Its elements are
// built by the constructor, owned by its tree and animated on the hardware
// clock, so the console moves while gameplay time stands still. Main thread.
class UIGameConsoleScreen : public UIScreen
{
public:
    static constexpr u32 kOutputLineCount = 11;
    static constexpr u32 kInputMaxLength = 255;
    // Asks whether a shift key is held now (not when the key message was
    // made): the cursor keys then extend the selection.
    using ShiftReader = bool (*)();

    // Builds the collapsed, closed console.
    UIGameConsoleScreen();
    ~UIGameConsoleScreen() override;

    bool IsOpen() const { return m_isOpen; }
    // Opens a closed console and closes an open one at once; the panel's
    // animation follows within 0.2 s, starting from wherever an interrupted
    // one left it. A command still waiting for its owner is dropped.
    void Toggle();
    // Scrolls the output up one line (the oldest is lost) and shows `text`
    // (null: nothing) in `colour` (sRGB) on the bottom line.
    void AppendLine(const char* text, const Vector& colour);
    // Inserts the byte into the input line and forgets the recalled history
    // entry. Nothing is filtered here: the owner decides what is typed text.
    void InsertChar(char character);
    // Editing, history and command keys (Windows virtual-key codes); false
    // for any other key.
    bool OnKeyDown(u32 virtualKey);
    // False when no command waits. Otherwise copies at most `size` - 1
    // bytes of it, zero-terminated, into `buffer`, forgets it and answers
    // true. A missing buffer or a size of 0 takes nothing.
    bool TakePendingCommand(char* buffer, u32 size);
    // From `first` on (0 is the newest), the first history entry that
    // begins with `prefix` (an empty or null prefix matches any); null when
    // none does.
    const char* FindHistoryEntry(const char* prefix, i32 first) const;

    // The history entry last recalled with the up and down keys; -1 = none.
    i32 GetHistoryIndex() const { return m_historyIndex; }
    bool HasPendingCommand() const { return !m_pendingCommand.empty(); }
    UIElement* GetRootElement() const { return m_rootElement; }
    UIElement* GetBackgroundElement() const { return m_backgroundElement; }
    UITextInput* GetInputField() const { return m_inputField; }
    // Line 0 is the newest, at the bottom.
    UIText* GetOutputLine(u32 index) const
    {
        return index < kOutputLineCount ? m_outputLines[index] : nullptr;
    }

    // Null restores the platform's keyboard.
    static void SetShiftReader(ShiftReader reader);

private:
    // The engine configuration's history, or null without one.
    static StringHistoryContainer* History();
    static const char* HistoryEntry(i32 index);
    void RecallHistoryEntry(i32 index);
    void CompleteFromHistory();
    void EnterCommand();
    void ListHistory();

    bool m_isOpen = false;
    i32 m_historyIndex = -1;
    UIElement* m_rootElement = nullptr;
    UIElement* m_frameElement = nullptr;
    UIElement* m_backgroundElement = nullptr;
    UITextInput* m_inputField = nullptr;
    UIText* m_outputLines[kOutputLineCount] = {};
    // Empty when no command waits.
    std::string m_pendingCommand;
};
