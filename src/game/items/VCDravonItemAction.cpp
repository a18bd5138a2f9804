// The item action's data: creation, its fields, reservations and tags.
#include "game/items/VCDravonItemAction.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemActionAnimationCallbackObject.h"
#include "game/items/DravonItemEntity.h"

#include <cfloat>
#include <cstring>

static const RTTIRegistration<VCDravonItemAction> s_itemActionRegistration;

const float VCDravonItemAction::kNoRotation = FLT_MAX;

namespace
{
// Action ids are unique for the program's run.
u32 g_nextItemActionId = 1;
} // namespace

VCDravonItemAction::VCDravonItemAction(DravonItemEntity* owner, const char* luaClassName,
                                       const Vector& defaultLocalPosition)
    : m_luaClassName(luaClassName != nullptr ? luaClassName : ""), m_owner(owner),
      m_defaultLocalPosition(defaultLocalPosition), m_id(g_nextItemActionId++)
{
    m_animId = NameString("None");
}

VCDravonItemAction::~VCDravonItemAction() = default;

const char* VCDravonItemAction::GetLuaClassName() const
{
    return m_luaClassName.IsEmpty() ? kRTTIClassName : m_luaClassName.c_str();
}

void VCDravonItemAction::Notify(i32) {}

void VCDravonItemAction::Reserve(DravonGameEntity*) {}
void VCDravonItemAction::Unreserve(DravonGameEntity*) {}
void VCDravonItemAction::AddTag(const NameString& tag)
{
    if (m_tags.Find(tag) < 0)
        m_tags.Add(tag);
}
void VCDravonItemAction::RemoveTag(const NameString&) {}
void VCDravonItemAction::OnOwnerTagChange(const NameString&, bool) {}
bool VCDravonItemAction::HasTag(const NameString& tag) const
{
    return m_tags.Find(tag) >= 0;
}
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

void VCDravonItemAction::ChangeAnimIDForUser(const NameString&) {}
NameString VCDravonItemAction::TakeSpecialAnimation()
{
    NameString taken = m_specialAnimation;
    m_specialAnimation = NameString();
    return taken;
}
void VCDravonItemAction::AddAnimationCallback(DravonItemActionAnimationCallbackObject*) {}
void VCDravonItemAction::RemoveAnimationCallback(DravonItemActionAnimationCallbackObject*) {}

DravonItemEntity* VCDravonItemAction::GetOwner() const
{
    return m_owner.Get();
}
DravonGameEntity* VCDravonItemAction::GetUser() const
{
    return m_user.Get();
}
DravonComponent* VCDravonItemAction::GetComponent() const
{
    return m_component.Get();
}
void VCDravonItemAction::SetComponent(DravonComponent* component)
{
    m_component = component;
}
