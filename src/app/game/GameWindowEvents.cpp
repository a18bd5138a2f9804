/*
 * Connects the game object to its window, console, cursor and loading screen. Key and character
 * input goes to the console, to bound commands or to the input manager, while renderer and menu
 * notices go on to the delegate if there is one. Console lines and bound commands do not run
 * inside the input handlers: they wait until _RunPendingKeyCommand hands them to the script
 * interface. Resolution and full-screen requests are likewise stored until a caller collects them.
 * Work that belongs to other subsystems goes through Shell().
 */
#include "app/config/GameConfig.h"
#include "app/delegate/GameDelegate.h"
#include "app/game/CursorImage.h"
#include "app/game/Game.h"
#include "app/game/GameConsoleScreen.h"
#include "app/game/GameShellServices.h"
#include "core/log/GameConsole.h"
#include "platform/window/Cursor.h"
#include "script/ScriptCallInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
constexpr u32 kBackquote = 96;
// Resource-type masks: the fonts, evicted when the UI changes size, and every
// type, evicted after a loading screen with 256 for both values of the pools'
// eviction rules.
constexpr i32 kResourceTypeFonts = 8;
constexpr i32 kAllResourceTypes = -1;
constexpr u32 kLoadingScreenEvictionValue = 256;
// Longest console line and key-bound command run, before "()" is added.
constexpr size_t kConsoleLineLimit = 1021;
constexpr size_t kKeyCommandLimit = 1022;

const GameConsoleScreen::Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const GameConsoleScreen::Colour kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const GameConsoleScreen::Colour kYellow{1.0f, 1.0f, 0.0f, 1.0f};
const GameConsoleScreen::Colour kRed{1.0f, 0.0f, 0.0f, 1.0f};

void FormatConsoleCommand(const char* line, size_t limit, char* out, size_t outSize)
{
    // A bare name runs as a call: "name" becomes "name()".
    size_t length = std::strlen(line);
    if (length > limit)
        length = limit;
    std::snprintf(out, outSize, "%.*s", static_cast<int>(length), line);
    // The tests see only the text kept after the cut. Either character marks a complete statement,
    // so "x=1" and "f(2)" stay as they are.
    if (!std::strchr(out, '=') && !std::strchr(out, '('))
        std::strncat(out, "()", outSize - std::strlen(out) - 1);
}
} // namespace

// True means the key was used up by a binding or by the console; only an unused key is queued for
// the input manager and answered with false.
bool Game::OnKeyDown(u32 virtualKey)
{
    const bool consoleOpen = m_console && m_console->IsOpen();
    const bool loadingScreen = Shell().IsLoadingScreenShown();
    // Bindings give way to an open console so that typing does not trigger them. A loading screen
    // reverses this: bindings work again and the console gets no keys.
    if (!consoleOpen || loadingScreen)
    {
        if (const char* command = g_gameConfig.FindKeyBind(virtualKey))
        {
            // One pending command at a time: a second press is swallowed.
            if (!m_pendingKeyCommand)
                SetPendingKeyCommand(command);
            return true;
        }
    }
    if (consoleOpen && !loadingScreen && m_console->ConsumeKey(virtualKey))
        return true;
    m_inputManager.AddEvent(kInputEventKeyDown, virtualKey);
    return false;
}

void Game::OnChar(u32 character)
{
    const bool loadingScreen = Shell().IsLoadingScreenShown();
    // Tested before the open-console branch, so the key that opens the console also closes it
    // instead of being typed into it.
    if (m_console && character == kBackquote)
    {
        if (GameConsole::GetConsoleMode() == ConsoleMode::DevConsole && !loadingScreen)
            m_console->Toggle();
    }
    else if (m_console && m_console->IsOpen() && !loadingScreen)
    {
        // A character typed into the console stops here and reaches neither the screen stack nor
        // the input manager.
        m_console->ConsumeChar(character);
        return;
    }
    m_screenStack.OnKey(character);
    m_inputManager.AddEvent(kInputEventChar, character);
}

