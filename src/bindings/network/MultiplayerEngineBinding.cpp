#include "bindings/network/NetworkBindings.h"
#include "net/MultiplayerEngine.h"
#include "net/Player.h"
#include "script/LuaUnicodeString.h"
#include "script/binding/LuaBinder.h"

#include <lua.hpp>

// MultiplayerEngine rows. No "new", "delete" or collector: the network layer
// creates the one engine, and scripts only use an engine they are given.
// Requests only queue a command for the network thread; results come back
// later through the game delegate's multiplayer hooks.
namespace
{
// A chat text as LuaUnicodeString's GetUnicharPtr hands it out: a light
// userdata. Any other value reads as no text.
struct ChatText
{
    const unichar* units = nullptr;
};
} // namespace

namespace luabind
{
template <> struct Param<ChatText>
{
    using Stored = ChatText;
    static constexpr bool kInOut = false;
    static Stored Get(lua_State* state, int index)
    {
        if (lua_type(state, index) != LUA_TLIGHTUSERDATA)
            return {};
        return {static_cast<const unichar*>(lua_touserdata(state, index))};
    }
    static bool Check(lua_State* state, int index)
    {
        return lua_isnil(state, index) || lua_type(state, index) == LUA_TLIGHTUSERDATA;
    }
    static Stored Pass(Stored& stored) { return stored; }
};
} // namespace luabind

namespace
{
using Engine = MultiplayerEngine;

void HostOnConfiguredPort(Engine& self)
{
    self.Host(0);
}

void JoinOnConfiguredPort(Engine& self, const char* address)
{
    self.Join(address);
}

void JoinOnPort(Engine& self, const char* address, u32 port)
{
    self.Join(address, port);
}

void SendChatMessageUnicharPtr(Engine& self, bool peer, ChatText text)
{
    self.SendChatMessageUnicharPtr(peer, text.units);
}

void SynchronizePlayer(Engine& self, Player& player)
{
    self.SynchronizePlayer(&player);
}

// A new, empty string that the script owns: the lobby layer knows no names.
LuaUnicodeString LobbyGetMemberNameLuaUnichar(const Engine&, i32)
{
    return LuaUnicodeString();
}

void LobbyAutoMatch(Engine& self, float a, float b, float c, float d, float e, float f, float g, float h,
                    float i, bool flag)
{
    const float numbers[9] = {a, b, c, d, e, f, g, h, i};
    self.LobbyAutoMatch(numbers, flag);
}
} // namespace

void BindMultiplayerEngineClass(LuaModuleScope& module)
{
    const luabind::Defaults<bool> notFlagged{{false}};
    const luabind::Defaults<float, float, float> unsetParams{{-1.0f, -1.0f, -1.0f}};

    LuaClassBinding<Engine> rows(module, "MultiplayerEngine", nullptr, nullptr);
    // Overloads are registered in the order of their forms; the newest is
    // tried first.
    rows.Method<&HostOnConfiguredPort>("Host");
    rows.Method<&Engine::Host>("Host");
    rows.Method<&JoinOnConfiguredPort>("Join");
    rows.Method<&JoinOnPort>("Join");
    rows.Method<&Engine::Join>("Join");
    rows.Method<&Engine::Disconnect>("Disconnect", notFlagged);
    rows.Method<&Engine::SetNetworkParams>("SetNetworkParams", unsetParams);
    rows.Method<&Engine::OnMainMenuShowForTheFirstTime>("OnMainMenuShowForTheFirstTime");
    rows.Method<&SendChatMessageUnicharPtr>("SendChatMessageUnicharPtr");
    rows.Method<&Engine::LobbyCreatePrivate>("LobbyCreatePrivate");
    rows.Method<&Engine::LobbyAcceptJoinRequest>("LobbyAcceptJoinRequest");
    rows.Method<&Engine::LobbyLeave>("LobbyLeave");
    rows.Method<&Engine::LobbyRestore>("LobbyRestore");
    rows.Method<&Engine::LobbyIsOwner>("LobbyIsOwner");
    rows.Method<&Engine::LobbyTeamToMemberID>("LobbyTeamToMemberID");
    rows.Method<&LobbyGetMemberNameLuaUnichar>("LobbyGetMemberNameLuaUnichar");
    rows.Method<&Engine::LobbyGetMemberPresent>("LobbyGetMemberPresent");
    rows.Method<&Engine::LobbyGetMemberAvatar>("LobbyGetMemberAvatar");
    rows.Method<&Engine::LobbyGetMemberSquadSkill>("LobbyGetMemberSquadSkill");
    rows.Method<&Engine::LobbyGetMemberTowersSkill>("LobbyGetMemberTowersSkill");
    rows.Method<&Engine::LobbyGetMemberRankedSquadSkill>("LobbyGetMemberRankedSquadSkill");
    rows.Method<&Engine::LobbyGetMemberRankedTowersSkill>("LobbyGetMemberRankedTowersSkill");
    rows.Method<&Engine::LobbyGetMemberGrade>("LobbyGetMemberGrade");
    rows.Method<&Engine::LobbyGetMemberTeamFilter>("LobbyGetMemberTeamFilter");
    rows.Method<&Engine::LobbyGetMemberMapMask>("LobbyGetMemberMapMask");
    rows.Method<&Engine::LobbyGetMemberReady>("LobbyGetMemberReady");
    rows.Method<&Engine::LobbyGetMemberFriend>("LobbyGetMemberFriend");
    rows.Method<&Engine::LobbyGetSelectedMap>("LobbyGetSelectedMap");
    rows.Method<&Engine::LobbyGetAutomatchId>("LobbyGetAutomatchId");
    rows.Method<&Engine::LobbyGetSelectedMapVariant>("LobbyGetSelectedMapVariant");
    rows.Method<&Engine::LobbySetSelectedMap>("LobbySetSelectedMap");
    rows.Method<&Engine::LobbySetSelectedMapVariant>("LobbySetSelectedMapVariant");
    rows.Method<&Engine::LobbySetReady>("LobbySetReady");
    rows.Method<&Engine::LobbySetOwner>("LobbySetOwner");
    rows.Method<&Engine::LobbySetSkill>("LobbySetSkill");
    rows.Method<&Engine::LobbySetRankedSkill>("LobbySetRankedSkill");
    rows.Method<&Engine::LobbySetGrade>("LobbySetGrade");
    rows.Method<&Engine::LobbyInviteFriend>("LobbyInviteFriend");
    rows.Method<&Engine::LobbySwitchSides>("LobbySwitchSides");
    rows.Method<&LobbyAutoMatch>("LobbyAutoMatch");
    rows.Method<&Engine::LobbyStopAutoMatch>("LobbyStopAutoMatch");
    rows.Method<&Engine::IsMultiplayerGame>("IsMultiplayerGame");
    rows.Method<&Engine::IsServer>("IsServer");
    rows.Method<&Engine::IsClient>("IsClient");
    rows.Method<&Engine::InitRemotePlayers>("InitRemotePlayers");
    rows.Method<&Engine::GetLocalPlayer>("GetLocalPlayer");
    rows.Method<&Engine::GetRemotePlayer>("GetRemotePlayer");
    // A player is needed: nil or another value raises a script error.
    rows.Method<&SynchronizePlayer>("SynchronizePlayer");
}
