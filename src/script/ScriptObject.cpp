/*
 * Deletes an object scripts can see, releasing its script value first, while the pointer is still
 * valid.
 */
#include "script/ScriptObject.h"

#include "script/ScriptCallInterface.h"

static const RTTIRegistration<ScriptObject> s_scriptObjectRegistration;
static const RTTIRegistration<LuaNamedBaseClass> s_luaNamedBaseClassRegistration;

void ScriptObject::DestroyFromScript()
{
    // With no interface installed the release is skipped and the object is still deleted.
    if (ScriptCallInterface* calls = ScriptCallInterface::GetInstalled())
        calls->ReleaseObject(this);
    delete this;
}