void Game::RunPendingConsoleLine()
{
    if (!m_console)
        return;
    const char* line = m_console->TakePendingLine();
    if (!line || !*line)
        return;
    // Holds the longest line, the two characters of "()" and the terminator: 1021 + 3 = 1024
    // bytes.
    char command[kConsoleLineLimit + 3];
    FormatConsoleCommand(line, kConsoleLineLimit, command, sizeof(command));
    const u8 savedLevel = m_echoLevel;
    // OnConsoleLogLine drops lines whose severity is below this level, so 0 lets the command's
    // whole output through. The saved level has to come back afterwards, or the console would keep
    // echoing everything.
    m_echoLevel = 0;
    if (g_gameConfig.m_consoleShowCommands)
        m_console->AppendLine(command, kWhite);
    if (m_scripts)
        m_scripts->ExecuteString(command);
    m_echoLevel = savedLevel;
}

void Game::_RunPendingKeyCommand()
{
    // A typed console line runs before the key-bound command, and runs even when no key command is
    // pending.
    RunPendingConsoleLine();
    if (!m_pendingKeyCommand)
        return;
    // Detach first: the command may queue the next one.
    char* pending = m_pendingKeyCommand;
    m_pendingKeyCommand = nullptr;
    char command[kKeyCommandLimit + 3];
    FormatConsoleCommand(pending, kKeyCommandLimit, command, sizeof(command));
    // The text has been copied into `command`, so the buffer can go before the script runs. This
    // function owns it once it is detached from the member.
    delete[] pending;
    if (m_scripts)
        m_scripts->ExecuteString(command);
}

bool Game::IsGameConsoleActive() const
{
    return m_console && m_console->IsOpen();
}

void Game::AppendGameConsoleLine(const char* text)
{
    // Script text is treated like a log line of severity 2: it shows at echo levels 0 to 2 and is
    // dropped from 3 up.
    if (m_echoLevel <= 2 && m_console && text)
        m_console->AppendLine(text, kGrey);
}

void Game::OnConsoleLogLine(u8 severity, u8 channel, const char* text)
{
    (void)channel;
    // The log callback works on the global game object rather than on an instance passed to it.
    Game& game = GetGame();
    if (severity < game.m_echoLevel || !game.m_console || !text)
        return;
    const GameConsoleScreen::Colour& colour = severity >= kLogError     ? kRed
                                              : severity == kLogWarning ? kYellow
                                                                        : kGrey;
    game.m_console->AppendLine(text, colour);
}

// The client size is stored before the delegate is told, so its handler already finds the new one.
// With `keepUI` the UI size, the fonts and the pointer mapping stay as they were.
void Game::Resize(bool fullScreen, u32 width, u32 height, bool keepUI)
{
    DropResolutionRequest();
    SetClientSize(width, height);
    if (!keepUI)
    {
        GameShellServices& shell = Shell();
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        shell.GetUIViewport(width, height, fullScreen, scaleX, scaleY, offsetX, offsetY);
        shell.SetUIScreenSize(static_cast<float>(width) * scaleX, static_cast<float>(height) * scaleY);
        shell.RequestResourceEviction(kResourceTypeFonts, 0, 0, 0);
        // The mapping is the inverse of the viewport: a scale of 0.5 gives a pointer factor of 2.
        // A zero scale has no inverse, so the previous mapping is kept.
        if (scaleX != 0.0f && scaleY != 0.0f)
            m_inputManager.SetPointerMapping(1.0f / scaleX, 1.0f / scaleY, -offsetX, -offsetY);
    }
    if (m_delegate)
        m_delegate->OnScreenResolutionChanged();
}

void Game::RequestScreenResoultionChange(u32 width, u32 height)
{
    // A zero in either dimension marks "no request" in GetRequestedResolution, so such a call is
    // ignored and an earlier request stays pending.
    if (width != 0 && height != 0)
    {
        m_requestedWidth = width;
        m_requestedHeight = height;
    }
}

