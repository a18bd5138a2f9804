/*
 * Binds the text lists of one description variant to their stored keys and empties them again.
 * RegisterRTTI passes the current class version to RegisterKeys, which adds nine keys for every
 * version and the child texts from version 2 on; called with 1, it gives the older layout.
 */
#include "game/shelter/DravonShelterTextDefinition.h"

static const RTTIRegistration<DravonShelterTextDefinition> s_shelterTextDefinitionRegistration;

void DravonShelterTextDefinition::RegisterRTTI(RTTIClassBuilder<DravonShelterTextDefinition>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonShelterTextDefinition::RegisterKeys(RTTIClassBuilder<DravonShelterTextDefinition>& builder,
                                               u32 classVersion)
{
    using D = DravonShelterTextDefinition;
    builder.Add("Opening texts", &D::m_openingTexts, kListFlags);
    builder.Add("Chairs texts", &D::m_chairsTexts, kListFlags);
    builder.Add("Beds texts", &D::m_bedsTexts, kListFlags);
    builder.Add("Radio texts", &D::m_radioTexts, kListFlags);
    builder.Add("Guitar texts", &D::m_guitarTexts, kListFlags);
    builder.Add("Book texts", &D::m_bookTexts, kListFlags);
    // The key is spelled as stored data has it, so it must not be changed to match the member.
    builder.Add("Closeing texts", &D::m_closingTexts, kListFlags);
    builder.Add("Defence texts", &D::m_defenceTexts, kListFlags);
    builder.Add("Stimulants texts", &D::m_stimulantsTexts, kListFlags);
    if (classVersion >= 2)
        builder.Add("Child texts", &D::m_childTexts, kListFlags).SinceVersion(2);
}

void DravonShelterTextDefinition::Reset()
{
    m_openingTexts.Free();
    m_chairsTexts.Free();
    m_bedsTexts.Free();
    m_radioTexts.Free();
    m_guitarTexts.Free();
    m_bookTexts.Free();
    m_closingTexts.Free();
    m_defenceTexts.Free();
    // This member is one object with five keys, not a list, so it clears itself.
    m_stimulantsTexts.Reset();
    m_childTexts.Free();
}
