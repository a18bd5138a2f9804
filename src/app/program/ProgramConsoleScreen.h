#pragma once
#include "app/game/GameConsoleScreen.h"

#include <deque>
#include <mutex>
#include <string>
#include <thread>

class Game;
class UIGameConsoleScreen;

// The game object's console on the UI's developer console screen. Typed
// text reaches the input line without control characters (a carriage return
// or tab that follows its own key-down is not text); UTF-16 units are kept
// as UTF-8. The frame is drawn with the game's smoothed clocks.
//
// Everything runs on the thread that made it (the main thread), except
// AppendLine: the log hands it the lines of whichever thread logged them, so
// lines from other threads wait in a queue until the main thread next
// touches the console (at the latest when it draws).
class ProgramConsoleScreen final : public GameConsoleScreen
{
public:
    // The command buffer: at most kCommandLimit - 1 bytes of a command.
    static constexpr unsigned kCommandBufferBytes = 1024;
    static constexpr unsigned kCommandLimit = 1022;

    explicit ProgramConsoleScreen(Game& game);
    // Releases the screen's tree.
    ~ProgramConsoleScreen() override;
    ProgramConsoleScreen(const ProgramConsoleScreen&) = delete;
    ProgramConsoleScreen& operator=(const ProgramConsoleScreen&) = delete;

    bool IsOpen() const override;
    void Toggle() override;
    bool ConsumeKey(u32 virtualKey) override;
    void ConsumeChar(u32 character) override;
    const char* TakePendingLine() override;
    void AppendLine(const char* text, const Colour& colour) override;
    void Draw(u32 width, u32 height) override;

    UIGameConsoleScreen& GetScreen() const { return *m_screen; }

private:
    struct QueuedLine
    {
        std::string text;
        Colour colour;
    };
    bool IsOwnerThread() const { return std::this_thread::get_id() == m_owner; }
    // Main thread: shows the lines other threads queued, oldest first.
    void ShowQueuedLines();
    // Inserts the UTF-16 units (one character) as UTF-8.
    void InsertUtf8(const unichar* units, i32 count);

    Game& m_game;
    UIGameConsoleScreen* m_screen;
    std::thread::id m_owner;
    std::mutex m_queueLock;
    std::deque<QueuedLine> m_queuedLines;
    // A leading surrogate waiting for its partner (0: none).
    unichar m_highSurrogate = 0;
    char m_command[kCommandBufferBytes] = {};
};
