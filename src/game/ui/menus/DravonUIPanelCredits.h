#pragma once
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

struct UIEventInfo;

// The credits, the root "ROOT" of "UI/CreditsUI": a column of text lines
// that scrolls up through "TEXT_PARENT" and closes itself once the scroll
// has ended. The text is the string "Credits", or "CreditsStories" while
// stories mode is on, read as credits tokens (UICreditsHelper): a tag whose
// text begins with "BR" breaks the line, any other tag names the sub-recipe
// of "TEXT_PARENT" that the following strings are made from ("HEADER" until
// the first such tag). Strings under a tag that names no text sub-recipe
// are left out.
//
// The column works in "TEXT_PARENT"'s coordinates, W by H from its recipe's
// "Size": the first line starts at y = H (below the visible area), each line
// centred at x = W / 2 and placed below the one before it; a break adds the
// height of the last line made (of the measuring font before any). Every
// line then moves up by the column's total height T at kScrollUnitsPerSecond
// (so over T / 50 seconds, all together, on the hardware clock) and fades at
// the parent's upper and lower borders. The panel closes
// kCloseAfterScrollSeconds of the game clock after the scroll has ended,
// unless a close is already pending; "OkButton" (and the pad's A, B, Y and
// X in gamepad mode) and Escape close it earlier. It logs "Credits: <n>
// lines scroll for <s> s" as it builds them and "Credits: the scroll has
// ended; closing" when it closes itself.
//
// The lines are made again at every Open and deleted at Close (and at Bind,
// where the recipe's own sub-recipe instances go). Without "TEXT_PARENT" the
// panel shows nothing and closes itself after kCloseAfterScrollSeconds.
//
// Main thread only.
class DravonUIPanelCredits : public DravonUIPanelController
{
public:
    static constexpr const char* kTextParentName = "TEXT_PARENT";
    static constexpr const char* kOkButtonName = "OkButton";
    static constexpr const char* kFirstSubRecipe = "HEADER";
    static constexpr const char* kCreditsKey = "Credits";
    static constexpr const char* kStoriesCreditsKey = "CreditsStories";
    // The font whose height a break before the first line adds, resolved
    // through the language pack as every text font is.
    static constexpr const char* kMeasuringFont = "Okuda$l.ttf";
    static constexpr u32 kMeasuringFontSize = 30;
    static constexpr float kScrollUnitsPerSecond = 50.0f;
    static constexpr float kCloseAfterScrollSeconds = 2.0f;
    // Lines fade over this many units at the parent's upper and lower
    // borders.
    static constexpr float kBorderFadeDistance = 200.0f;

    // The base Update after the auto-close check: Close once the scroll and
    // its pause are over, unless a close is pending.
    void Update() override;
    // The base Bind; "OkButton" closes the panel and presses for the pad's
    // A, B, Y and X; "TEXT_PARENT" found and emptied.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The lines deleted, then the base Close.
    void Close(void* pointer) override;
    // The lines built, the auto-close time set, then the base Open.
    void Open(DravonUIPanelParams* params) override;

    // Replaces the lines under "TEXT_PARENT" with the credits text's and
    // starts their scroll; answers its length in seconds (0 without
    // "TEXT_PARENT").
    float BuildCredits();

    // The game-clock time after which the panel closes itself.
    Time GetAutoCloseTime() const { return m_autoCloseTime; }
    UIElement* GetTextParent() const { return m_textParent.Get(); }

private:
    static void OnOk(SafePointerRoot* target, UIEventInfo* info);
    void DeleteLines();

    Time m_autoCloseTime;
    SafePointer<UIElement> m_textParent;
};
