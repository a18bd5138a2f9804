#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIScreen.h"
#include "platform/Types.h"

class UIElement;

// Where a text box goes around a text `textWidth` wide in a text element of
// horizontal scale `textScale`: the box (at `boxX`, `boxWidth` wide, of
// horizontal scale `boxScale`) becomes the scaled text plus the margin wide
// and grows to both sides alike. A box of scale 0 keeps its place and size.
struct DravonCinematicTextBoxPlacement
{
    float width = 0.0f;
    float x = 0.0f;
};
DravonCinematicTextBoxPlacement PlaceCinematicTextBox(float textWidth, float textScale, float boxX,
                                                      float boxWidth, float boxScale);

// The cinematic tools: captions, titles and text boxes shown over the scene
// while a cinematic sequence plays (the sequence system's skip prompt is the
// tool "SPEECHES_DOWN"). The "Game" state makes the screen from the recipe
// "UI/CinematicSequencesUI" when it is entered; sequences reach it through
// the game delegate.
//
// The recipe's root holds "TEXT_PARENT" (with the title "TITLE") and
// "SEQUENCE_TOOLS", below which every tool is looked up by name. A text box
// tool has the children "TEXT" (a text) and "BOX" (the frame sized to the
// text). Missing elements are logged and their operation skipped.
//
// Built hidden: the title's background and the tools do not show, the title
// stands at its preset "HIDE".
//
// Main thread only.
class DravonUIScreenCinematicsSequences : public DravonUIScreen
{
public:
    static constexpr const char* kRecipePath = "UI/CinematicSequencesUI";
    static constexpr const char* kTextParentName = "TEXT_PARENT";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kSequenceToolsName = "SEQUENCE_TOOLS";
    static constexpr const char* kBoxTextName = "TEXT";
    static constexpr const char* kBoxFrameName = "BOX";
    // A text box is this much wider than its text (in the box's units).
    static constexpr float kTextBoxMargin = 80.0f;

    explicit DravonUIScreenCinematicsSequences(const char* recipePath = kRecipePath);
    ~DravonUIScreenCinematicsSequences() override;

    // Applies the preset `presetName` of the tool `toolName` over `seconds`
    // (a negative time is 0), on the gameplay clock.
    void ApplyPresetToCinematicTool(const char* toolName, const char* presetName, float seconds);
    // Sets the text of the tool `toolName`, which must be a text.
    void ChangeCinematicToolText(const char* toolName, const unichar* text);
    // Shows `textKey`'s text in the current language in the text box tool
    // `toolName` and sizes its "BOX" to the text, growing or shrinking to
    // both sides alike.
    void SetTextBoxForCinematicTool(const char* toolName, const char* textKey);
    // The same with a ready text; gamepad-button icons in the text show.
    void SetTextBoxForCinematicTool(const char* toolName, const unichar* text);
    void HideCinematicTools();
    void ShowCinematicTools();
    // Marks the tools to be hidden later rather than now; what "later" is
    // belongs to whoever reads the mark.
    void PostponeHideCinematicTools(bool postpone) { m_hidePostponed = postpone; }
    bool IsHideCinematicToolsPostponed() const { return m_hidePostponed; }

    UIElement* GetTextParent() const { return m_textParent.Get(); }
    UIElement* GetTitle() const { return m_title.Get(); }
    UIElement* GetSequenceTools() const { return m_sequenceTools.Get(); }

private:
    UIElement* FindTool(const char* toolName) const;
    // Sets the text box's text (through `setText`) and sizes its frame.
    template <typename SetText> void SetTextBox(const char* toolName, SetText&& setText);

    SafePointer<UIElement> m_textParent;
    SafePointer<UIElement> m_title;
    SafePointer<UIElement> m_sequenceTools;
    bool m_hidePostponed = false;
};
