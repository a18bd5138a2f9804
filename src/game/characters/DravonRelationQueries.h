#pragma once
#include "reflection/SimpleGUID.h"

class DravonGameEntity;

// The payloads of the questions one character asks about its relation to
// another. The sender fills the defaults; they stand when nothing answers.

// DRAVON_EVENT_AREWEFRIENDS, sent to a character about `other`: whether the
// two share a group tag (an answer only ever sets it) and whether the other
// is male.
struct DravonAreWeFriendsQuery
{
    DravonGameEntity* other = nullptr;
    bool friends = false;
    bool otherIsMale = true;
};

// DRAVON_EVENT_WASEVERPROTECTOR: whether the receiver was ever the protector
// of the character whose GUID is `characterGUID`.
struct DravonWasEverProtectorQuery
{
    SimpleGUID characterGUID;
    bool wasProtector = false;
};
