#include "game/items/DravonItemElementConfig.h"

static const RTTIRegistration<DravonItemElementConfig> s_itemElementConfigRegistration;

namespace
{
// Editor hint of the heritage mark (stored like any other flag).
constexpr u32 kHeritageItemFlags = 0x2;
} // namespace

void DravonItemElementConfig::RegisterRTTI(RTTIClassBuilder<DravonItemElementConfig>& builder)
{
    using E = DravonItemElementConfig;
    builder.SetVersion(kClassVersion);
    builder.AddGroup("Item", 0);
    builder.Add("Name", &E::m_name);
    builder.Add("Class", &E::m_class);
    builder.Add("Value", &E::m_value);
    builder.Add("IconTextureName", &E::m_iconTextureName);
    builder.Add("IconIndex", &E::m_iconIndex);
    builder.Add("StringName", &E::m_stringName);
    builder.Add("StringDescription", &E::m_stringDescription);
    builder.Add("Tags", &E::m_tags);
    builder.Add("IsZK3HeritageItem", &E::m_isHeritageItem, kHeritageItemFlags).SinceVersion(4);
    builder.AddGroup("InventoryItem", 0);
    builder.Add("StackSize", &E::m_stackSize);
    builder.Add("PrimaryCategory", &E::m_primaryCategory);
    builder.Add("SecondaryCategory", &E::m_secondaryCategory);
}

bool DravonItemElementConfig::HasTag(const NameString& tag) const
{
    for (i32 i = 0; i < m_tags.Size(); ++i)
    {
        if (m_tags[i] == tag)
            return true;
    }
    return false;
}

DravonItemElementConfig& DravonItemElementConfig::operator=(const DravonItemElementConfig& other)
{
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_class = other.m_class;
    m_value = other.m_value;
    m_iconTextureName = other.m_iconTextureName;
    m_iconIndex = other.m_iconIndex;
    m_stringName = other.m_stringName;
    m_stringDescription = other.m_stringDescription;
    m_tags.Assign(other.m_tags);
    m_isHeritageItem = other.m_isHeritageItem;
    m_stackSize = other.m_stackSize;
    m_primaryCategory = other.m_primaryCategory;
    m_secondaryCategory = other.m_secondaryCategory;
    return *this;
}
