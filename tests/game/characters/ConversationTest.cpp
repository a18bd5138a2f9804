#include "core/random/Rand.h"
#include "game/bt/DravonConversationRequestVariable.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/characters/DravonSpeechComponent.h"
#include "game/characters/DravonSpeechComponentConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "scene/MeshEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace conversationtest
{
// The rest of a character as far as a conversation asks: it answers every
// speech with a bubble of `bubbleSeconds` and records what it was asked to
// say, to stop saying and to play.
class Voice : public DravonComponent
{
public:
    explicit Voice(float bubbleSeconds) : m_bubbleSeconds(bubbleSeconds)
    {
        SubscribeTo(DRAVON_EVENT_SPEAK);
        SubscribeTo(DRAVON_EVENT_SHUTUP);
        SubscribeTo(DRAVON_EVENT_PLAYSIMPLEANIMATION);
        SubscribeTo(DRAVON_EVENT_TURNTOWARDSPOINT);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void* result) override
    {
        if (eventId == DRAVON_EVENT_SPEAK)
        {
            const auto* request = static_cast<const DravonSpeechRequest*>(payload);
            said.push_back(request->Texts.IsEmpty() ? std::string() : request->Texts[0].c_str());
            listeners.push_back(request->Target.Get());
            priorities.push_back(request->Priority);
            exactKeys.push_back(request->ExactKeys);
            if (result != nullptr)
                *static_cast<float*>(result) = m_bubbleSeconds;
        }
        else if (eventId == DRAVON_EVENT_SHUTUP)
        {
            ++shutUps;
        }
        else if (eventId == DRAVON_EVENT_TURNTOWARDSPOINT)
        {
            turnedTowards.push_back(static_cast<const DravonTurnTowardsPointRequest*>(payload)->Point);
        }
        else
        {
            const auto* request = static_cast<const DravonSimpleAnimationRequest*>(payload);
            animations.push_back({request->Name.c_str(), request->Loop != 0});
        }
    }

    std::vector<std::string> said;
    std::vector<const DravonGameEntity*> listeners;
    std::vector<i32> priorities;
    std::vector<bool> exactKeys;
    int shutUps = 0;
    std::vector<Vector> turnedTowards;
    std::vector<std::pair<std::string, bool>> animations;

private:
    float m_bubbleSeconds;
};

// A character: a game entity with its voice and a real speech component.
struct Character
{
    Character(DravonSpeechComponentConfig& config, float bubbleSeconds)
        : entity(std::make_unique<DravonGameEntity>())
    {
        voice = new Voice(bubbleSeconds);
        entity->AddComponent(voice);
        speech = static_cast<DravonSpeechComponent*>(config.CreateComponent(0));
        entity->AddComponent(speech);
    }
    DravonConversationAcceptRequest* Invitation()
    {
        return GetConversationRequest(entity->GetAIBlackboard());
    }
    i32 State() const { return speech->GetConversationState(); }

    std::unique_ptr<DravonGameEntity> entity;
    Voice* voice = nullptr;
    DravonSpeechComponent* speech = nullptr;
};

// Input the test sets: a first press of a mouse button, a held pointer, the
// gamepad's button and the input mode.
class ConversationInput : public DravonDelegateInput
{
public:
    u32 GetInputMode() const override { return inputMode; }
    void SetInputMode(u32 mode) override { inputMode = mode; }
    void EnableHardwareCursor(bool, bool) override {}
    bool IsPadButtonPressedForTheFirstTime(u32 button, i32 pad) const override
    {
        return pad == kAnyPad && button == padButtonDown && !padConsumed;
    }
    void ConsumePadButton(u32 button, i32 pad) override
    {
        padConsumed = padConsumed || (pad == kAnyPad && button == padButtonDown);
    }
    Vector GetPadStick(i32) const override { return Vector(); }
    float GetMouseWheel() const override { return 0.0f; }
    bool IsMouseButtonPressedForTheFirstTime(u32 button) const override { return button == mouseButtonDown; }
    bool IsMouseButtonOrTapPressed(u32 button) const override { return button == 0 && pointerHeld; }
    bool IsKeyPressedForTheFirstTime(u32) const override { return false; }
    u32 GetNewTap() override { return 0; }

    u32 inputMode = 1;
    u32 padButtonDown = 0;
    bool padConsumed = false;
    u32 mouseButtonDown = 0;
    bool pointerHeld = false;
};

// Each test holds its own dialogue library, input and focus; the game's
// come back afterwards.
class Conversation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedDialogues = std::move(GetDravonDialogueSystem().m_dialogues);
        GetDravonDialogueSystem().m_dialogues.Clear();
        GetDravonGameDelegate().SetInput(&m_input);
        SeedRand(1);
    }
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        GetDravonGameDelegate().SetInput(nullptr);
        m_characters.clear();
        GetDravonDialogueSystem().m_dialogues = std::move(m_savedDialogues);
    }

    Character& MakeCharacter(float bubbleSeconds = 2.0f)
    {
        m_characters.push_back(std::make_unique<Character>(m_config, bubbleSeconds));
        return *m_characters.back();
    }

    // A dialogue `name` of variants {variant name, line keys}; a line's role
    // is its key's last segment up to the first "_".
    static void AddDialogue(const char* name,
                            const std::vector<std::pair<const char*, std::vector<const char*>>>& variants)
    {
        DynarraySafe<DravonDialogue>& dialogues = GetDravonDialogueSystem().m_dialogues;
        DravonDialogue& dialogue = dialogues[dialogues.Grow(1, true)];
        dialogue.m_name = NameString(name);
        for (const auto& [variantName, lines] : variants)
        {
            DravonDialogueVariant& variant = dialogue.m_variants[dialogue.m_variants.Grow(1, true)];
            variant.m_variantName = NameString(variantName);
            for (const char* key : lines)
            {
                DravonDialogueVariantLine& line = variant.m_lines[variant.m_lines.Grow(1, true)];
                line.m_line = NameString(key);
                const std::string text(key);
                const std::string own = text.substr(text.rfind('/') + 1);
                line.m_role = NameString(own.substr(0, own.find('_')).c_str());
            }
        }
    }

    // `initiator` (role A) begins `dialogue` with `others` (roles B, C, ...).
    static void Begin(Character& initiator, const std::vector<Character*>& others, const char* dialogue,
                      float answerTimeout = -1.0f, const std::vector<const char*>& tags = {},
                      const char* animation = "", bool looped = false)
    {
        DravonBeginConversationRequest request;
        request.ownRole = NameString("A");
        char role[2] = {'B', 0};
        for (Character* other : others)
        {
            DravonConversationInvitee invitee;
            invitee.role = NameString(role);
            invitee.entity = other->entity.get();
            request.otherParticipants.Add(invitee);
            ++role[0];
        }
        request.dialogueName = NameString(dialogue);
        request.answerTimeout = answerTimeout;
        request.conversationAnimation = NameString(animation);
        request.looped = looped;
        for (const char* tag : tags)
            request.conversationTags.Add(NameString(tag));
        initiator.entity->SendGameEvent(DRAVON_EVENT_BEGINCONVERSATION, &request, true);
    }

    // What the accepting behaviour-tree task does: fills the invitation in
    // the blackboard and hands that record on.
    static void Accept(Character& responder, const char* animation = "", bool looped = false,
                       bool turnToPartner = true)
    {
        DravonConversationAcceptRequest* invitation = responder.Invitation();
        ASSERT_NE(invitation, nullptr);
        invitation->turnToPartner = turnToPartner;
        invitation->conversationAnimation = NameString(animation);
        invitation->looped = looped;
        responder.entity->SendGameEvent(DRAVON_EVENT_ACCEPTCONVERSATION, invitation, true);
    }

    static void Refuse(Character& initiator, Character& responder)
    {
        DravonConversationResponse response;
        response.accepted = false;
        response.respondingEntity = responder.entity.get();
        initiator.entity->SendGameEvent(DRAVON_EVENT_RESPONSETOCONVERSATION, &response, true);
    }

    // Updates every character `steps` times by `seconds`.
    void Run(float seconds, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            for (auto& character : m_characters)
                character->speech->Update(seconds);
        }
    }

    static std::string Played(const Character& initiator)
    {
        const DravonDialogueVariant* variant = initiator.speech->GetCurrentVariant();
        return variant != nullptr ? variant->m_variantName.c_str() : "(none)";
    }

    DravonSpeechComponentConfig m_config;
    ConversationInput m_input;
    std::vector<std::unique_ptr<Character>> m_characters;
    DynarraySafe<DravonDialogue> m_savedDialogues;
};

