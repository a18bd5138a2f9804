// The wait for a publish's answer: the workshop's notifications, the
// agreement, the answer that comes before the panel opens, and the inert
// workshop's answer to any publish.
#include "WorkshopUploadFixture.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "reflection/config/ProjectConfig.h"

namespace workshopwaittest
{
using namespace workshopuploadtest;
using Wait = DravonUIPanelWorkshopWaitForPublish;

// Kept at namespace scope because the web page opener is a plain function with no context to carry
// a test's own list. SetUp empties it, since it outlives each test.
std::vector<std::string> g_openedPages;
// Stands in for opening a browser: it notes the address and reports success. A null address is
// recorded as text, so it would show up in a comparison.
bool RecordWebPage(const char* address)
{
    g_openedPages.push_back(address != nullptr ? address : "<null>");
    return true;
}

class WorkshopWait : public WorkshopUploadTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WorkshopUploadTest::SetUp());
        g_openedPages.clear();
        DravonGamerProfile::SetWebPageOpener(&RecordWebPage);
    }
    // Undoes what the tests change outside the fixture, namely the profile list, the page opener
    // and the configured address, so that none of it reaches the next test. The base teardown
    // comes last, as it takes down the menu, the manager and the store.
    void TearDown() override
    {
        GetDravonGameDelegate().CloseProfileList();
        DravonGamerProfile::SetWebPageOpener(nullptr);
        g_projectConfig.m_workshopAgreementPageAddress = NameString();
        WorkshopUploadTest::TearDown();
    }
    Wait& OpenWait()
    {
        GetDravonGameDelegate().OpenUIPanel(kWait, nullptr, false);
        Wait* wait = Controller<Wait>(kWait);
        EXPECT_NE(wait, nullptr);
        EXPECT_EQ(Active(), kWait);
        return *wait;
    }
    // An element that was not found counts as not shown, so checks that expect something hidden
    // would also pass for a missing name.
    static bool Shown(UIElement* element) { return element != nullptr && element->IsVisibleFlag(); }
    // The status text of the preset shown.
    std::vector<std::string> ShownStatus() const
    {
        // Gathers the names in a fixed order, so comparing with a list of one proves both that the
        // right text is visible and that the other three are hidden.
        std::vector<std::string> shown;
        for (const char* name : {"TEXT_IN_PROGRESS", "TEXT_SUCCESSFUL", "TEXT_ERROR", "TEXT_LICENSE"})
        {
            if (Shown(Element(name, kWait)))
                shown.push_back(name);
        }
        return shown;
    }
    static WorkshopEvent Event(u64 type, u32 value = WorkshopEvent::kNoValue)
    {
        WorkshopEvent event;
        event.Type = type;
        event.Value = value;
        return event;
    }
    // Publishes a new item, with index -1 and visibility 0. Over the offline workshop the answer
    // waits for ProcessData; over the inert one it has already come when this returns.
    void UploadEleni()
    {
        DravonCustomContentWorkshopDweller dweller;
        dweller.m_dweller.m_name = Terminated(u"Eleni");
        m_manager->UploadWorkshopDweller("Eleni", "Mends the roof", dweller, 0, -1);
    }
};

