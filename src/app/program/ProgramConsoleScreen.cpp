#include "app/program/ProgramConsoleScreen.h"

#include "app/game/Game.h"
#include "ui/UIGameConsoleScreen.h"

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
        m_highSurrogate = static_cast<char16_t>(character);
        return;
    }
    if (IsLowSurrogate(character))
    {
        // Half a pair alone is dropped.
        if (m_highSurrogate != 0)
            InsertUtf8(0x10000 + ((static_cast<char32_t>(m_highSurrogate) - 0xD800) << 10) +
                       (character - 0xDC00));
        m_highSurrogate = 0;
        return;
    }
    m_highSurrogate = 0;
    InsertUtf8(character);
}

void ProgramConsoleScreen::InsertUtf8(char32_t codePoint)
{
    char bytes[4];
    int count = 0;
    if (codePoint < 0x80)
    {
        bytes[count++] = static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        bytes[count++] = static_cast<char>(0xC0 | (codePoint >> 6));
        bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        bytes[count++] = static_cast<char>(0xE0 | (codePoint >> 12));
        bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        bytes[count++] = static_cast<char>(0xF0 | (codePoint >> 18));
        bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    for (int i = 0; i < count; ++i)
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
        return;
    }
    ShowQueuedLines();
    m_screen->AppendLine(text, Vector(colour.r, colour.g, colour.b, colour.a));
}

void ProgramConsoleScreen::ShowQueuedLines()
{
    std::vector<QueuedLine> lines;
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
