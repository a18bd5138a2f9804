#include "app/program/ProgramConsoleScreen.h"

#include "app/game/Game.h"
#include "core/text/CodePage.h"
#include "ui/UIGameConsoleScreen.h"
#include "ui/elements/UITextInput.h"

#include <cstring>

namespace
{
constexpr u32 kFirstPrintable = 32;
constexpr u32 kDeleteCharacter = 127;

bool IsHighSurrogate(u32 unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(u32 unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

ProgramConsoleScreen::ProgramConsoleScreen(Game& game)
    : m_game(game), m_screen(new UIGameConsoleScreen()), m_owner(std::this_thread::get_id())
{
}

ProgramConsoleScreen::~ProgramConsoleScreen()
{
    m_screen->Release();
}

bool ProgramConsoleScreen::IsOpen() const
{
    return m_screen->IsOpen();
}

void ProgramConsoleScreen::Toggle()
{
    ShowQueuedLines();
    m_screen->Toggle();
}

bool ProgramConsoleScreen::ConsumeKey(u32 virtualKey)
{
    ShowQueuedLines();
    return m_screen->OnKeyDown(virtualKey);
}

void ProgramConsoleScreen::ConsumeChar(u32 character)
{
    // Control characters are keys the console handled already, not text.
    if (character < kFirstPrintable || character == kDeleteCharacter)
        return;
    if (IsHighSurrogate(character))
    {
        m_highSurrogate = static_cast<unichar>(character);
        return;
    }
    if (IsLowSurrogate(character))
    {
        // Half a pair alone is dropped.
        if (m_highSurrogate != 0)
        {
            const unichar pair[2] = {m_highSurrogate, static_cast<unichar>(character)};
            InsertUtf8(pair, 2);
        }
        m_highSurrogate = 0;
        return;
    }
    m_highSurrogate = 0;
    const unichar unit = static_cast<unichar>(character);
    InsertUtf8(&unit, 1);
}

void ProgramConsoleScreen::InsertUtf8(const unichar* units, i32 count)
{
    char bytes[5] = {};
    if (!ToNarrowN(bytes, sizeof(bytes), units, count, kCodePageUtf8))
        return;
    // A character goes in whole or not at all: the field cuts bytes, and a
    // cut character would reach the command as a broken sequence.
    const UITextInput* field = m_screen->GetInputField();
    const u32 length = static_cast<u32>(std::strlen(bytes));
    if (field->GetLength() - field->GetSelectionLength() + length > field->GetMaxLength())
        return;
    for (u32 i = 0; i < length; ++i)
        m_screen->InsertChar(bytes[i]);
}

const char* ProgramConsoleScreen::TakePendingLine()
{
    ShowQueuedLines();
    return m_screen->TakePendingCommand(m_command, kCommandLimit) ? m_command : nullptr;
}

void ProgramConsoleScreen::AppendLine(const char* text, const Colour& colour)
{
    if (!IsOwnerThread())
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_queuedLines.push_back({text != nullptr ? text : "", colour});
        // Only the newest lines can still be seen once shown; a long load
        // that skips drawing must not grow the queue without end.
        if (m_queuedLines.size() > UIGameConsoleScreen::kOutputLineCount)
            m_queuedLines.pop_front();
        return;
    }
    ShowQueuedLines();
    m_screen->AppendLine(text, Vector(colour.r, colour.g, colour.b, colour.a));
}

void ProgramConsoleScreen::ShowQueuedLines()
{
    std::deque<QueuedLine> lines;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        lines.swap(m_queuedLines);
    }
    for (const QueuedLine& line : lines)
        m_screen->AppendLine(line.text.c_str(),
                             Vector(line.colour.r, line.colour.g, line.colour.b, line.colour.a));
}

void ProgramConsoleScreen::Draw(u32 width, u32 height)
{
    ShowQueuedLines();
    // As the screen stack draws its screens, without pointer updates: the
    // console takes no pointer input.
    m_screen->SubmitFrame(width, height, m_game.GetSmoothGameTimer().GetGameTime(),
                          m_game.GetSmoothGameplayTimer().GetGameTime(),
                          m_game.GetInputManager().GetCursorPosition());
}
