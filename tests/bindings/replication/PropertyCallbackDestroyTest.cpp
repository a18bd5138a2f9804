// A script that destroys its entity from the entity's replicated-property
// callback: the property set is still walking its properties when the script
// returns, so the entity must outlive the callback.
#include "bindings/entities/EntityScriptScene.h"

#include "net/Player.h"
#include "scene/entities/EntityConstants.h"
#include "scene/replication/MPPropertySet.h"
#include "scene/replication/ReplicatedPropertyEvents.h"

#include <gtest/gtest.h>

namespace
{
// Hands the set's callbacks to the host's replication side, as the game
// delegate does.
class ScriptPropertyEvents final : public ReplicatedPropertyEvents
{
public:
    explicit ScriptPropertyEvents(LuaReplication& replication) : m_replication(replication) {}
    void SetEntityReplicatedProperty(MPPropertyMessage* message) override
    {
        m_replication.SetEntityReplicatedProperty(message->Target);
    }

private:
    LuaReplication& m_replication;
};

class PropertyCallbackDestroyTest : public EntityScriptScene
{
};

TEST_F(PropertyCallbackDestroyTest, AProxyDestroyedFromItsCallbackOutlivesTheCallback)
{
    m_host.RegisterClass("Crate", "Entity");
    Entity* crate = m_manager._CreateEntityInGame(MakeTemplate("Crate", "Crate"), nullptr, Matrix::ONE,
                                                  ENTITYCREATION_MULTIPLAYER_PROXY, SafePointer<Player>());
    ASSERT_NE(crate, nullptr);
    crate->SetName("crate");
    ScriptPropertyEvents events(m_bindings.GetReplication());
    MPPropertyEnvironment environment;
    environment.Delegate = &events;
    crate->CreateMPPropertySet(environment);
    MPPropertySet* set = crate->GetMPPropertySet();
    ASSERT_NE(set, nullptr);
    const i32 index = set->AddInt(0, MPPROPTYPE_INT, MPPROPFLAG_CALLBACK, 0, 255);
    set->UpdateEntity(crate, nullptr, 0, false); // settles the addition
    Run("function Crate:OnPropertiesReplicated() calls = (calls or 0) + 1; self:DeleteMe() end");
    ASSERT_TRUE(set->SetInt(index, 9, false));

    set->UpdateEntity(crate, nullptr, 0, false);
    EXPECT_EQ(Number("return calls"), 1.0);
    // Still there, and its destruction waits in the game's event queue.
    EXPECT_EQ(m_manager.FindEntityByName("crate"), crate);
    EXPECT_EQ(crate->GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID);
}
} // namespace
