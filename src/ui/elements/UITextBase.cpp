#include "ui/elements/UITextBase.h"

#include "core/text/CodePage.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"

#include <cctype>
#include <cstring>
#include <string>

UITextBase::UITextBase()
{
    SetLuaClassName("UITextBase");
    LinkIntoTextList();
}

// A text element released on the game side has left the list already; one
// destroyed without a release (a stack element) leaves it here. The render
// thread never touches the list, which belongs to the main thread.
UITextBase::~UITextBase()
{
    if (!RenderTaskStream::IsRenderThread())
        UnlinkFromTextList();
}

void UITextBase::OnRelease()
{
    UIElement::OnRelease();
    UnlinkFromTextList();
}

void UITextBase::LinkIntoTextList()
{
    m_prevText = s_lastText;
    m_nextText = nullptr;
    if (s_lastText)
        s_lastText->m_nextText = this;
    else
        s_firstText = this;
    s_lastText = this;
    m_inTextList = true;
}

void UITextBase::UnlinkFromTextList()
{
    if (!m_inTextList)
        return;
    if (m_prevText)
        m_prevText->m_nextText = m_nextText;
    else
        s_firstText = m_nextText;
    if (m_nextText)
        m_nextText->m_prevText = m_prevText;
    else
        s_lastText = m_prevText;
    m_prevText = m_nextText = nullptr;
    m_inTextList = false;
}

void UITextBase::SetFontRequest(const char* fontName, u32 size)
{
    std::string lower = fontName ? fontName : "";
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_fontName.Set(lower.c_str());
    m_fontSize = size;
}

void UITextBase::SetTextUnicharPtr(const unichar* text)
{
    m_text.clear();
    if (text)
        m_text = text;
}

void UITextBase::AppendText(const char* text)
{
    if (!text || !*text)
        return;
    const size_t bytes = std::strlen(text);
    if (bytes > 0x7FFFFFFFu)
        return;
    const i32 units = WideLength(text, static_cast<i32>(bytes));
    const size_t start = m_text.size();
    m_text.resize(start + static_cast<size_t>(units));
    if (!ToWide(m_text.data() + start, units, text, kCodePageUtf8))
        m_text.resize(start);
}

// Texts are posted to the render side once the text setters exist; until
// then the game-side copy keeps them.
UIText::UIText(const char* text, const char* fontName, u32 size, u32 maxCharacters)
    : m_renderMaxCharacters(maxCharacters)
{
    SetLuaClassName("UIText");
    SetFontRequest(fontName, size);
    SetScaleWithResolution(true);
    if (text)
        AppendText(text);
}

UITextBox::UITextBox(const char* text, const char* fontName, u32 size, bool wrap, bool breakWords)
    : m_wrap(wrap), m_renderBreakWords(breakWords ? 1 : 0)
{
    SetLuaClassName("UITextBox");
    SetFontRequest(fontName, size);
    SetScaleWithResolution(true);
    if (text)
        AppendText(text);
}
