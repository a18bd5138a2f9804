#pragma once
#include "core/containers/Dynarray.h"
#include "game/shelter/DravonShelterTextElements.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One variant of the shelter description: the sentences the shelter panel
// composes it from, list by list (the opening sentence, then chairs, beds,
// radio, guitar, books, closing, stimulants, defence and child), each entry
// a string key with the condition under which it is used. The comfort
// configuration holds five of them, one per variant.
//
// Class version 2 added the child texts: a description written at version 1
// reads back without any.
class DravonShelterTextDefinition : public RTTIReflected<DravonShelterTextDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterTextDefinition";
    static constexpr u32 kClassVersion = 2;
    // Every list (and the stimulant texts) is edited folded, as a list.
    static constexpr u32 kListFlags = 0x500000;
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterTextDefinition>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonShelterTextDefinition>& builder, u32 classVersion);

    // Empties the ten lists and the five stimulant keys; the single-dweller
    // mark stays, since it belongs to the variant, not to its data.
    void Reset();

    DynarraySafe<DravonShelterOpeningTextDefinition> m_openingTexts;
    DynarraySafe<DravonShelterChairsAndArmChairsTextDefinition> m_chairsTexts;
    DynarraySafe<DravonShelterBedsTextDefinition> m_bedsTexts;
    DynarraySafe<DravonShelterRadioTextDefinition> m_radioTexts;
    DynarraySafe<DravonShelterGuitarAndIvraTextDefinition> m_guitarTexts;
    DynarraySafe<DravonShelterBooksTextDefinition> m_bookTexts;
    DynarraySafe<DravonShelterClosingTextDefinition> m_closingTexts;
    DynarraySafe<DravonShelterDefenceTextDefinition> m_defenceTexts;
    DravonShelterStimulantsTextDefinition m_stimulantsTexts;
    DynarraySafe<DravonShelterChildTextDefinition> m_childTexts;

    // Not stored: 1 when this variant describes a shelter of one person, so
    // the panel looks each key up in that person's gender; 0 otherwise. The
    // comfort configuration sets it.
    i32 m_singleDwellerMark = 0;
};
