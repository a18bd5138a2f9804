// The main parameters' keys of the field-of-vision and targeter groups, in file order.

#include "game/config/DravonMainParamsKeys.h"

// Registers the field-of-vision and targeter keys in file order, each bound to its member. None of
// them has a version number, so this run is the same for every class version; a key added later
// needs its sinceVersion, or it would join the layout of the older versions as well.
void AddMainParamsVisionKeys(MainParamsKeyList& keys)
{
    keys.Group("Field of vision");
    keys.Key("DrawFieldOfVision", &DravonMainParams::m_drawFieldOfVision);
    keys.Key("DrawFieldOfVision In Shelter", &DravonMainParams::m_drawFieldOfVisionInShelter);
    keys.Key("Blur color", &DravonMainParams::m_blurColor);
    keys.Key("Dark color", &DravonMainParams::m_darkColor);
    // The suffix in brackets belongs to the key and is what tells the dweller distances from the
    // cursor distances below.
    keys.Key("Icon inactive distance (dweller)", &DravonMainParams::m_iconInactiveDistanceDweller);
    keys.Key("Icon invisible distance (dweller)", &DravonMainParams::m_iconInvisibleDistanceDweller);
    keys.Key("Icon inactive distance (cursor)", &DravonMainParams::m_iconInactiveDistanceCursor);
    keys.Key("Icon invisible distance (cursor)", &DravonMainParams::m_iconInvisibleDistanceCursor);
    keys.Group("Targeter UI");
    keys.Key("TargeterHeight", &DravonMainParams::m_targeterHeight);
    keys.Key("TargeterLoadMinScale", &DravonMainParams::m_targeterLoadMinScale);
    keys.Key("TargeterLoadMaxScale", &DravonMainParams::m_targeterLoadMaxScale);
}
