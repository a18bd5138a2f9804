/*
 * Registers the name and identity shared by custom content and converts the name between its
 * stored unit array and plain text. The stored form carries its own terminating zero, which
 * SetName adds and GetNameText leaves out.
 */
#include "game/content/DravonCustomContentBase.h"

static const RTTIRegistration<DravonCustomContentBase> s_customContentBaseRegistration;

void DravonCustomContentBase::RegisterRTTI(RTTIClassBuilder<DravonCustomContentBase>& builder)
{
    builder.Add("Name", &DravonCustomContentBase::m_name);
    builder.Add("ContentGUID", &DravonCustomContentBase::m_contentGUID);
}

std::u16string DravonCustomContentBase::GetNameText() const
{
    std::u16string text;
    for (const u16 unit : m_name)
    {
        if (unit == 0)
            break;
        text += static_cast<char16_t>(unit);
    }
    return text;
}

void DravonCustomContentBase::SetName(const u16* name)
{
    // Clearing first means that a null or empty argument leaves an array with no units at all, not
    // one holding a lone zero.
    m_name.Clear();
    if (name == nullptr || name[0] == 0)
        return;
    i32 length = 0;
    while (name[length] != 0)
        ++length;
    // The units of "AB" are appended with length 2 and the zero added after them, so the array
    // holds 3.
    m_name.Append(name, length);
    m_name.Add(0);
}

DravonCustomContentBase& DravonCustomContentBase::operator=(const DravonCustomContentBase& other)
{
    // Assigning a record to itself is skipped, so the name array is never assigned from itself.
    if (this != &other)
    {
        m_name.Assign(other.m_name);
        m_contentGUID = other.m_contentGUID;
    }
    return *this;
}