TEST_F(Conversation, AnInvitationWaitsInTheBlackboardAndAllAcceptedStartsTheDialogue)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Character& cleo = MakeCharacter();

    Begin(anna, {&bert, &cleo}, "Meet");
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationWaitingForAnswers);
    ASSERT_EQ(anna.speech->GetParticipants().Size(), 3);
    EXPECT_EQ(anna.speech->GetParticipants()[0].entity.Get(), anna.entity.get());
    EXPECT_TRUE(anna.speech->GetParticipants()[0].accepted);
    EXPECT_EQ(bert.Invitation()->initiator.Get(), anna.entity.get());
    EXPECT_EQ(cleo.Invitation()->initiator.Get(), anna.entity.get());

    Accept(bert);
    EXPECT_EQ(bert.State(), DravonSpeechComponent::kConversationRunning);
    EXPECT_EQ(bert.Invitation()->initiator.Get(), nullptr);
    EXPECT_FALSE(bert.Invitation()->turnToPartner);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationWaitingForAnswers);
    EXPECT_TRUE(anna.voice->said.empty());

    Accept(cleo);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationRunning);
    // The first line is A's: exact keys, above every other bubble, said to
    // the last other participant.
    ASSERT_EQ(anna.voice->said, (std::vector<std::string>{"Dialogues/Meet/A_1"}));
    EXPECT_EQ(anna.voice->listeners[0], cleo.entity.get());
    EXPECT_EQ(anna.voice->priorities[0], 100000);
    EXPECT_TRUE(anna.voice->exactKeys[0]);
    EXPECT_TRUE(bert.voice->said.empty());
    bool during = false;
    bert.entity->SendGameEvent(DRAVON_EVENT_ISDURINGCONVERSATION, &during, true);
    EXPECT_TRUE(during);
}

