// The console's keys: editing, history recall, completion and the entered
// command with its "!" forms, all on the engine configuration's history.
#include "ui/UIGameConsoleScreen.h"

#include "platform/input/KeyboardState.h"
#include "platform/window/VirtualKeys.h"
#include "reflection/config/EngineConfig.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextInput.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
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
    case platform::kVkBack:
        m_inputField->Backspace();
        m_historyIndex = -1;
        return true;
    case platform::kVkTab:
        CompleteFromHistory();
        return true;
    case platform::kVkReturn:
        EnterCommand();
        return true;
    case platform::kVkEnd:
        m_inputField->MoveCursor(kToTheEnd, IsShiftDown());
        return true;
    case platform::kVkHome:
        m_inputField->MoveCursor(-kToTheEnd, IsShiftDown());
        return true;
    case platform::kVkLeft:
        m_inputField->MoveCursor(-1, IsShiftDown());
        return true;
    case platform::kVkRight:
        m_inputField->MoveCursor(1, IsShiftDown());
        return true;
    case platform::kVkUp:
        // Towards older entries.
        RecallHistoryEntry(m_historyIndex + 1);
        return true;
    case platform::kVkDown:
        // Back towards the newest; with nothing recalled, the newest.
        RecallHistoryEntry(m_historyIndex <= 0 ? 0 : m_historyIndex - 1);
        return true;
    case platform::kVkDelete:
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
            errno = 0;
            char* end = nullptr;
            const long number = std::strtol(rest, &end, 10);
            if (end != rest && *end == '\0' && errno == 0 && number >= 0 && number <= INT32_MAX)
                found = HistoryEntry(static_cast<i32>(number));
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
