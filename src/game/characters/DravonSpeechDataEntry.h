#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One line of a conversation between a non-player character (the owner) and
// a dweller (the user): what is said, by whom, for how long and with which
// animations. `IsUsed` and `TimeToExecute` are the line's progress in a
// running game and are kept in saved games only; the two "AnimStarted" flags
// are the same progress and are never stored. A plain record embedded by
// value in a conversation's "Dialogue".
class DravonSpeechDataEntry : public RTTIReflected<DravonSpeechDataEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechDataEntry";
    // Version 2 added IsLocalized; older data keeps its default (localised).
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechDataEntry>& builder);
    // Adds the keys data of class version `classVersion` holds, in stored
    // order. Tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonSpeechDataEntry>& builder, u32 classVersion);

    // Values of the two pivot-drive directions, stored by these names in the
    // XML form and by index in the binary form.
    static constexpr u32 kPivotDriveDisabled = 0;        // "Disabled"
    static constexpr u32 kPivotDriveSightDir = 1;        // "SightDir"
    static constexpr u32 kPivotDriveReverseSightDir = 2; // "ReverseSightDir"

    // A text key; localised only when m_isLocalized is set.
    NameString m_speechText;
    // Seconds the line lasts (the stored key keeps its spelling); negative:
    // computed from the text's length by the first timing pass, which
    // stores the result here.
    float m_duractionSeconds = -1.0f;
    // The owner speaks the line, otherwise the user.
    bool m_isOwner = true;
    bool m_isUsed = false;
    // The line started an animation on the owner, respectively the user; the
    // next line resets it from there.
    bool m_ownerAnimStarted = false;
    bool m_userAnimStarted = false;
    // Game time in seconds at which the line is due.
    float m_timeToExecute = 0.0f;
    NameString m_listenerAnimName;
    NameString m_speakerAnimName;
    u32 m_listenerPivotDriveDir = kPivotDriveDisabled;
    u32 m_speakerPivotDriveDir = kPivotDriveDisabled;
    bool m_isLocalized = true;
};