TEST_F(Conversation, TwoVariantsTakeTurnsAndTheMemoryResetsOnceBothWereUsed)
{
    AddDialogue("Meet", {{"V1", {"Dialogues/Meet/V1/A_1"}}, {"V2", {"Dialogues/Meet/V2/A_1"}}});
    for (u32 seed : {1u, 7u, 12345u})
    {
        SeedRand(seed);
        Character& anna = MakeCharacter();
        std::vector<std::string> played;
        for (int conversation = 0; conversation < 3; ++conversation)
        {
            Begin(anna, {}, "Meet");
            played.push_back(Played(anna));
            anna.entity->SendGameEvent(DRAVON_EVENT_FORCEFINISHCONVERSATION, nullptr, true);
            EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
        }
        EXPECT_NE(played[0], played[1]) << seed;
        EXPECT_TRUE(played[2] == "V1" || played[2] == "V2") << seed;
        ASSERT_EQ(anna.speech->m_lastUsedDialogues.Size(), 1) << seed;
        const DravonLastUsedDialogueEntry& entry = anna.speech->m_lastUsedDialogues[0];
        EXPECT_EQ(entry.m_name, NameString("Meet"));
        ASSERT_EQ(entry.m_variants.Size(), 1) << seed;
        EXPECT_EQ(entry.m_variants[0].c_str(), played[2]);
        m_characters.clear();
    }
}

TEST_F(Conversation, TagsChooseTheVariantAndNoMatchEndsAtOnce)
{
    AddDialogue("Cheer",
                {{"Sad_00", {"Dialogues/Cheer/Sad_00/A_1"}}, {"Sad_01", {"Dialogues/Cheer/Sad_01/A_1"}}});
    Character& anna = MakeCharacter();
    for (u32 seed = 1; seed <= 6; ++seed)
    {
        SeedRand(seed);
        Begin(anna, {}, "Cheer", -1.0f, {"Sad_01"});
        EXPECT_EQ(Played(anna), "Sad_01") << seed;
    }
    // The character's own dialogue tags come first in the search.
    anna.speech->m_dialogueTags.Add(NameString("Sad_00"));
    Begin(anna, {}, "Cheer");
    EXPECT_EQ(Played(anna), "Sad_00");

    anna.speech->m_dialogueTags.Clear();
    const size_t spoken = anna.voice->said.size();
    Begin(anna, {}, "Cheer", -1.0f, {"Happy_00"});
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
    Begin(anna, {}, "NoSuchDialogue");
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(anna.voice->said.size(), spoken);
}