TEST_F(WorkshopWait, EachAnswerShowsItsPresetAndTheConfirmButton)
{
    ASSERT_NO_FATAL_FAILURE(StartManager());
    struct Case
    {
        u64 type;
        u32 value;
        const char* preset;
        const char* status;
        int pressesToClose;
    };
    // Type 3 is success, 4 failure and 5 an agreement still to be accepted. For type 5 the value
    // tells whether the item was published all the same: with 1 the player has a success still to
    // see, which costs a second press, and with 0 one press closes the panel.
    const Case cases[] = {
        {3, 1, Wait::kSuccessfulPreset, "TEXT_SUCCESSFUL", 1},
        {4, 0, Wait::kErrorPreset, "TEXT_ERROR", 1},
        {5, 0, Wait::kLicensePreset, "TEXT_LICENSE", 1},
        {5, 1, Wait::kLicensePreset, "TEXT_LICENSE", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.value));
        Wait& wait = OpenWait();
        EXPECT_STREQ(wait.GetShownPreset(), Wait::kInProgressPreset);
        EXPECT_EQ(ShownStatus(), std::vector<std::string>{"TEXT_IN_PROGRESS"});
        ASSERT_NE(wait.GetConfirmButton(), nullptr);
        EXPECT_FALSE(Shown(wait.GetConfirmButton()));
        EXPECT_FALSE(wait.GetConfirmButton()->IsEnabledFlag());
        EXPECT_FALSE(Shown(Element("AGREEMENT_WRAP", kWait)));

        // Escape does nothing while it waits, nor after.
        m_input.keyDown = DravonUIPanelController::kBackKey;
        Frame();
        ASSERT_EQ(Active(), kWait);

        // The notifications 0 to 2 are no answer, before or after one.
        for (u64 other : {0u, 1u, 2u})
            wait.OnWorkshopEvent(Event(other));
        EXPECT_STREQ(wait.GetShownPreset(), Wait::kInProgressPreset);
        EXPECT_FALSE(Shown(wait.GetConfirmButton()));

        wait.OnWorkshopEvent(Event(c.type, c.value));
        // A late notification of type 2 must not replace the answer already shown or take the
        // confirm button away again.
        wait.OnWorkshopEvent(Event(2));
        EXPECT_STREQ(wait.GetShownPreset(), c.preset);
        EXPECT_EQ(ShownStatus(), std::vector<std::string>{c.status});
        EXPECT_TRUE(Shown(wait.GetConfirmButton()));
        EXPECT_TRUE(wait.GetConfirmButton()->IsEnabledFlag());
        EXPECT_EQ(Shown(Element("AGREEMENT_WRAP", kWait)), c.type == 5);
        EXPECT_EQ(wait.IsAgreementPending(), c.pressesToClose == 2);

        if (c.pressesToClose == 2)
        {
            // With the agreement pending, confirm swaps the licence preset for the success preset
            // and clears the pending state, so the frame that follows has no close to carry out.
            Click("BUTTON_CONFIRM", kWait);
            Frame();
            ASSERT_EQ(Active(), kWait) << "the first press shows the success";
            EXPECT_STREQ(wait.GetShownPreset(), Wait::kSuccessfulPreset);
            EXPECT_FALSE(wait.IsAgreementPending());
        }
        Click("BUTTON_CONFIRM", kWait);
        Frame();
        EXPECT_NE(Active(), kWait);
    }
}

// A notification while another panel is active is not shown, but it still
// forgets a pending agreement.
TEST_F(WorkshopWait, ANotificationWhileAnotherPanelIsActiveOnlyClearsTheAgreement)
{
    ASSERT_NO_FATAL_FAILURE(StartManager());
    Wait& wait = OpenWait();
    wait.OnWorkshopEvent(Event(5, 1));
    ASSERT_TRUE(wait.IsAgreementPending());
    // The message box takes over as the active panel while the wait panel stays open beneath it.
    GetDravonGameDelegate().ShowSimpleMessageBox("UI/Workshop/PublishError", "UI/Buttons/Ok");
    ASSERT_EQ(Active(), "MessageBox");
    // A failure would normally show the error preset. Here the licence preset stays, while the
    // pending agreement is dropped, so the two effects of an answer are seen apart.
    wait.OnWorkshopEvent(Event(4, 0));
    EXPECT_FALSE(wait.IsAgreementPending());
    EXPECT_STREQ(wait.GetShownPreset(), Wait::kLicensePreset);
}

// Through the offline workshop of a player who has not accepted the
// agreement: the answer arrives while the panel waits, and the agreement
// button opens the configured page.
TEST_F(WorkshopWait, TheOfflineWorkshopsAgreementAnswerAndItsPage)
{
    // The base SetUp has started the store with the agreement accepted. It is restarted before
    // StartManager, because the manager's helper is built on the workshop of the running store.
    m_store.Shutdown();
    ASSERT_NO_FATAL_FAILURE(StartStore(false));
    ASSERT_NO_FATAL_FAILURE(StartManager());
    g_projectConfig.m_workshopAgreementPageAddress =
        NameString("https://kelderwick.example/workshop/agreement");
    ASSERT_TRUE(GetDravonGameDelegate().AddProfile("WorkshopPlayer"));
    ASSERT_TRUE(GetDravonGameDelegate().LogIn("WorkshopPlayer", 1));

    // The upload comes before the panel opens, but its answer is held until ProcessData. The panel
    // therefore opens in progress and changes when the answer is delivered.
    UploadEleni();
    Wait& wait = OpenWait();
    EXPECT_STREQ(wait.GetShownPreset(), Wait::kInProgressPreset) << "the store answers later";
    m_store.ProcessData();
    EXPECT_STREQ(wait.GetShownPreset(), Wait::kLicensePreset);
    EXPECT_TRUE(wait.IsAgreementPending()) << "the item was published all the same";
    Click("BUTTON_AGREEMENT", kWait);
    EXPECT_EQ(g_openedPages, std::vector<std::string>{"https://kelderwick.example/workshop/agreement"});
}

