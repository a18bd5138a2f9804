// The day's end on the sample's dwellers: a dweller still carrying a
// heritage box, and the story companion carrying one by script, put it
// down: the carrier tag goes, the box children of the body go, and the
// body's "root" animations stop.
#include "game/config/DravonHeritageState.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "tests/game/movement/MovementComponentFixture.h"

namespace heritagedayendtest
{
class HeritageDayEnd : public MovementComponentFixture
{
protected:
    void SetUp() override
    {
        MovementComponentFixture::SetUp();
        GetDravonHeritageManager().Clear();
    }
    void TearDown() override
    {
        GetDravonHeritageManager().Clear();
        MovementComponentFixture::TearDown();
    }
    // `dweller` with the carrier tag and the two box children on its body.
    static void LoadBox(DravonGameEntity& dweller)
    {
        dweller.AddTag(NameString("HeritageCarrier"));
        MeshEntity* body = dweller.GetCollidableChild();
        ASSERT_NE(body, nullptr);
        for (const char* name : {"CarrierBox", "CarrierBox_Static"})
        {
            auto* box = new Entity();
            box->SetName(name);
            box->SetParent(body);
        }
    }
    static bool HasBox(const DravonGameEntity& dweller)
    {
        const MeshEntity* body = dweller.GetCollidableChild();
        return body->GetChildByName("CarrierBox") != nullptr ||
               body->GetChildByName("CarrierBox_Static") != nullptr;
    }
};

TEST_F(HeritageDayEnd, CarriersAndTheTaggedCompanionPutTheirBoxesDown)
{
    DravonGameEntity* carrier = SpawnDweller(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* companion = SpawnDweller(Vector(3.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* bystander = SpawnDweller(Vector(6.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(carrier != nullptr && companion != nullptr && bystander != nullptr);
    carrier->SetName("Marek");
    LoadBox(*carrier);
    LoadBox(*companion);
    companion->AddTag(NameString("HeritageCompanion"));
    // Carrying, but not the companion: left alone.
    LoadBox(*bystander);

    GetDravonHeritageManager().PutItemForTesting(NameString("Chest"), kHeritageStateSecuringPrep);
    ASSERT_TRUE(
        GetDravonHeritageManager().SetHeritageState(NameString("Chest"), kHeritageStateSecuring, carrier));
    // The bodies stand in their idle "root" animation before.
    ASSERT_NE(NewestRootAnimation(*carrier->GetCollidableChild()), nullptr);
    ASSERT_NE(NewestRootAnimation(*companion->GetCollidableChild()), nullptr);
    GetDravonHeritageManager().OnEndDay();

    EXPECT_TRUE(m_log.Contains("[DravonHeritageManager] OnEndDay with dweller Marek carrying box"))
        << m_log.All();
    EXPECT_FALSE(carrier->HasTag("HeritageCarrier"));
    EXPECT_FALSE(HasBox(*carrier));
    EXPECT_FALSE(companion->HasTag("HeritageCarrier"));
    EXPECT_FALSE(HasBox(*companion));
    EXPECT_TRUE(bystander->HasTag("HeritageCarrier"));
    EXPECT_TRUE(HasBox(*bystander));
    EXPECT_EQ(NewestRootAnimation(*carrier->GetCollidableChild()), nullptr);
    EXPECT_EQ(NewestRootAnimation(*companion->GetCollidableChild()), nullptr);
    EXPECT_NE(NewestRootAnimation(*bystander->GetCollidableChild()), nullptr);
    // Without a collection container the item waits in the carrier's hands.
    EXPECT_TRUE(m_log.Contains("GetContainer: no CONTAINER_MODE_COLLECTION found"));
}
} // namespace heritagedayendtest
