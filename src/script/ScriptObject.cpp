#include "script/ScriptObject.h"

static const RTTIRegistration<ScriptObject> s_scriptObjectRegistration;
