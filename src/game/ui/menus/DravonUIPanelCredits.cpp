/*
 * Turns a tagged credits text into a column of text elements, sets them scrolling and closes the
 * panel after the scroll. Open builds the lines first, because the auto-close time it stores comes
 * from the scroll length that BuildCredits returns; Update then compares that time with the game
 * clock. The lines are children of the element in m_textParent, which Bind looks up, so Bind has
 * to come before Open for anything to show. Close, whether reached from Update or from OnOk,
 * deletes them.
 */
#include "game/ui/menus/DravonUIPanelCredits.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "core/math/Vector.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "game/ui/panels/PendingClose.h"
#include "ui/UICreditsHelper.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/elements/UITextBase.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace creditspanel
{
// The gamepad actions that press "OkButton": A, B, Y and X.
constexpr u32 kOkActions[] = {GAMEPAD_ACTION_ACCEPT, GAMEPAD_ACTION_BACK, GAMEPAD_ACTION_Y, GAMEPAD_ACTION_X};
constexpr const char* kBreakTagPrefix = "BR";
constexpr const char* kSizeProperty = "Size";
// The lines move on the hardware clock: the game clock may stand while the
// credits show.
constexpr u32 kLineMoveFlags = UIACTIONFLAG_SYSTEMTIME;
constexpr u32 kLineMoveChannel = 0;

bool IsBreakTag(const char* tag)
{
    // Compares the prefix alone: "BR" and "BREAK" both match, "B" does not.
    return std::strncmp(tag, kBreakTagPrefix, std::strlen(kBreakTagPrefix)) == 0;
}

// A line made, with the running position just below it.
struct CreditsLine
{
    UIElement* element;
    float bottom;
};
} // namespace creditspanel

void DravonUIPanelCredits::Update()
{
    // A pending close holds this check back; otherwise the panel would log and ask to close again
    // on later updates.
    if (m_autoCloseTime < GetGame().GetGameTimer().GetGameTime() && !GetPendingClose().Pending)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Credits: the scroll has ended; closing");
        Close(nullptr);
    }
    DravonUIPanelController::Update();
}

void DravonUIPanelCredits::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    // Dropped before the null check, so a Bind without a root keeps no element of an earlier one
    // and BuildCredits takes its early return.
    m_textParent.Release();
    if (root == nullptr)
        return;
    UIElement* ok = root->FindButtonAndAddCallback(kOkButtonName, this, &OnOk, UIEVENT_ACTION, 0, true);
    for (u32 action : creditspanel::kOkActions)
        RegisterNavigationButton(action, ok);
    m_textParent = root->FindElementByName(kTextParentName);
    // The recipe's own instances of the line sub-recipes.
    DeleteLines();
}

void DravonUIPanelCredits::Close(void* pointer)
{
    DeleteLines();
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelCredits::Open(DravonUIPanelParams* params)
{
    const float scrollSeconds = BuildCredits();
    m_autoCloseTime = GetGame().GetGameTimer().GetGameTime() +
                      Time::FromSeconds(static_cast<double>(scrollSeconds) + kCloseAfterScrollSeconds);
    DravonUIPanelController::Open(params);
}

float DravonUIPanelCredits::BuildCredits()
{
    using creditspanel::CreditsLine;
    UIElement* parent = m_textParent.Get();
    if (parent == nullptr)
        return 0.0f;
    // A panel popped without Close (CloseNow) still has the last lines.
    DeleteLines();
    Vector size(0.0f, 0.0f, 0.0f, 0.0f);
    parent->LoadRecipeVectorProperty(size, creditspanel::kSizeProperty, nullptr);
    const float centreX = size.x * 0.5f;

    UICreditsHelper reader;
    reader.Open(IsDravonStoriesMode() ? kStoriesCreditsKey : kCreditsKey);
    auto* measuring = new (std::nothrow) UIText(nullptr, kMeasuringFont, kMeasuringFontSize);
    float lineHeight = measuring != nullptr ? measuring->GetFontHeight() : 0.0f;

    float y = size.y;
    // Held as a string of its own, since the name is still needed after the reader has moved past
    // the tag.
    std::string subRecipe = kFirstSubRecipe;
    std::vector<CreditsLine> lines;
    // The token is skipped in the loop header, so each continue below still moves on to the next
    // one.
    for (; !reader.IsEof(); reader.SkipToken())
    {
        if (reader.IsTag())
        {
            if (creditspanel::IsBreakTag(reader.GetTag()))
                y += lineHeight;
            else
                subRecipe = reader.GetTag();
            continue;
        }
        if (!reader.IsString())
            continue;
        UIElement* element = UIElement::CreateElementFromSubRecipe(parent, subRecipe.c_str());
        if (element == nullptr)
            continue;
        if (!element->IsUITextBase())
        {
            // Only texts take a credits string.
            element->Release();
            continue;
        }
        auto* text = static_cast<UITextBase*>(element);
        lineHeight = text->GetFontHeight();
        text->SetPosition(Vector(centreX, y, 0.0f, 1.0f));
        text->RaiseFlag(UIFLAG_FADEATPARENTBORDERUPDOWN);
        text->SetExtraParamVector(kBorderFadeDistance, 0.0f, 0.0f, 0.0f);
        Vector measured(0.0f, 0.0f, 0.0f, 0.0f);
        reader.TransferText(text, &measured);
        y += measured.y;
        parent->AddChild(text);
        lines.push_back(CreditsLine{text, y});
    }

    const float total = y;
    const float seconds = total / kScrollUnitsPerSecond;
    for (const CreditsLine& line : lines)
        line.element->Move2(seconds, centreX, line.bottom - total, creditspanel::kLineMoveFlags,
                            creditspanel::kLineMoveChannel);
    // Null when the nothrow allocation failed; lineHeight then started at 0, so breaks ahead of
    // the first line added nothing.
    if (measuring != nullptr)
        measuring->Release();
    reader.Clear();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Credits: %d lines scroll for %.2f s",
                              static_cast<i32>(lines.size()), static_cast<double>(seconds));
    return seconds;
}

void DravonUIPanelCredits::OnOk(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* credits = dynamic_cast<DravonUIPanelCredits*>(target))
        credits->Close(nullptr);
}

void DravonUIPanelCredits::DeleteLines()
{
    // Whatever sits under the parent goes, not just lines made here, so other content placed there
    // would be lost too.
    if (UIElement* parent = m_textParent.Get())
        parent->DeleteChildren();
}
