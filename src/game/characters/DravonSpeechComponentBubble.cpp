/*
 * Builds the bubble for one chosen text and queues its whole life as actions on its root element,
 * so nothing has to remove it later. ShowSpeechBubble fills in the text first, because the text's
 * length sets the visible time, and that time in turn sets the DuringSpeech tag's time and the
 * target's blocking time. The box is fitted separately: a deferred call carries the element
 * pointers to ScaleSpeechBoxToTextLines on the render thread, where the wrapped line count is
 * known.
 */
#include "game/characters/DravonSpeechComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "localization/StringManager.h"
#include "localization/tree/GameStringDescription.h"
#include "rendercore/RenderTaskStream.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/UIScreen.h"
#include "ui/elements/UITextBase.h"

#include <cstring>

// The speech bubble: the "UI/Speech_Box" tree under a transparent root that
// follows the speaker, its text, its fit to the text's lines and its timing.

namespace
{
const char* const kSpeechBubbleRecipe = "UI/Speech_Box";
const char* const kSpeechBubbleSubRecipe = "Speech_Box";
const char* const kSpeechBubbleTextName = "TEXT";
const char* const kSpeechBubbleBoxName = "BOX";
const char* const kSpeechBubblePlaceholder = "CharacterName";
// The recipe is drawn at this scale on the world layer.
constexpr float kSpeechBubbleTreeScale = 14.0f;
// The bubble's root carries this extra flag: the in-game screen removes
// such elements when the day or the night begins.
constexpr u32 kSpeechBubbleExtraFlag = 8;
// The bubble stands this far above the speaker's position (z is up).
constexpr float kSpeechBubbleHeight = 3.0f;
constexpr i32 kSpeechBubbleTracking = UIScreen::kTrackPerspectiveScale | UIScreen::kTrackSurviveEntityDeath;

// The render-thread entry of the fit: the deferred call's own signature.
void SpeechBubbleFitOnRenderThread(u32 value, RenderTaskReader& arguments)
{
    // The deferred call's signature has no renderer, so null is passed; the fit does not use it.
    DravonSpeechComponent::ScaleSpeechBoxToTextLines(nullptr, value, arguments);
}
} // namespace

// The request lives on this stack frame, so a receiver must copy what it needs and not keep the
// pointer. Without a host nothing is sent.
void DravonSpeechComponent::PlaySpeechAnimation(const NameString& name, bool loop, i32 pivotDrive,
                                                float blendTime)
{
    DravonComponentHost* host = GetHost();
    if (host == nullptr)
        return;
    DravonSimpleAnimationRequest request;
    request.Name = name;
    request.Loop = loop;
    request.Pivot = pivotDrive;
    request.BlendTime = blendTime;
    host->SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request, false);
}

