#include "game/items/DravonItemActionAnimationCallbackObject.h"

#include "game/items/VCDravonItemAction.h"

DravonItemActionAnimationCallbackObject::DravonItemActionAnimationCallbackObject(VCDravonItemAction* action)
    : m_action(action)
{
}

DravonItemActionAnimationCallbackObject* DravonItemActionAnimationCallbackObject::Create(VCDravonItemAction* action)
{
    return action != nullptr ? new DravonItemActionAnimationCallbackObject(action) : nullptr;
}

void DravonItemActionAnimationCallbackObject::OnAnimationFinishing(i32, bool)
{
    delete this;
}

VCDravonItemAction* DravonItemActionAnimationCallbackObject::GetAction() const
{
    return m_action.Get();
}
