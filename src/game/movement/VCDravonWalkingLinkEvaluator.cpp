#include "game/movement/VCDravonWalkingLinkEvaluator.h"

// Placeholder bodies; the script calls replace them.
VCDravonWalkingLinkEvaluator::VCDravonWalkingLinkEvaluator(const NameString& luaClassName)
    : m_luaClassName(luaClassName)
{
}

VCDravonWalkingLinkEvaluator::~VCDravonWalkingLinkEvaluator() = default;

const char* VCDravonWalkingLinkEvaluator::GetLuaClassName() const
{
    return m_luaClassName.IsEmpty() ? kRTTIClassName : m_luaClassName.c_str();
}

bool VCDravonWalkingLinkEvaluator::Evaluate(DravonGameEntity*, bool)
{
    return true;
}

bool VCDravonWalkingLinkEvaluator::ShouldPerformPendingAction(ScriptObject*)
{
    return true;
}
