// The console's keys: editing, history recall, completion and the entered
// command with its "!" forms, all on the engine configuration's history.
#include "ui/UIGameConsoleScreen.h"

#include "platform/input/KeyboardState.h"
#include "reflection/config/EngineConfig.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextInput.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Windows virtual-key codes.
constexpr u32 kKeyBackspace = 0x08;
constexpr u32 kKeyTab = 0x09;
constexpr u32 kKeyEnter = 0x0D;
constexpr u32 kKeyEnd = 0x23;
constexpr u32 kKeyHome = 0x24;
constexpr u32 kKeyLeft = 0x25;
constexpr u32 kKeyUp = 0x26;
constexpr u32 kKeyRight = 0x27;
constexpr u32 kKeyDown = 0x28;
constexpr u32 kKeyDelete = 0x2E;
// Far enough to reach either end of any input line.
constexpr i32 kToTheEnd = 65535;
const Vector kListingGrey(0.5f, 0.5f, 0.5f, 1.0f);

UIGameConsoleScreen::ShiftReader g_shiftReader = nullptr;

bool IsShiftDown()
{
    return g_shiftReader != nullptr ? g_shiftReader() : platform::IsShiftHeld();
}
} // namespace

void UIGameConsoleScreen::SetShiftReader(ShiftReader reader)
{
    g_shiftReader = reader;
}

StringHistoryContainer* UIGameConsoleScreen::History()
{
    auto* config = dynamic_cast<EngineConfig*>(CoreConfig::GetCoreConfig());
    return config != nullptr ? &config->m_consoleHistory : nullptr;
}

const char* UIGameConsoleScreen::HistoryEntry(i32 index)
{
    const StringHistoryContainer* history = History();
    if (history == nullptr || index < 0)
        return nullptr;
    return history->GetItem(static_cast<u32>(index));
}

const char* UIGameConsoleScreen::FindHistoryEntry(const char* prefix, i32 first) const
{
    const size_t length = prefix != nullptr ? std::strlen(prefix) : 0;
    for (i32 i = first < 0 ? 0 : first;; ++i)
    {
        const char* entry = HistoryEntry(i);
        if (entry == nullptr)
            return nullptr;
        if (std::strncmp(entry, prefix != nullptr ? prefix : "", length) == 0)
            return entry;
    }
}

bool UIGameConsoleScreen::OnKeyDown(u32 virtualKey)
{
    switch (virtualKey)
    {
    case kKeyBackspace:
        m_inputField->Backspace();
        m_historyIndex = -1;
        return true;
    case kKeyTab:
        CompleteFromHistory();
        return true;
    case kKeyEnter:
        EnterCommand();
        return true;
    case kKeyEnd:
        m_inputField->MoveCursor(kToTheEnd, IsShiftDown());
        return true;
    case kKeyHome:
        m_inputField->MoveCursor(-kToTheEnd, IsShiftDown());
        return true;
    case kKeyLeft:
        m_inputField->MoveCursor(-1, IsShiftDown());
        return true;
    case kKeyRight:
        m_inputField->MoveCursor(1, IsShiftDown());
        return true;
    case kKeyUp:
        // Towards older entries.
        RecallHistoryEntry(m_historyIndex + 1);
        return true;
    case kKeyDown:
        // Back towards the newest; with nothing recalled, the newest.
        RecallHistoryEntry(m_historyIndex <= 0 ? 0 : m_historyIndex - 1);
        return true;
    case kKeyDelete:
        m_inputField->Delete();
        m_historyIndex = -1;
        return true;
    default:
        return false;
    }
}

void UIGameConsoleScreen::RecallHistoryEntry(i32 index)
{
    const char* entry = HistoryEntry(index);
    if (entry == nullptr)
        return;
    m_historyIndex = index;
    m_inputField->SetInputText(entry);
}

void UIGameConsoleScreen::CompleteFromHistory()
{
    // "!prefix" becomes "!" and the newest entry that begins with the
    // prefix; "!!" forms are left alone.
    const char* text = m_inputField->GetInputText();
    if (text[0] != '!' || text[1] == '!')
        return;
    const char* entry = FindHistoryEntry(text + 1, 0);
    if (entry == nullptr)
        return;
    const std::string completed = std::string("!") + entry;
    m_inputField->SetInputText(completed.c_str());
}

void UIGameConsoleScreen::ListHistory()
{
    const StringHistoryContainer* history = History();
    if (history == nullptr)
        return;
    // Oldest first, so that the newest ends on the bottom line.
    for (i32 i = history->m_history.Size() - 1; i >= 0; --i)
        AppendLine(history->GetItem(static_cast<u32>(i)), kListingGrey);
}

void UIGameConsoleScreen::EnterCommand()
{
    // Copied: the command may be the input line's own text or a history
    // entry, and both change below.
    const char* text = m_inputField->GetInputText();
    std::string command;
    if (text[0] != '!')
    {
        command = text;
    }
    else
    {
        size_t marks = 0;
        while (text[marks] == '!')
            ++marks;
        const char* rest = text + marks;
        const char* found = nullptr;
        if (marks == 1)
        {
            // "!n" runs entry n (0 the newest); anything else is a prefix.
            i32 number = 0;
            char after = 0;
            if (std::sscanf(rest, "%d%c", &number, &after) == 1 && number >= 0)
                found = HistoryEntry(number);
            else if (*rest != '\0')
                found = FindHistoryEntry(rest, 0);
        }
        else if (marks == 2)
        {
            found = HistoryEntry(1);
        }
        else
        {
            ListHistory();
        }
        if (found != nullptr)
            command = found;
    }
    if (!command.empty())
    {
        m_pendingCommand = command;
        // A recalled entry moves to the front.
        if (StringHistoryContainer* history = History())
            history->Add(command.c_str());
        m_historyIndex = -1;
    }
    m_inputField->SetInputText("");
}
