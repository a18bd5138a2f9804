#include "game/items/DravonItemActionAnimationCallbackObject.h"

#include "game/items/VCDravonItemAction.h"
#include "script/ScriptCallInterface.h"

#include <new>

DravonItemActionAnimationCallbackObject::DravonItemActionAnimationCallbackObject(VCDravonItemAction* action)
    : m_action(action)
{
}

DravonItemActionAnimationCallbackObject::~DravonItemActionAnimationCallbackObject()
{
    if (VCDravonItemAction* action = m_action.Get())
        action->RemoveAnimationCallback(this);
    // The script class's cache holds its values until released: a value
    // left there would point at freed memory, and a later callback born at
    // the same address would inherit it with its fields.
    if (ScriptCallInterface* scripts = ScriptCallInterface::GetInstalled())
        scripts->ReleaseUserType(this, kScriptClassName);
}

DravonItemActionAnimationCallbackObject* DravonItemActionAnimationCallbackObject::Create(VCDravonItemAction* action)
{
    if (action == nullptr)
        return nullptr;
    auto* callback = new (std::nothrow) DravonItemActionAnimationCallbackObject(action);
    if (callback != nullptr)
        action->AddAnimationCallback(callback);
    return callback;
}

void DravonItemActionAnimationCallbackObject::OnAnimationFinishing(i32, bool)
{
    // Fires once: the animation holds this object weakly and runs on
    // without events once it is gone. The destructor takes it off the
    // action's list.
    const SafePointer<DravonItemActionAnimationCallbackObject> alive(this);
    if (VCDravonItemAction* action = m_action.Get())
        action->CallHook("OnAnimationFinishing", 0, 0);
    // An action the hook destroyed took this object with it.
    if (alive)
        delete this;
}

VCDravonItemAction* DravonItemActionAnimationCallbackObject::GetAction() const
{
    return m_action.Get();
}
