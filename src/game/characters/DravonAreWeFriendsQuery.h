#pragma once

class DravonGameEntity;

// The payload of DRAVON_EVENT_AREWEFRIENDS: the sender names the other
// character and sets the answers' defaults; the asked character's
// personality sets `m_friends` when they share a group tag (never clears
// it) and `m_otherIsMale` from the other's identity.
struct DravonAreWeFriendsQuery
{
    DravonGameEntity* m_other = nullptr;
    bool m_friends = false;
    bool m_otherIsMale = false;
};
