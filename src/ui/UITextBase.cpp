#include "ui/UITextBase.h"

void UITextBase::SetTextUnicharPtr(const unichar* text)
{
    m_text.clear();
    if (text)
        m_text = text;
}

void UITextBase::AppendText(const char* text)
{
    if (!text)
        return;
    for (const char* c = text; *c; ++c)
        m_text.push_back(static_cast<unichar>(static_cast<unsigned char>(*c)));
}