bool Game::GetRequestedResolution(u32& width, u32& height) const
{
    if (m_requestedWidth == 0 || m_requestedHeight == 0)
        return false;
    // Reading does not clear the request, unlike TakeFullScreenRequest, which hands out each
    // request once.
    width = m_requestedWidth;
    height = m_requestedHeight;
    return true;
}

void Game::RequestFullScreen(bool wanted)
{
    // A separate flag is needed because a request for windowed mode stores false, which alone
    // would look like no request.
    m_fullScreenRequested = true;
    m_fullScreenWanted = wanted;
}

bool Game::TakeFullScreenRequest(bool& wanted)
{
    if (!m_fullScreenRequested)
        return false;
    m_fullScreenRequested = false;
    wanted = m_fullScreenWanted;
    return true;
}

void Game::OnWindowActivated()
{
    if (m_cursorName[0])
    {
        char name[kCursorNameSize];
        // SetHardwareCursor formats its argument into m_cursorName, so passing the member itself
        // would make source and destination overlap. The local copy prevents that.
        std::memcpy(name, m_cursorName, sizeof(name));
        SetHardwareCursor(name, m_cursorHotX, m_cursorHotY);
    }
}

void Game::OnDeviceChange()
{
    m_inputManager.OnDeviceChange();
}

void Game::OnRendererReset()
{
    if (m_delegate)
        m_delegate->OnRendererReset();
}

void Game::BeforeDeviceReset()
{
    if (m_delegate)
        m_delegate->BeforeDeviceReset();
}

void Game::AfterDeviceReset()
{
    if (m_delegate)
        m_delegate->AfterDeviceReset();
}

void Game::OnMainMenuEntered()
{
    if (m_delegate)
        m_delegate->OnMainMenuEntered();
}

void Game::OnMainMenuLeft()
{
    if (m_delegate)
        m_delegate->OnMainMenuLeft();
}

void Game::OnAfterMainMenuSceneLoaded()
{
    if (m_delegate)
        m_delegate->OnAfterMainMenuSceneLoaded();
}

void Game::OnBeforeMainMenuSceneUnloaded()
{
    if (m_delegate)
        m_delegate->OnBeforeMainMenuSceneUnloaded();
}

void Game::BindKey(u32 keyCode, const char* command)
{
    g_gameConfig.SetKeyBind(keyCode, command);
}

void Game::RemoveAllKeyBinds()
{
    g_gameConfig.RemoveAllKeyBinds();
}

void Game::EnableHardwareCursor(bool show, bool centre)
{
    // The system pointer keeps a display counter, so repeating the same request would move it past
    // 0 or -1. Only a real change of state gets through.
    if (m_hardwareCursorEnabled == show)
        return;
    m_hardwareCursorEnabled = show;
    GameShellServices& shell = Shell();
    const i32 counter = shell.ShowSystemCursor(show);
    const i32 expected = show ? 0 : -1;
    if (counter != expected)
        GameConsole::PrintWarningMessage(kChannelEngine, "Hardware cursor counter invalid: %d (expected %d)",
                                         counter, expected);
    if (show && centre)
        shell.CentreSystemCursor();
}

bool Game::HasHardwareCursor() const
{
    return m_cursor && m_cursor->IsCreated();
}

