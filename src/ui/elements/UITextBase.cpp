// Text elements: construction, the list of every text element, the
// replacement container's share and the release of the game side.
#include "ui/elements/UITextBase.h"

#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/ResourceFont.h"
#include "text/DefaultReplacementContainer.h"
#include "text/StringReplacementContainer.h"
#include "ui/elements/UITextCommands.h"

UITextBase::UITextBase()
{
    SetLuaClassName("UITextBase");
    LinkIntoTextList();
    // Every text starts with the shared default container, so values set
    // there reach every localised text.
    m_replacements = GetDefaultReplacementContainer()._GetInternals();
    if (m_replacements)
        m_replacements->AddReference();
}

// Released elements die on the render thread, after the game side let go of
// everything in OnRelease. One destroyed elsewhere (a stack element) lets go
// here, once no command naming it is still in flight.
UITextBase::~UITextBase()
{
    if (!RenderTaskStream::IsRenderThread())
    {
        if (RenderTaskStream::HasThread())
            RenderTaskStream::FlushTasks(true);
        UnlinkFromTextList();
        ReleaseReplacements();
        if (m_font)
            m_font->Release();
        m_font = nullptr;
    }
    // ---- Render side ----
    if (m_textRender.font)
        m_textRender.font->Release();
    m_textRender.font = nullptr;
    // ---- End of the render side ----
}

void UITextBase::OnRelease()
{
    UnlinkFromTextList();
    ReleaseReplacements();
    UIElement::OnRelease();
    if (m_font)
        m_font->Release();
    m_font = nullptr;
}

void UITextBase::SetResourcesRequired(u32 resourceFlags)
{
    if (m_font && ResourceManager::Get().IsInitialised())
        ResourceManager::Get().AddResourceFlags(m_font, resourceFlags);
}

void UITextBase::OnTextPropertyChanged(const unichar* text)
{
    m_textKey.Set(nullptr);
    SetWideText(text);
}

void UITextBase::ReleaseReplacements()
{
    if (m_replacements)
        m_replacements->ReleaseReference();
    m_replacements = nullptr;
}

void UITextBase::SetReplacementContainer(StringReplacementContainer* container)
{
    // The new share first: the container may be the one already held.
    StringReplacementContainerInternals* internals = container ? container->_GetInternals() : nullptr;
    if (internals)
        internals->AddReference();
    ReleaseReplacements();
    m_replacements = internals;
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

RenderTaskWriter UITextBase::BeginTextCommand(u32 kind, u32 payloadBytes)
{
    void (*entry)(u32, RenderTaskReader&) = &UITextBase::_OnRenderCommand;
    if (kind >= kUITextBoxCommandClear)
        entry = &UITextBox::_OnRenderCommand;
    else if (kind >= kUITextCommandSetNarrow)
        entry = &UIText::_OnRenderCommand;
    return BeginCommand(entry, kind, payloadBytes);
}

UIText::UIText(const char* text, const char* fontName, u32 size, bool scaleWithResolution, u32 maxCharacters)
    : m_renderMaxCharacters(maxCharacters)
{
    SetLuaClassName("UIText");
    SetFontRequest(fontName, size, scaleWithResolution);
    if (text)
        SetNarrowText(text);
}

UIText::~UIText()
{
    // The render side's text must outlive every command in flight.
    if (!RenderTaskStream::IsRenderThread() && RenderTaskStream::HasThread())
        RenderTaskStream::FlushTasks(true);
}

UITextBox::UITextBox(const char* text, const char* fontName, u32 size, bool wrap, bool breakWords)
    : m_renderBreakWords(breakWords ? 1 : 0), m_wrap(wrap)
{
    SetLuaClassName("UITextBox");
    SetFontRequest(fontName, size, true);
    if (text)
        SetNarrowText(text);
}

UITextBox::~UITextBox()
{
    if (!RenderTaskStream::IsRenderThread() && RenderTaskStream::HasThread())
        RenderTaskStream::FlushTasks(true);
}
