// The container's confirmation on the real "MessageBox" panel over the
// sample's recipe: the yes button raises the remembered story event, the no
// button does not, and either answer forgets it.
#include "../../ui/BoxPanelsFixture.h"

#include "game/items/DravonItemEntity.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Asks a collection container's yes/no question through the UI and reads the outcome back from the
// diary. SetUp gives the test a new host entity with one container made from m_config.
// AskAndAnswer opens the question and clicks a button, then Happened looks the event up under
// "Flat", the group both helpers share. The diary is reached through a global accessor, so it is
// cleared before and after the test.
class CollectionContainerConfirmation : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        GetDravonDiary().Clear();
        m_host = std::make_unique<DravonItemEntity>();
        m_host->SetName("ConfirmCrate");
        m_container = static_cast<DravonCollectionContainerComponent*>(m_config.CreateComponent(0));
        m_host->AddComponent(m_container);
    }
    void TearDown() override
    {
        // The host goes before the base fixture is torn down, the reverse of the order in SetUp.
        m_host.reset();
        GetDravonHeritageManager().Clear();
        GetDravonDiary().Clear();
        BoxPanelsTest::TearDown();
    }
    static bool Happened(const char* id)
    {
        // Zero counts as happened; only a negative number of days means the diary lacks the event.
        return GetDravonDiary().GetDaysFromEvent(NameString("Flat"), NameString(id)) >= 0;
    }
    void AskAndAnswer(const char* eventId, const char* button)
    {
        m_container->ShowConfirmationDialogWithEvent(NameString("UI/MessageBox/LossProgressWarning"),
                                                     NameString("Flat"), NameString(eventId));
        Click(Element("MessageBox", button));
        Frame();
    }

    DravonCollectionContainerComponentConfig m_config;
    std::unique_ptr<DravonItemEntity> m_host;
    DravonCollectionContainerComponent* m_container = nullptr;
};

TEST_F(CollectionContainerConfirmation, YesRaisesTheEventAndNoForgetsIt)
{
    AskAndAnswer("BurnRefused", "BUTTON_NO");
    EXPECT_FALSE(Happened("BurnRefused"));
    // Calls the handler directly with 1 and no new question: the check after the no button alone
    // would also pass if the event were still remembered.
    m_container->OnConfirmationComplete(1);
    EXPECT_FALSE(Happened("BurnRefused")) << "the answer cleared the remembered event";

    // A second id keeps this result apart from the first, as the diary is not cleared in between.
    AskAndAnswer("BurnAgreed", "BUTTON_YES");
    EXPECT_TRUE(Happened("BurnAgreed"));
}
} // namespace