TEST_F(Conversation, EachLineLastsItsLongestBubblePlusASecondAndTheLastEndsIt)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1", "Dialogues/Meet/A_2"}}});
    Character& anna = MakeCharacter(2.0f);
    Character& bert = MakeCharacter(2.0f);
    Begin(anna, {&bert}, "Meet");
    Accept(bert);
    EXPECT_FLOAT_EQ(anna.speech->GetLineTimeLeft(), 3.0f);

    Run(0.5f, 5); // 2.5 s
    EXPECT_TRUE(bert.voice->said.empty());
    Run(0.5f); // 3.0 s: B's line
    EXPECT_EQ(bert.voice->said, (std::vector<std::string>{"Dialogues/Meet/B_1"}));
    EXPECT_EQ(bert.voice->listeners[0], anna.entity.get());
    Run(0.5f, 11); // 8.5 s: A's second line still shows
    EXPECT_EQ(anna.voice->said.size(), 2u);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationRunning);
    Run(0.5f); // 9.0 s
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(bert.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(anna.speech->GetParticipants().Size(), 0);
    EXPECT_EQ(anna.speech->GetCurrentVariant(), nullptr);
}

TEST_F(Conversation, TheLongestAnswerOfASpeakerSetsTheLineTime)
{
    // The voice answers 4 s; the real speech component, with no screen to
    // show a bubble on, answers less: the line lasts 5 s.
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/A_2"}}});
    Character& anna = MakeCharacter(4.0f);
    Begin(anna, {}, "Meet");
    EXPECT_FLOAT_EQ(anna.speech->GetLineTimeLeft(), 5.0f);
}

TEST_F(Conversation, ALineWhoseRoleNobodyHoldsIsPassedOverSilently)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/C_1", "Dialogues/Meet/B_1"}}});
    Character& anna = MakeCharacter(2.0f);
    Character& bert = MakeCharacter(2.0f);
    Begin(anna, {&bert}, "Meet");
    Accept(bert);

    Run(3.0f); // A's line is over; C's line has nobody
    EXPECT_EQ(anna.speech->GetLineIndex(), 1);
    EXPECT_TRUE(bert.voice->said.empty());
    EXPECT_EQ(anna.voice->said.size(), 1u);
    Run(0.1f); // the next update moves on to B
    EXPECT_EQ(bert.voice->said, (std::vector<std::string>{"Dialogues/Meet/B_1"}));

    // Skipping into such a line moves on at the next update too, not after
    // what was left of the skipped one.
    AddDialogue("Skip", {{"", {"Dialogues/Skip/A_1", "Dialogues/Skip/C_1", "Dialogues/Skip/B_1"}}});
    anna.entity->AddTag(NameString("SkipableSpeeches"));
    Begin(anna, {&bert}, "Skip");
    Accept(bert);
    Run(1.0f);
    m_input.mouseButtonDown = 0x10000;
    Run(0.1f);
    m_input.mouseButtonDown = 0;
    EXPECT_EQ(anna.speech->GetLineIndex(), 1);
    Run(0.1f);
    EXPECT_EQ(bert.voice->said.back(), "Dialogues/Skip/B_1");
}

TEST_F(Conversation, SkipRules)
{
    struct Case
    {
        const char* name;
        bool skipable;
        float shownFor;
        u32 mouseButtonDown;
        bool pointerHeld;
        u32 inputMode;
        bool padDown;
        bool focused;
        bool skips;
        bool padConsumed;
    };
    const u32 kLeft = 0x10000;
    const u32 kRight = 0x10001;
    const Case cases[] = {
        {"click too early", true, 0.5f, kLeft, false, 1, false, false, false, false},
        {"left click", true, 1.0f, kLeft, false, 1, false, false, true, false},
        {"right click", true, 1.0f, kRight, false, 1, false, false, true, false},
        {"pointer held", true, 1.0f, 0, true, 1, false, false, true, false},
        {"not skipable", false, 1.0f, kLeft, false, 1, false, false, false, false},
        {"pad", true, 1.0f, 0, false, 0, true, true, true, true},
        {"pad, not skipable", false, 1.0f, 0, false, 0, true, true, false, true},
        {"pad, player not taking part", true, 1.0f, 0, false, 0, true, false, false, false},
        {"pad, mouse mode", true, 1.0f, 0, false, 1, true, true, false, false},
    };
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"}}});
    for (const Case& c : cases)
    {
        Character& anna = MakeCharacter(2.0f);
        Character& bert = MakeCharacter(2.0f);
        Character& dora = MakeCharacter(2.0f); // an onlooker the player may focus
        if (c.skipable)
            anna.entity->AddTag(NameString("SkipableSpeeches"));
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(c.focused ? bert.entity.get()
                                                                           : dora.entity.get());
        Begin(anna, {&bert}, "Meet");
        Accept(bert);
        Run(c.shownFor - 0.1f);

        m_input = ConversationInput();
        m_input.mouseButtonDown = c.mouseButtonDown;
        m_input.pointerHeld = c.pointerHeld;
        m_input.inputMode = c.inputMode;
        m_input.padButtonDown = c.padDown ? GetGamepadActionButton(GAMEPAD_ACTION_SKIP_DIALOGUE_LINE) : 0;
        anna.speech->Update(0.1f);
        // The pad's button is taken whether or not the skip counts.
        EXPECT_EQ(m_input.padConsumed, c.padConsumed) << c.name;
        m_input = ConversationInput();

        EXPECT_EQ(bert.voice->said.size(), c.skips ? 1u : 0u) << c.name;
        // A skip removes the bubbles of those who do not say the next line.
        EXPECT_EQ(anna.voice->shutUps, c.skips ? 1 : 0) << c.name;
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        m_characters.clear();
    }
}

