#include "ui/UIGameConsoleScreen.h"

#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextInput.h"

#include <cstring>

namespace
{
constexpr const char* kConsoleFont = "_system.ttf";
constexpr u32 kConsoleFontSize = 12;
constexpr float kPanelHeight = 250.0f;
constexpr float kTextLeft = 5.0f;
constexpr float kInputTop = 230.0f;
constexpr float kNewestLineTop = 200.0f;
constexpr u32 kInputFlags =
    UIFLAG_DRAWPENDINGUIELEMENTSBEFORE | UIFLAG_NOSPECIALTAGSUBSTITUTION | UIFLAG_PIXELPERFECTFONT;
constexpr u32 kOutputFlags = UIFLAG_NOSPECIALTAGSUBSTITUTION | UIFLAG_PIXELPERFECTFONT;
constexpr float kCursorBlinkSeconds = 0.2f;
constexpr float kFoldSeconds = 0.1f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kSettleSeconds = 0.3f;
constexpr u32 kBackgroundChannel = 1;
const Vector kPanelColour(0.3f, 0.0f, 0.3f, 1.0f);
const Vector kSettledPanelColour(0.3f, 0.0f, 0.3f, 0.95f);
const Vector kWhite(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

UIGameConsoleScreen::UIGameConsoleScreen()
{
    SetUsesPhysicalResolution(true);
    SetFitsAspectRatio(true);
    // Before any child: every console element inherits the hardware clock.
    SetDefaultActionFlags(UIACTIONFLAG_SYSTEMTIME, true);

    const float w = GetUIScreenWidth();
    m_rootElement = new UIElement();
    AddChild(m_rootElement);
    m_rootElement->RaiseFlag(UIFLAG_TRANSPARENT);
    m_rootElement->SetWindowAlignment(UIWINDOWALIGNMENT_LEFTTOP);
    m_rootElement->SetSize(2.0f * w, kPanelHeight);
    // Toggle scales the panel about its centre.
    m_rootElement->SetPosition(w, 0.5f * kPanelHeight);
    m_rootElement->SetAnchor(w, 0.5f * kPanelHeight);
    m_rootElement->SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_rootElement->SetScale(0.0f, 0.0f, 1.0f);

    m_frameElement = new UIElement();
    m_rootElement->AddChild(m_frameElement);
    m_frameElement->RaiseFlag(UIFLAG_TRANSPARENT);
    m_frameElement->SetSize(2.0f * w, kPanelHeight);
    m_frameElement->SetPosition(-w, -0.5f * kPanelHeight);

    m_backgroundElement = new UIElement();
    m_frameElement->AddChild(m_backgroundElement);
    m_backgroundElement->SetSize(2.0f * w, kPanelHeight);
    m_backgroundElement->SetColor(kPanelColour);

    m_inputField = new UITextInput(kConsoleFont, kConsoleFontSize, false, kInputMaxLength);
    m_frameElement->AddChild(m_inputField);
    m_inputField->SetPosition(kTextLeft, kInputTop);
    m_inputField->RaiseFlag(kInputFlags);

    UIElement* cursor = new UIElement();
    cursor->SetSize(10.0f, 2.0f);
    m_inputField->SetCursorElement(cursor);
    constexpr u32 kBlink = UIACTIONFLAG_REPEAT | UIACTIONFLAG_INVHALFSINE;
    cursor->ChangeColor(kCursorBlinkSeconds, 1.0f, 1.0f, 1.0f, 0.0f, kBlink, 0);
    cursor->ChangeColor(kCursorBlinkSeconds, 1.0f, 1.0f, 1.0f, 1.0f, kBlink, 0);

    UIElement* selection = new UIElement();
    selection->SetSize(10.0f, 18.0f);
    selection->SetColor(0.3f, 0.3f, 0.8f, 0.5f);
    m_inputField->SetSelectionElement(selection);

    for (u32 i = 0; i < kOutputLineCount; ++i)
    {
        UIText* line = new UIText(nullptr, kConsoleFont, kConsoleFontSize, false, 0);
        m_frameElement->AddChild(line);
        line->SetPosition(kTextLeft, kNewestLineTop - static_cast<float>(i) * line->GetFontHeight());
        line->RaiseFlag(kOutputFlags);
        m_outputLines[i] = line;
    }
}

UIGameConsoleScreen::~UIGameConsoleScreen() = default;

void UIGameConsoleScreen::Toggle()
{
    const bool wasOpen = m_isOpen;
    m_isOpen = !m_isOpen;
    // The new animation starts from the scale the interrupted one reached.
    m_rootElement->RemoveAllActions(-1);
    m_backgroundElement->RemoveAllActions(-1);
    if (!wasOpen)
    {
        // A thin vertical line of full height, then the full width; a white
        // flash settling into the panel colour.
        m_rootElement->ShowAndBlendIn(0.0f, 0, 0);
        m_rootElement->Scale3(kFoldSeconds, 0.01f, 1.0f, 1.0f, UIACTIONFLAG_INVHALFSINE, 0);
        m_rootElement->Scale3(kFoldSeconds, 1.0f, 1.0f, 1.0f, UIACTIONFLAG_INVHALFSINE, 0);
        m_backgroundElement->ChangeColor(kFlashSeconds, kWhite, 0, kBackgroundChannel);
        m_backgroundElement->ChangeColor(kSettleSeconds, kSettledPanelColour, 0, kBackgroundChannel);
    }
    else
    {
        // A thin horizontal line, then nothing; hidden once folded.
        m_rootElement->Scale3(kFoldSeconds, 1.0f, 0.01f, 1.0f, UIACTIONFLAG_INVHALFSINE, 0);
        m_rootElement->Scale3(kFoldSeconds, 0.0f, 0.01f, 1.0f, UIACTIONFLAG_INVHALFSINE, 0);
        m_rootElement->BlendOutAndHide(0.0f, 0, 0, true);
        m_backgroundElement->ChangeColor(kFlashSeconds, kWhite, 0, kBackgroundChannel);
    }
    // A command entered just before a toggle never runs.
    m_pendingCommand.clear();
}

void UIGameConsoleScreen::AppendLine(const char* text, const Vector& colour)
{
    for (u32 i = kOutputLineCount - 1; i > 0; --i)
        m_outputLines[i]->CopyText(m_outputLines[i - 1], true, true);
    m_outputLines[0]->SetText(text != nullptr ? text : "");
    m_outputLines[0]->SetColor(colour);
}

void UIGameConsoleScreen::InsertChar(char character)
{
    m_inputField->InsertChar(character);
    m_historyIndex = -1;
}

bool UIGameConsoleScreen::TakePendingCommand(char* buffer, u32 size)
{
    if (m_pendingCommand.empty() || buffer == nullptr || size == 0)
        return false;
    const size_t count = m_pendingCommand.size() < size - 1 ? m_pendingCommand.size() : size - 1;
    std::memcpy(buffer, m_pendingCommand.data(), count);
    buffer[count] = '\0';
    m_pendingCommand.clear();
    return true;
}