// With the inert workshop no upload can be made, and each one is answered
// as failed at once: the wait panel opened after it shows the failure and
// lets the player out.
TEST_F(WorkshopWait, TheInertWorkshopAnswersAnyPublishAsFailedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartManager(std::make_unique<NullWorkshopHelper>()));
    EXPECT_FALSE(m_manager->IsWorkshopAvailable());
    std::vector<u64> heard;
    // The lambda captures nothing and gets the vector back through the context pointer, which is
    // also how the listener is registered.
    m_manager->AddWorkshopListener(&heard, [](void* context, const WorkshopEvent& event)
                                   { static_cast<std::vector<u64>*>(context)->push_back(event.Type); });
    UploadEleni();
    // No ProcessData is needed: the listener has heard the failure by the time the upload call
    // returns, exactly once.
    EXPECT_EQ(heard, std::vector<u64>{4});
    EXPECT_EQ(m_manager->GetLastSubmissionAnswer().Type, 4u);

    // The answer came before there was a panel to hear it. The panel has to take it from the
    // manager's last submission answer when it opens, or it would wait for ever with its confirm
    // button hidden.
    Wait& wait = OpenWait();
    EXPECT_STREQ(wait.GetShownPreset(), Wait::kErrorPreset);
    EXPECT_TRUE(Shown(wait.GetConfirmButton()));
    Click("BUTTON_CONFIRM", kWait);
    Frame();
    EXPECT_NE(Active(), kWait);

    // A submission that reaches the inert helper itself is answered too.
    NullWorkshopHelper helper;
    struct Listener : IWorkshopListener
    {
        void LoadWorkshopDwellers() override {}
        void OnWorkshopItemsQueried() override {}
        void OnWorkshopItemInstalled(i32) override {}
        void OnWorkshopItemRemoved(i32) override {}
        void OnWorkshopItemsUpdated() override {}
        void OnWorkshopItemSubmitted(bool success, bool agreed) override
        {
            // Two digits, success then agreed. "01" is a failure with no agreement outstanding, so
            // the player sees an error and not the licence text.
            answers.push_back(std::to_string(success) + std::to_string(agreed));
        }
        std::vector<std::string> answers;
    } listener;
    helper.SetListener(&listener);
    // Both a new item and an update of an existing one are answered inside the call, in the order
    // they were made.
    helper.SubmitNewItem();
    helper.SubmitItemUpdate(3);
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"01", "01"}));
}

TEST_F(WorkshopWait, AvailabilityFollowsTheService)
{
    ASSERT_NO_FATAL_FAILURE(StartManager());
    EXPECT_TRUE(m_manager->IsWorkshopAvailable()) << "the offline workshop";
    // This manager is neither initialised nor entered into the menu, so the answer depends on the
    // helper it was given.
    EXPECT_FALSE(DravonCustomContentManager(std::make_unique<NullWorkshopHelper>()).IsWorkshopAvailable());
}

// A new upload forgets the last answer: the panel waits for its own.
TEST_F(WorkshopWait, ANewUploadWaitsForItsOwnAnswer)
{
    ASSERT_NO_FATAL_FAILURE(StartManager());
    UploadEleni();
    m_store.ProcessData();
    ASSERT_EQ(m_manager->GetLastSubmissionAnswer().Type, 3u);
    // The second upload sets the remembered answer back to type 0 before its own arrives. If the
    // old type 3 stayed, the panel would open on the success of the first upload.
    UploadEleni();
    EXPECT_EQ(m_manager->GetLastSubmissionAnswer().Type, 0u);
    Wait& wait = OpenWait();
    EXPECT_STREQ(wait.GetShownPreset(), Wait::kInProgressPreset);
    m_store.ProcessData();
    EXPECT_STREQ(wait.GetShownPreset(), Wait::kSuccessfulPreset);
}
} // namespace workshopwaittest