// A missing recipe returns before any member is touched, so a negative result leaves the
// component's state as it was.
float DravonSpeechComponent::ShowSpeechBubble(const DravonSpeechRequest& request, const NameString& text,
                                              const DynarraySafe<unichar>& placeholderName, bool speakerMale,
                                              bool listenerMale, UIScreen& screen, UIElement& layer)
{
    UIElement* tree = UIElement::CreateFromRecipe(kSpeechBubbleRecipe, kSpeechBubbleSubRecipe, nullptr);
    if (tree == nullptr)
        return -1.0f;

    tree->SetScale(kSpeechBubbleTreeScale);
    // The extra root takes the fades and the tracking, while the tree below keeps its own scale
    // and its position at the root's origin.
    auto* bubble = new UIElement();
    m_bubble = bubble;
    bubble->RaiseExtraFlag(kSpeechBubbleExtraFlag, false);
    bubble->RaiseFlag(UIFLAG_TRANSPARENT);
    bubble->AddChild(tree);
    // The bubble starts transparent. Without ShowBubble the fade in is not queued and it stays
    // invisible, yet its text, animation, timing and tags all work as usual.
    bubble->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    if (request.ShowBubble)
        bubble->ChangeColor(kBubbleFadeSeconds, 1.0f, 1.0f, 1.0f, 1.0f, 0, 0);
    tree->SetPosition(0.0f, 0.0f, 0.0f);

    // Stays 0 when the tree has no text element; the visible time is then 0 too, unless
    // MinVisibleTime raises it.
    u32 length = 0;
    auto* textElement = dynamic_cast<UITextBase*>(bubble->FindElementByName(kSpeechBubbleTextName));
    if (textElement != nullptr)
    {
        if (!placeholderName.IsEmpty() && placeholderName[0] != 0)
        {
            StringReplacementContainer replacements;
            // Just a pointer is handed over, without a length, so the name has to be
            // zero-terminated.
            replacements.AddUnicharPtr(kSpeechBubblePlaceholder, placeholderName.Data);
            textElement->SetReplacementContainer(&replacements);
        }
        if (request.Localized)
        {
            // Form 0 stands for male and 1 for female: the primary form follows the speaker, the
            // secondary the listener. Both are set ahead of the text they apply to.
            textElement->SetTextFormPrimary(speakerMale ? 0u : 1u);
            textElement->SetTextFormSecondary(listenerMale ? 0u : 1u);
            // `text` is a string key here. The length comes from the localized text, so the
            // visible time can differ between languages.
            length = textElement->SetLocalizedText(text.c_str());
            const GameStringDescription* description =
                g_stringManager != nullptr ? g_stringManager->GetStringDescription(text.c_str()) : nullptr;
            if (description != nullptr && description->Animation != nullptr &&
                description->Animation[0] != '\0')
            {
                PlaySpeechAnimation(NameString(description->Animation), description->AnimationLoop,
                                    static_cast<i32>(description->AnimationPivotDrive),
                                    description->AnimationBlendTime);
                // Marks the animation so that it ends with the conversation. Outside one the flag
                // stays untouched.
                if (m_conversationState != kConversationNone)
                    m_animationRunning = true;
            }
        }
        else
        {
            // Here `text` is the wording itself and not a key, so there is no description and no
            // animation to look up.
            textElement->SetText(text.c_str());
            length = static_cast<u32>(std::strlen(text.c_str()));
        }
    }

    // The box follows the text's wrapped lines once the render thread has
    // laid them out.
    auto* textBox = dynamic_cast<UITextBox*>(textElement);
    UIElement* box = bubble->FindElementByName(kSpeechBubbleBoxName);
    if (textBox != nullptr && length > 0 && box != nullptr)
    {
        // The space reserved matches the four pointers written below. Their order is a contract
        // with ScaleSpeechBoxToTextLines, which reads them back in the same sequence; change both
        // together.
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(&SpeechBubbleFitOnRenderThread, 0,
                                                                      4 * RenderTaskWriter::kPointerBytes);
        writer.WritePointer(nullptr);
        writer.WritePointer(bubble);
        writer.WritePointer(textBox);
        writer.WritePointer(box);
    }

    layer.AddChild(bubble);
    if (DravonGameEntity* entity = GetEntity())
        screen.EnableEntityTracking(bubble, entity, kSpeechBubbleTracking,
                                    Vector(0.0f, 0.0f, kSpeechBubbleHeight, 0.0f), 1.0f);

    const DravonMainParams& params = GetDravonMainParams();
    // With m_timePerCharacter at 0.05, 40 characters give 2 s, and a MinVisibleTime of 3 raises
    // that to 3 s. The maximum is applied last and wins a conflict: a minimum of 5 with a maximum
    // of 4 gives 4 s. A limit of 0 or less is off.
    float bubbleTime = static_cast<float>(length) * params.m_timePerCharacter;
    if (request.MinVisibleTime > 0.0f && bubbleTime < request.MinVisibleTime)
        bubbleTime = request.MinVisibleTime;
    if (request.MaxVisibleTime > 0.0f && bubbleTime > request.MaxVisibleTime)
        bubbleTime = request.MaxVisibleTime;

    // These three are queued, not carried out now: the bubble waits, fades and then deletes itself
    // without help from Update.
    bubble->Wait(bubbleTime, 0, 0);
    bubble->ChangeColor(kBubbleFadeSeconds, 1.0f, 1.0f, 1.0f, 0.0f, 0, 0);
    bubble->Delete(0, 0);

    if (request.MarkDuringSpeech)
    {
        if (DravonGameEntity* entity = GetEntity())
            entity->AddTag(NameString(kDuringSpeechTag));
        // A 3 s bubble keeps the tag for 5 s. Update counts this down and removes the tag; another
        // marked speech before then starts the time afresh.
        m_duringSpeechTime = bubbleTime + kDuringSpeechExtraSeconds;
    }

    DravonGameEntity* target = request.Target.Get();
    if (target != nullptr && !target->IsDead() && request.TargetBlockingSpeech)
    {
        // The target stays blocked for the cooldown beyond the bubble: 3 s with a cooldown of 1
        // gives 4 s. The address of a local is sent, so the receiver has to copy the value, as
        // HandleGameEvent does.
        float blocking = bubbleTime + params.m_blockingSpeechCooldown;
        target->SendGameEvent(DRAVON_EVENT_BLOCKINGSPEECH, &blocking, false);
    }
    return bubbleTime;
}

void DravonSpeechComponent::ScaleSpeechBoxToTextLines(VornexRenderer* renderer, u32 value,
                                                      RenderTaskReader& arguments)
{
    (void)renderer;
    (void)arguments.ReadPointer<void>();
    // The bubble is read although it goes unused, because each read moves on to the next pointer.
    UIElement* bubble = arguments.ReadPointer<UIElement>();
    UITextBox* text = arguments.ReadPointer<UITextBox>();
    UIElement* box = arguments.ReadPointer<UIElement>();
    (void)bubble;
    if (value != 0 || text == nullptr || box == nullptr)
        return;
    Vector scale = box->RenderState().scale;
    // The factor multiplies the current scale, so the fit must run once per bubble: a second run
    // on three lines would give 1.31 * 1.31, about 1.72.
    scale.y *= GetSpeechBoxLineFactor(text->GetRenderLineCount());
    box->_SetRenderScale(scale);
}
