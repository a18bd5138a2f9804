#include "game/items/VCDravonItemAction.h"

#include <cstring>

bool VCDravonItemAction::HasTag(const char* tag) const
{
    const char* text = tag != nullptr ? tag : "";
    for (i32 i = 0; i < m_tags.Size(); ++i)
    {
        if (std::strcmp(m_tags[i].c_str(), text) == 0)
            return true;
    }
    return false;
}

void VCDravonItemAction::AddTag(const NameString& tag)
{
    if (m_tags.Find(tag) < 0)
        m_tags.Add(tag);
}

void VCDravonItemAction::GetActionPosition(Matrix& out, const DravonGameEntity* character) const
{
    (void)character;
    out = m_standTransform;
}