void Game::SetHardwareCursor(const char* imageName, i32 hotX, i32 hotY)
{
    m_cursorHotX = hotX;
    m_cursorHotY = hotY;
    // The name and hot spot are stored before loading, so after a failure OnWindowActivated tries
    // the same image again.
    std::snprintf(m_cursorName, sizeof(m_cursorName), "%s", imageName ? imageName : "");
    // The old cursor goes first, so every failure below leaves no cursor and HasHardwareCursor
    // answers false.
    delete m_cursor;
    m_cursor = nullptr;
    if (!m_cursorName[0])
        return;

    CursorImage image;
    const CursorImageResult result = LoadCursorImage(m_cursorName, image);
    if (result == CursorImageResult::CannotLoad)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot load cursor: %s", m_cursorName);
        return;
    }
    if (result == CursorImageResult::WrongFormat)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Incorrect cursor format. Only 32x32 A8R8G8B8 files are supported (%s)",
            m_cursorName);
        return;
    }
    m_cursor = new (std::nothrow) platform::HardwareCursor();
    if (!m_cursor)
        return;
    // A negative hot spot is moved to the image's edge, since a plain cast of -1 to unsigned would
    // give 4294967295.
    const u32 x = hotX < 0 ? 0u : static_cast<u32>(hotX);
    const u32 y = hotY < 0 ? 0u : static_cast<u32>(hotY);
    if (!m_cursor->Create(image.rgba, CursorImage::kSize, CursorImage::kSize, x, y) ||
        !m_cursor->MakeCurrent())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot load cursor: %s", m_cursorName);
        delete m_cursor;
        m_cursor = nullptr;
    }
}

void Game::SetOutlineMaskStr(const char* text)
{
    unsigned int mask = 0;
    // The text is read as hexadecimal, with or without "0x": "1F" sets the mask to 31. Text that
    // does not parse leaves the old mask in place.
    if (text && std::sscanf(text, "%x", &mask) == 1)
        m_outlineMask = mask;
}

void Game::SetOutlineParams(const OutlineParams& params)
{
    // Copied field by field, so a field added to OutlineParams takes effect only once it gets a
    // line here.
    m_outlineParams.m_colorHostile = params.m_colorHostile;
    m_outlineParams.m_colorFriendly = params.m_colorFriendly;
    m_outlineParams.m_colorNeutral = params.m_colorNeutral;
    m_outlineParams.m_colorHero = params.m_colorHero;
    m_outlineParams.m_dilatationKernelSize = params.m_dilatationKernelSize;
    m_outlineParams.m_softness = params.m_softness;
}

void Game::ShowLoadingScreen()
{
    if (UIScreen* screen = m_loadingScreen.Get())
        screen->Show();
    Shell().SetLoadingScreen(m_loadingScreen.Get(), m_loadingScreenBlending);
}

void Game::TurnLoadingScreenOff()
{
    Shell().SetLoadingScreen(nullptr, false);
}

bool Game::IsLoadingScreenActive() const
{
    return Shell().IsLoadingScreenShown();
}

bool Game::IsStandaloneBuild() const
{
    return Shell().IsStandaloneBuild();
}

void Game::TexMemLog()
{
    Shell().LogTextureMemory();
}

void Game::EvictTemporaryLoadingScreenResources()
{
    Shell().RequestResourceEviction(kAllResourceTypes, 0, kLoadingScreenEvictionValue,
                                    kLoadingScreenEvictionValue);
}

void Game::FlashWindow()
{
    // This window system has no alert sound to go with the flash.
    GameShellServices& shell = Shell();
    if (!shell.IsWindowActive())
        shell.FlashWindow();
}

void Game::RestoreWindow()
{
    GameShellServices& shell = Shell();
    if (!shell.IsWindowActive())
        shell.RestoreWindow();
}

void Game::SetCursorPosition(const Vector& position)
{
    // Scripts may hand anything: a non-finite coordinate counts as 0, since
    // turning it into pixels is undefined.
    const auto unit = [](float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; };
    // Positions are fractions of the client area: with a width of 1920, 0.25 moves the system
    // pointer to pixel 480, and 1.5 is first limited to 1. The input manager receives the
    // fraction, the window the pixels.
    const float x = unit(position.x);
    const float y = unit(position.y);
    m_inputManager.SetCursorPosition(x, y);
    Shell().MoveSystemCursor(static_cast<i32>(static_cast<float>(m_clientWidth) * x),
                             static_cast<i32>(static_cast<float>(m_clientHeight) * y));
}