TEST_F(Conversation, AFiniteAnswerTimeoutEndsTheWaitAndASmallOneWaitsForEver)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Begin(anna, {&bert}, "Meet", 5.0f);
    Run(0.5f, 9);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationWaitingForAnswers);
    Run(0.5f);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);

    for (float forEver : {0.5f, -1.0f})
    {
        Begin(anna, {&bert}, "Meet", forEver);
        Run(10.0f, 10);
        EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationWaitingForAnswers) << forEver;
    }
}

TEST_F(Conversation, AResponderForceFinishingEndsItForEveryone)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1", "Dialogues/Meet/C_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Character& cleo = MakeCharacter();
    Begin(anna, {&bert, &cleo}, "Meet");
    Accept(bert);
    Accept(cleo);
    ASSERT_EQ(anna.State(), DravonSpeechComponent::kConversationRunning);

    cleo.entity->SendGameEvent(DRAVON_EVENT_FORCEFINISHCONVERSATION, nullptr, true);
    for (Character* character : {&anna, &bert, &cleo})
    {
        EXPECT_EQ(character->State(), DravonSpeechComponent::kConversationNone);
        EXPECT_EQ(character->speech->GetConversationInitiator(), nullptr);
    }
    Run(10.0f);
    EXPECT_EQ(bert.voice->said.size(), 0u);
}

TEST_F(Conversation, LoopedAnimationsEndWithTheConversation)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1"}}});
    Character& anna = MakeCharacter(2.0f);
    Character& bert = MakeCharacter(2.0f);
    Begin(anna, {&bert}, "Meet", -1.0f, {}, "Talk_Loop", true);
    Accept(bert, "Listen_Loop", true);
    using Played = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(anna.voice->animations, (Played{{"Talk_Loop", true}}));
    EXPECT_EQ(bert.voice->animations, (Played{{"Listen_Loop", true}}));
    EXPECT_TRUE(bert.speech->IsConversationAnimationRunning());

    Run(3.0f);
    ASSERT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(anna.voice->animations, (Played{{"Talk_Loop", true}, {"", false}}));
    EXPECT_EQ(bert.voice->animations, (Played{{"Listen_Loop", true}, {"", false}}));
    EXPECT_FALSE(anna.speech->IsConversationAnimationRunning());
    EXPECT_FALSE(bert.speech->IsConversationAnimationRunning());
}

TEST_F(Conversation, ARefusalEndsItAndThoseWhoAcceptedLeaveToo)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1", "Dialogues/Meet/C_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Character& cleo = MakeCharacter();
    Begin(anna, {&bert, &cleo}, "Meet");
    Accept(bert, "Listen_Loop", true);
    Refuse(anna, cleo);

    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(anna.speech->GetParticipants().Size(), 0);
    EXPECT_EQ(bert.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(bert.voice->animations.back().first, "");
    // The refusing one is not told; its invitation stays.
    EXPECT_EQ(cleo.Invitation()->initiator.Get(), anna.entity.get());

    // Accepting that stale invitation joins nothing, and the one who accepts
    // is not left in a conversation that is not held.
    Accept(cleo);
    EXPECT_EQ(cleo.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
}

TEST_F(Conversation, AnAnswerFromSomebodyNotInvitedIsIgnored)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Character& eve = MakeCharacter();
    Begin(anna, {&bert}, "Meet");
    Refuse(anna, eve);
    DravonConversationResponse yes;
    yes.accepted = true;
    yes.respondingEntity = eve.entity.get();
    anna.entity->SendGameEvent(DRAVON_EVENT_RESPONSETOCONVERSATION, &yes, true);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationWaitingForAnswers);
    EXPECT_EQ(anna.speech->GetParticipants().Size(), 2);
}

