#pragma once
#include "platform/Types.h"
#include "scene/entities/EntityConstants.h"

// Multiplayer ids: 0..3,071 are handed out to authoritative entities, 3,072..
// 4,094 belong to entities that exist in the scene on both machines, 4,095
// (NULL_ENTITY_MULTIPLAYER_ID) is none.
inline constexpr u16 kDynamicMultiplayerIdCount = 3072;
inline constexpr u16 kFirstStaticMultiplayerId = 3072;
inline constexpr u32 kReplicationSlotCount = 4096;

// Network roles and connection states.
enum NetworkRole : i32
{
    kRoleNone = 0,
    kRoleServer = 1,
    kRoleClient = 2,
};

enum ConnectionState : i32
{
    kConnectionNone = 0,
    kConnectionConnected = 1,
    kConnectionDisconnecting = 2,
};

// Commands the main thread posts to the network thread (ids 0..5 belong to
// the worker base).
enum NetworkCommand : u32
{
    kNetCmdHost = 10,
    kNetCmdJoin = 11,
    kNetCmdDisconnect = 12,
    kNetCmdAnswerConnecting = 13,
    kNetCmdEntityState = 14,
    kNetCmdMethodCall = 15,
    kNetCmdChat = 16,
    kNetCmdSynchronizePlayer = 17,
    kNetCmdTick = 18,
    kNetCmdSetNetworkParams = 19,
    kNetCmdLobbyCreatePrivate = 20,
    kNetCmdLobbyRestore = 21,
    kNetCmdLobbyAcceptJoinRequest = 22,
    kNetCmdLobbyLeave = 24,
    kNetCmdLobbySetReady = 25,
    kNetCmdLobbySetSkill = 27,
    kNetCmdLobbySetRankedSkill = 28,
    kNetCmdLobbySetGrade = 29,
    kNetCmdLobbyInviteFriend = 30,
    kNetCmdLobbySwitchSides = 31,
    kNetCmdLobbyAutoMatch = 32,
    kNetCmdLobbyStopAutoMatch = 33,
    kNetCmdLobbySetSelectedMap = 34,
    kNetCmdLobbySetSelectedMapVariant = 35,
};

// Messages the network thread posts back to the main thread.
enum NetworkMessage : u32
{
    kNetMsgHosted = 9,
    kNetMsgJoined = 10,
    kNetMsgGameEnded = 11,
    kNetMsgPlayerConnecting = 12,
    kNetMsgPlayerConnected = 13,
    kNetMsgPlayerReady = 14,
    kNetMsgReliableAck = 15,
    kNetMsgPlayerDisconnected = 16,
    kNetMsgConnectionStall = 17,
    kNetMsgConnectionResume = 18,
    kNetMsgMethodCall = 19,
    kNetMsgChat = 20,
    kNetMsgEntityState = 21,
    kNetMsgFreeMultiplayerId = 22,
    kNetMsgReplicationTimes = 23,
    kNetMsgLobbyUpdated = 24,
    kNetMsgLobbyJoinRequested = 25,
    kNetMsgLobbyGameStartRequest = 26,
    kNetMsgLobbyError = 27,
};

// Script-visible constants.
enum NetError : i32
{
    NETERROR_OK = 0,
    NETERROR_INVALID_ADDRESS = 1,
    NETERROR_PORT_IN_USE = 2,
    NETERROR_TIMEOUT = 3,
    NETERROR_TIMEOUT_STEAM_ON = 4,
    NETERROR_TIMEOUT_STEAM_OFF = 5,
    NETERROR_REJECTED = 6,
    NETERROR_NOT_AUTHORIZED = 7,
    NETERROR_INPROGRESS = 8,
    NETERROR_INVALIDSTATE = 9,
    NETERROR_NOT_SUPPORTED = 10,
    NETERROR_UNRECOVERABLE = 11,
};

enum LobbyConstant : i32
{
    ELOBBYMEMBERID_SELF = 0,
    ELOBBYMEMBERID_PEER = 1,
    ELOBBYMEMBERID_MAX = 2,
    ELOBBYERROR_CREATEFAILED = 0,
    ELOBBYERROR_JOINFAILED = 1,
    ELOBBYTEAM_SQUAD = 0,
    ELOBBYTEAM_TOWERS = 1,
    ELOBBYTEAM_ANY = 2,
};

enum ChatEntryType : i32
{
    ECHATENTRYTYPE_HOST_MSG = 0,
    ECHATENTRYTYPE_PEER_MSG = 1,
    ECHATENTRYTYPE_PEER_JOINS = 2,
    ECHATENTRYTYPE_PEER_LEAVES = 3,
    ECHATENTRYTYPE_SWITCHED_SIDES = 4,
    ECHATENTRYTYPE_CHANGED_MAP = 5,
    ECHATENTRYTYPE_MAX = 6,
};

inline constexpr i32 REPLICATEMETHOD_NOLOG = 1;
inline constexpr float STATE_UPDATE_LAG_S = 0.2f;

// Pending-slot and entity-state record flags.
enum ReplicationFlag : u8
{
    kReplicateState = 1,
    kReplicateDestroyed = 2,
    kReplicateCreated = 4,
    kReplicateTornOff = 8,
    kReplicateOwnerOnly = 128,
};
inline constexpr u8 kReplicateTearOffFlags = kReplicateState | kReplicateDestroyed | kReplicateTornOff;

// ENTITYREPLICATION_ONLY_OWNER_RELEVANT and ENTITYCREATION_MULTIPLAYER_PROXY
// come with the entity constants.
