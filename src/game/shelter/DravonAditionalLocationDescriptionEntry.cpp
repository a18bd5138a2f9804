/*
 * Registers the location description entry with RTTI and maps its members to their file keys.
 * RegisterRTTI sets the current class version and passes it to RegisterKeys, which can list the
 * keys of an older version as well.
 */
#include "game/shelter/DravonAditionalLocationDescriptionEntry.h"

#include "game/config/VersionedKeyList.h"

static const RTTIRegistration<DravonAditionalLocationDescriptionEntry>
    s_aditionalLocationDescriptionRegistration;

void DravonAditionalLocationDescriptionEntry::RegisterRTTI(
    RTTIClassBuilder<DravonAditionalLocationDescriptionEntry>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonAditionalLocationDescriptionEntry::RegisterKeys(
    RTTIClassBuilder<DravonAditionalLocationDescriptionEntry>& builder, u32 classVersion)
{
    using E = DravonAditionalLocationDescriptionEntry;
    VersionedKeyList<E> keys(builder, classVersion);
    keys.Key("[Req] Additional description path", &E::m_additionalDescriptionPath);
    keys.Key("EventGroupName", &E::m_eventGroupName);
    keys.Key("EventName", &E::m_eventName);
    keys.Key("AlternateEventGroupName", &E::m_alternateEventGroupName);
    keys.Key("AlternateEventName", &E::m_alternateEventName);
    keys.Key("InvertCondition", &E::m_invertCondition);
    // The trailing 2 is the version that brought the key: for classVersion 1 this key and the next
    // drop out, and MinCountVisits follows AlternateEventName's group directly after
    // InvertCondition.
    keys.Key("MarkUpdated", &E::m_markUpdated, 2);
    keys.Key("Replace", &E::m_replace, 2);
    keys.Key("MinCountVisits", &E::m_minCountVisits);
}
