/*
 * Holds one participant's identity and a weak reference to the entity it controls, so callers must
 * check GetPlayerController for null each time.
 */
#include "net/Player.h"

#include "scene/entities/Entity.h"

static const RTTIRegistration<Player> s_playerRegistration;

Player::Player(bool isLocal, u32 controllerIndex, u32 peerId)
    : m_isLocal(isLocal), m_controllerIndex(controllerIndex), m_peerId(peerId)
{
}

Player::~Player()
{
    m_controller.SetNull();
}

Entity* Player::GetPlayerController() const
{
    return m_controller.Get();
}

void Player::SetPlayerControllerRaw(Entity* entity)
{
    m_controller = entity;
}
