#include "bindings/network/NetworkBindings.h"
#include "net/Player.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

// Player rows. No "new", "delete" or collector: the multiplayer engine owns
// its players and destroys them itself.
namespace
{
// Nil clears the controller; a value that is not a live entity is the
// script's mistake and raises rather than clearing it.
void SetPlayerControllerRaw(Player& self, LuaNilOr<Entity> entity)
{
    self.SetPlayerControllerRaw(entity.object);
}
} // namespace

void BindPlayerClass(LuaModuleScope& module)
{
    LuaClassBinding<Player> rows(module, "Player", nullptr, nullptr);
    rows.Method<&Player::IsLocal>("IsLocal");
    // The entity under the class it reports; nil once it is destroyed.
    rows.Method<&Player::GetPlayerController>("GetPlayerController");
    rows.Method<&SetPlayerControllerRaw>("SetPlayerControllerRaw");
    rows.Method<&Player::GetControllerIndex>("GetControllerIndex");
    rows.Method<&Player::GetPeerID>("GetPeerID");
    rows.Method<&Player::GetReliableMethodSendID>("GetReliableMethodSendID");
    rows.Method<&Player::GetReliableMethodAckID>("GetReliableMethodAckID");
}
