// The item action's data: creation, its fields, reservations and tags.
#include "game/items/VCDravonItemAction.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemActionAnimationCallbackObject.h"
#include "game/items/DravonItemEntity.h"
#include "script/LuaWrapper.h"

#include <cfloat>
#include <cstring>
#include <utility>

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

VCDravonItemAction::~VCDravonItemAction()
{
    // The pending callbacks are the action's own. Taken out first: a
    // callback that dies leaves the list it is on.
    DynarraySafe<SafePointer<DravonItemActionAnimationCallbackObject>> pending = std::move(m_animationCallbacks);
    for (i32 i = 0; i < pending.Size(); ++i)
        delete pending[i].Get();
    // A script still holding the action gets errors from then on, never a
    // dangling object.
    if (g_luaWrapper.IsOpen())
        g_luaWrapper.ReleaseObject(this);
}

const char* VCDravonItemAction::GetLuaClassName() const
{
    return m_luaClassName.IsEmpty() ? kRTTIClassName : m_luaClassName.c_str();
}

// ---- Reservations ----

void VCDravonItemAction::Reserve(DravonGameEntity* character)
{
    if (character == nullptr)
        return;
    m_reservations.Add(SafePointer<DravonGameEntity>(character));
    // Adjacent duplicates go: reserving twice in a row lists the character
    // once, while A, B, A keeps both turns of A.
    for (i32 i = m_reservations.Size() - 1; i > 0; --i)
    {
        if (m_reservations[i] == m_reservations[i - 1])
            m_reservations.RemoveAt(i);
    }
}

void VCDravonItemAction::Unreserve(DravonGameEntity* character)
{
    if (character == nullptr)
        return;
    for (i32 i = m_reservations.Size() - 1; i >= 0; --i)
    {
        if (m_reservations[i].Get() == character)
            m_reservations.RemoveAt(i);
    }
}

// ---- Tags ----

namespace
{
void CallTagChange(VCDravonItemAction& action, const NameString& tag, bool removed)
{
    g_luaWrapper.PushString(tag.c_str());
    g_luaWrapper.PushBool(removed);
    action.CallHook("OnTagChange", 2, 0);
}
} // namespace

void VCDravonItemAction::AddTag(const NameString& tag)
{
    if (m_tags.Find(tag) >= 0)
        return;
    m_tags.Add(tag);
    CallTagChange(*this, tag, false);
}

void VCDravonItemAction::RemoveTag(const NameString& tag)
{
    bool present = false;
    for (i32 i = m_tags.Size() - 1; i >= 0; --i)
    {
        if (m_tags[i] == tag)
        {
            m_tags.RemoveAt(i);
            present = true;
        }
    }
    if (present)
        CallTagChange(*this, tag, true);
}

void VCDravonItemAction::OnOwnerTagChange(const NameString& tag, bool removed)
{
    CallTagChange(*this, tag, removed);
}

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

// ---- Animations ----

void VCDravonItemAction::ChangeAnimIDForUser(const NameString& animId)
{
    // The movement component reads the set's name as text.
    if (DravonGameEntity* user = GetUser())
        user->SendGameEvent(DRAVON_EVENT_CHANGEACTIONANIMATION, const_cast<char*>(animId.c_str()), false);
}

NameString VCDravonItemAction::TakeSpecialAnimation()
{
    NameString taken = m_specialAnimation;
    m_specialAnimation = NameString();
    return taken;
}

void VCDravonItemAction::AddAnimationCallback(DravonItemActionAnimationCallbackObject* callback)
{
    if (callback != nullptr)
        m_animationCallbacks.Add(SafePointer<DravonItemActionAnimationCallbackObject>(callback));
}

void VCDravonItemAction::RemoveAnimationCallback(DravonItemActionAnimationCallbackObject* callback)
{
    // Entries of callbacks that are gone go too.
    for (i32 i = m_animationCallbacks.Size() - 1; i >= 0; --i)
    {
        DravonItemActionAnimationCallbackObject* entry = m_animationCallbacks[i].Get();
        if (entry == nullptr || entry == callback)
            m_animationCallbacks.RemoveAt(i);
    }
}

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
