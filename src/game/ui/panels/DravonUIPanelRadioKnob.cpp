// The radio's dial: the range buttons, the knob (dragged or turned by the
// right stick) and the marker that shows where the dial stands.
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonRadioConfig.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/input/DravonInputServices.h"
#include "game/ui/panels/DravonUIPanelRadio.h"
#include "ui/UIElement.h"
#include "ui/elements/UIScrollPane.h"

#include <algorithm>
#include <cmath>

namespace DravonUIPanelRadioKnob
{
constexpr float kDegreesPerRadian = 57.29577951308232f;

// Width over height of the game's window; 1 before it has a size.
float ScreenAspect()
{
    const Game& game = GetGame();
    const u32 width = game.GetClientWidth();
    const u32 height = game.GetClientHeight();
    // Both sizes are tested to avoid dividing by zero, and both are cast first because integer
    // division would turn 1920 / 1080 into 1 instead of about 1.78.
    return width != 0 && height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

// `degrees` brought into [-180, 180].
float WrapHalfTurn(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    // Keeps a small move small when the pointer crosses the seam of atan2. Going from 179 to -179
    // degrees gives a difference of 358, which becomes -2 here instead of nearly a full turn.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f)
        wrapped -= 360.0f;
    else if (wrapped < -180.0f)
        wrapped += 360.0f;
    return wrapped;
}

// A recipe vector of `element` (`fallback` without a recipe or such a value).
Vector RecipeVector(const UIElement* element, const char* name, const Vector& fallback)
{
    // Starts as the fallback, so a load that writes nothing leaves a usable value.
    Vector value = fallback;
    if (element != nullptr)
        element->LoadRecipeVectorProperty(value, name, nullptr);
    return value;
}
} // namespace DravonUIPanelRadioKnob

// Places the knob through its parent by hand: parent position plus parent scale times knob
// position. With the parent at 100, scale 2 and the knob at 30, x is 160. Without the parent,
// position 0 and scale 1 leave the knob's own position. Open repeats this because the conversion
// depends on the window.
void DravonUIPanelRadio::ComputeKnobCentre()
{
    using namespace DravonUIPanelRadioKnob;
    const UIElement* main = Find(kMainName);
    const Vector mainPosition = RecipeVector(main, "Position", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    const Vector mainScale = RecipeVector(main, "Scale", Vector(1.0f, 1.0f, 1.0f, 0.0f));
    const Vector knobPosition = RecipeVector(m_knob.Get(), "Position", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    const Vector point(mainPosition.x + mainScale.x * knobPosition.x,
                       mainPosition.y + mainScale.y * knobPosition.y, 0.0f, 1.0f);
    Vector screenPoint;
    Game& game = GetGame();
    if (!game.UIPointToScreenPoint(point, screenPoint))
    {
        // No screen under the game yet: the panels' own screen converts.
        if (const DravonUIScreenWithPanels* screen = GetPanelScreen())
            screen->CanvasToScreen(point, game.GetClientWidth(), game.GetClientHeight(), screenPoint);
        else
            screenPoint = Vector(0.5f, 0.5f, 0.0f, 1.0f);
    }
    m_knobCentre = Vector(screenPoint.x, screenPoint.y, 0.0f, 0.0f);
}

void DravonUIPanelRadio::SetRadioFrequency(float dial)
{
    // Any non-finite input becomes 0, infinity included, since clamping would let NaN through to
    // the sound and the marker.
    m_dial = std::isfinite(dial) ? std::clamp(dial, 0.0f, 1.0f) : 0.0f;
    // Computed afresh from the dial, whereas RotateKnob accumulates, so turns gathered by dragging
    // are discarded here.
    m_knobAngle = m_dial * kKnobDegreesPerDial;
    GetDravonSoundGroupPlayer().SetRadioFrequency(m_dial);
    PlaceMarker();
    TurnKnobElement();
}

void DravonUIPanelRadio::PlaceMarker()
{
    if (UIElement* marker = m_marker.Get())
        marker->SetPosition(m_dial * kMarkerSpan, 0.0f, 0.0f);
}

void DravonUIPanelRadio::PlaceMarkerOver(float seconds)
{
    if (UIElement* marker = m_marker.Get())
        marker->Move2(seconds, m_dial * kMarkerSpan, 0.0f);
}

void DravonUIPanelRadio::TurnKnobElement()
{
    if (UIElement* knob = m_knob.Get())
        knob->SetRotation(m_knobAngle);
}

void DravonUIPanelRadio::MoveByRangeButtons(float seconds)
{
    const UIElement* down = m_downRangeButton.Get();
    const UIElement* up = m_upRangeButton.Get();
    // A negative or non-finite time gives a step of 0. The dial then stays put, but the change
    // time is still renewed below, so the next frame measures from a good start.
    const float step = std::isfinite(seconds) && seconds > 0.0f ? seconds * kRangeSpeed : 0.0f;
    bool moved = false;
    if (down != nullptr && down->IsPressed() && m_dial > 0.0f)
    {
        m_dial = std::max(0.0f, m_dial - step);
        moved = true;
    }
    // Tested after the down button, so holding both cancels out away from the ends: 0.50 goes to
    // 0.49 and back to 0.50 with a step of 0.01. It still counts as a move.
    if (up != nullptr && up->IsPressed() && m_dial < 1.0f)
    {
        m_dial = std::min(1.0f, m_dial + step);
        moved = true;
    }
    // At the end the buttons hold against, nothing changes, not even the
    // time of the last change.
    if (!moved)
        return;
    m_lastDialChange = m_clock.Now();
    // The marker glides for half the time the last step took, so at an even frame rate it arrives
    // before the next step sends it on.
    PlaceMarkerOver(step > 0.0f ? seconds * 0.5f : 0.0f);
    GetDravonSoundGroupPlayer().SetRadioFrequency(m_dial);
    // The lamp follows the dial however it moves.
    RefreshLamp();
}

float DravonUIPanelRadio::PointerAngle(const Vector& point, float& distance) const
{
    const float aspect = DravonUIPanelRadioKnob::ScreenAspect();
    // Screen x and y are fractions of different lengths. Scaling x by the aspect measures both in
    // window heights; otherwise a circle around the knob would be an ellipse and the angles
    // uneven.
    const float dx = point.x * aspect - m_knobCentre.x * aspect;
    const float dy = point.y - m_knobCentre.y;
    distance = std::sqrt(dx * dx + dy * dy);
    return std::atan2(dy, dx) * DravonUIPanelRadioKnob::kDegreesPerRadian;
}

void DravonUIPanelRadio::StartKnobDrag(u32 tapId)
{
    float duration = 0.0f;
    float moved = 0.0f;
    const Vector position = GetDravonInputServices().GetTapPosition(tapId, duration, moved);
    m_dragging = true;
    m_dragTapId = tapId;
    m_dragStart = Vector(position.x * DravonUIPanelRadioKnob::ScreenAspect(), position.y, 0.0f, 0.0f);
    m_pointer = position;
    float distance = 0.0f;
    // Seeds the angle with the press point, so the first FollowKnobDrag measures movement from
    // there and the knob does not jump to meet the pointer.
    m_lastPointerAngle = PointerAngle(position, distance);
    GameConsole::PrintMessage(0, 0, "RadioUI: knob drag begins at dial %.3f (tap %u at %.3f, %.3f)", m_dial,
                              tapId, position.x, position.y);
}

void DravonUIPanelRadio::FollowKnobDrag()
{
    DravonInputServices& input = GetDravonInputServices();
    if (!input.IsTapStillActive(m_dragTapId))
    {
        m_dragging = false;
        // Taking off or adding a whole turn leaves the knob looking the same. One turn is folded
        // per release: 420 becomes 60 and 720 becomes 360.
        if (m_knobAngle > 360.0f)
            m_knobAngle -= 360.0f;
        else if (m_knobAngle < 0.0f)
            m_knobAngle += 360.0f;
        GameConsole::PrintMessage(0, 0, "RadioUI: knob let go at dial %.3f", m_dial);
        return;
    }
    float duration = 0.0f;
    float moved = 0.0f;
    m_pointer = input.GetTapPosition(m_dragTapId, duration, moved);
    float distance = 0.0f;
    const float angle = PointerAngle(m_pointer, distance);
    // Near the centre a tiny movement swings the angle widely, so the turn is scaled down there:
    // at distance 0.05 it counts half, at the centre not at all.
    const float weight = distance > kCentreWeightRadius ? 1.0f : distance / kCentreWeightRadius;
    // Last minus current, because RotateKnob lowers the dial for positive degrees. An angle
    // growing from 10 to 30 gives -20, which raises the dial and adds 20 to the knob.
    const float delta = DravonUIPanelRadioKnob::WrapHalfTurn(m_lastPointerAngle - angle);
    // The full angle is stored, not the weighted one, so movement damped near the centre is not
    // made up for later.
    m_lastPointerAngle = angle;
    RotateKnob(delta * weight);
}

void DravonUIPanelRadio::RotateKnob(float degrees)
{
    // A NaN would pass through the clamp below and stay in the dial and the knob angle for good.
    if (!std::isfinite(degrees))
        return;
    // 1. A speed no number holds turns nothing.
    const float speed = GetDravonRadioConfig().m_rotationSpeed;
    float change = degrees * (-1.0f / 360.0f) * (std::isfinite(speed) ? speed : 0.0f);
    float angle = degrees;
    // 2 and 3. Stopped at the end: only the share of the turn that was used.
    if (m_dial + change > 1.0f)
    {
        // The share is the room left divided by the change asked for. At dial 0.9 with a speed of
        // 1, -72 degrees asks for +0.2; 0.1 is too much, so the share is 0.5 and the knob turns 36
        // degrees. The division is sound because a change of 0 cannot leave the range.
        const float share = 1.0f - (m_dial + change - 1.0f) / change;
        change *= share;
        angle *= share;
    }
    else if (m_dial + change < 0.0f)
    {
        const float share = 1.0f - (m_dial + change) / change;
        change *= share;
        angle *= share;
    }
    // 4.
    m_dial = std::clamp(m_dial + change, 0.0f, 1.0f);
    m_knobAngle -= angle;
    // 5.
    GetDravonSoundGroupPlayer().SetRadioFrequency(m_dial);
    PlaceMarker();
    // 6. The highlight pulses once per turn, brightest half-way round.
    if (UIElement* blink = m_knobBlink.Get())
    {
        const float turns = m_knobAngle / 360.0f;
        // Subtracting the floor gives a fraction from 0 to 1 for negative angles too: -90 degrees
        // gives 0.75 and an alpha of 0.5, while 180 gives 0.5 and full alpha.
        const float p = turns - std::floor(turns);
        blink->SetColor(1.0f, 1.0f, 1.0f, 1.0f - std::fabs(p - 0.5f) * 2.0f);
    }
    // 7.
    if (angle != 0.0f)
        ResetHighlight();
    // 8.
    RefreshLamp();
    TurnKnobElement();
}

void DravonUIPanelRadio::ProcessPadSticks()
{
    const Vector sticks =
        GetDravonGameDelegate().GetDelegateInput().GetPadStick(DravonDelegateInput::kAnyPad);
    // Scaling by the frame time keeps turning and scrolling speeds independent of the frame rate.
    const float frame = m_clock.FrameSeconds();
    // The dead zone only gates the stick and is not subtracted: 0.2 turns at 18 degrees a second.
    // Pushing toward positive gives negative degrees and so raises the dial.
    if (std::fabs(sticks.z) > kStickDeadZone)
        RotateKnob(frame * sticks.z * kStickDegreesPerSecond);
    // The cast below relies on Bind having stored nothing but a scroll pane here.
    UIElement* pane = m_logPanel.Get();
    if (pane != nullptr && sticks.y != 0.0f)
        static_cast<UIScrollPane*>(pane)->ScrollBy(
            Vector(0.0f, frame * kLogScrollSpeed * sticks.y, 0.0f, 0.0f));
}
