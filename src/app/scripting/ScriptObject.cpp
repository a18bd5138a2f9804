/*
 * Registers ScriptObject's RTTI through a static object's constructor during static
 * initialisation.
 */
#include "app/scripting/ScriptObject.h"

static const RTTIRegistration<ScriptObject> s_scriptObjectRegistration;
