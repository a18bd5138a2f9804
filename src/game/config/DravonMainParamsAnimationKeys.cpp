// The main parameters' keys of the animation, blockade-hurt and AI groups, in file order.

#include "game/config/DravonMainParamsKeys.h"

// Adds three groups to the caller's list, pairing each key text with a pointer to a
// DravonMainParams member; no params object is read or written here, only the list changes.
void AddMainParamsAnimationKeys(MainParamsKeyList& keys)
{
    keys.Group("Animations");
    keys.Key("DieAnimations", &DravonMainParams::m_dieAnimations);
    keys.Key("DieInCloseCombatAnimations", &DravonMainParams::m_dieInCloseCombatAnimations);
    keys.Key("Chance To Put Hands Into Pockets", &DravonMainParams::m_chanceToPutHandsIntoPockets);
    keys.Group("Hurt during remove blockade");
    keys.Key("Chance To Hurt <0,1>", &DravonMainParams::m_chanceToHurt01);
    // Arguments are positional, so the third has to be written out as 0 before the description can
    // be given as the fourth.
    keys.Key("Add Wounds", &DravonMainParams::m_addWounds, 0, "value will be added to wounds");
    keys.Key("Dont Hurt When Wounds Level Above", &DravonMainParams::m_dontHurtWhenWoundsLevelAbove);
    keys.Group("AI");
    keys.Key("DwellerTagsToRemove", &DravonMainParams::m_dwellerTagsToRemove, 2);
}