TEST_F(Conversation, AParticipantDyingOrGoneEndsItAtTheInitiatorsNextUpdate)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1", "Dialogues/Meet/C_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Character& cleo = MakeCharacter();
    Begin(anna, {&bert, &cleo}, "Meet");
    Accept(bert);
    Accept(cleo);
    cleo.entity->SilentDie();
    EXPECT_FALSE(anna.speech->UpdateConversation(0.1f)); // the rest of the update waits
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(bert.State(), DravonSpeechComponent::kConversationNone);

    Begin(anna, {&bert}, "Meet");
    Accept(bert);
    bert.entity.reset();
    EXPECT_FALSE(anna.speech->UpdateConversation(0.1f));
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
}

TEST_F(Conversation, AResponderWhoseInitiatorIsGoneLeaves)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Begin(anna, {&bert}, "Meet");
    Accept(bert, "Listen_Loop", true);
    anna.entity.reset();
    bert.speech->Update(0.1f);
    EXPECT_EQ(bert.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(bert.voice->animations.back().first, "");
}

TEST_F(Conversation, JoiningAnotherConversationLeavesTheFirst)
{
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"}}});
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Character& cleo = MakeCharacter();
    Begin(anna, {&bert}, "Meet");
    Accept(bert);
    Begin(cleo, {&bert}, "Meet");
    Accept(bert);
    EXPECT_EQ(anna.State(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(cleo.State(), DravonSpeechComponent::kConversationRunning);
    EXPECT_EQ(bert.State(), DravonSpeechComponent::kConversationRunning);
    EXPECT_EQ(bert.speech->GetConversationInitiator(), cleo.entity.get());
}

TEST_F(Conversation, AResponderTurnsToItsPartnerUnlessItFacesIt)
{
    struct Case
    {
        const char* name;
        bool turnToPartner;
        Vector look; // where the responder's body looks
        bool turns;
    };
    const Case cases[] = {
        {"faces the partner", true, Vector(1.0f, 0.0f, 0.0f, 0.0f), false},
        {"slightly askew", true, Vector(0.95f, 0.31f, 0.0f, 0.0f), false},
        {"back to the partner", true, Vector(-1.0f, 0.0f, 0.0f, 0.0f), true},
        {"looks into the depth", true, Vector(0.0f, 1.0f, 0.0f, 0.0f), true},
        {"not asked to turn", false, Vector(-1.0f, 0.0f, 0.0f, 0.0f), false},
    };
    AddDialogue("Meet", {{"", {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"}}});
    for (const Case& c : cases)
    {
        Character& anna = MakeCharacter();
        Character& bert = MakeCharacter();
        anna.entity->SetGlobalPosition(Vector(4.0f, 0.0f, 1.5f, 1.0f));
        bert.entity->SetGlobalPosition(Vector(1.0f, 0.0f, 0.0f, 1.0f));
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(bert.entity.get());
        Matrix world = Matrix::ONE;
        world[2] = -c.look;
        world[3] = Vector(1.0f, 0.0f, 0.0f, 1.0f);
        body->SetGlobalLocationMatrix(world);

        Begin(anna, {&bert}, "Meet");
        Accept(bert, "", false, c.turnToPartner);
        bert.speech->Update(0.1f);
        ASSERT_EQ(bert.voice->turnedTowards.size(), c.turns ? 1u : 0u) << c.name;
        if (c.turns)
            EXPECT_EQ(bert.voice->turnedTowards[0], anna.entity->GetGlobalPosition()) << c.name;
        m_characters.clear();
    }
}

TEST_F(Conversation, TheFinishClearsOnlyTheInvitationOfItsInitiator)
{
    Character& anna = MakeCharacter();
    Character& bert = MakeCharacter();
    Character& cleo = MakeCharacter();
    DravonConversationInvitation invitation;
    invitation.initiator = anna.entity.get();
    cleo.entity->SendGameEvent(DRAVON_EVENT_REQUESTCONVERSATION, &invitation, true);
    cleo.entity->SendGameEvent(DRAVON_EVENT_FINISHCONVERSATION, bert.entity.get(), true);
    EXPECT_EQ(cleo.Invitation()->initiator.Get(), anna.entity.get());
    cleo.entity->SendGameEvent(DRAVON_EVENT_FINISHCONVERSATION, anna.entity.get(), true);
    EXPECT_EQ(cleo.Invitation()->initiator.Get(), nullptr);
}
} // namespace conversationtest
