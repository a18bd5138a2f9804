/*
 * Drives the cinematic overlay by finding elements in the recipe's tree and changing their
 * presets, texts, visibility and box sizes. The constructor stores pointers to the containers and
 * the title; a tool is looked up by name again on every call, so no tool pointer is kept between
 * calls. Both text box overloads go through one template, which takes the text setting and
 * measuring as a callback and leaves the geometry to a free function that touches no UI element.
 */
#include "game/ui/DravonUIScreenCinematicsSequences.h"

#include "core/log/GameConsole.h"
#include "core/names/NameString.h"
#include "ui/UIFlags.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipe.h"

namespace
{
// Tool presets run on the gameplay clock.
constexpr u32 kCinematicToolPresetFlags = UIACTIONFLAG_GAMEPLAYTIME;
// A text shows its gamepad-button icons whatever the input device.
constexpr u8 kCinematicToolIconsAlways = 2;

void CinematicToolsLogHidden()
{
    GameConsole::PrintMessage(0, kChannelGeneral, "[HideCinematicTools] HideCinematicTools");
}

// Keeps a null name out of the `%s` log arguments, where it would be undefined behaviour. The
// preset call uses it as well, so a null preset name is applied as an empty one.
const char* CinematicToolsName(const char* name)
{
    return name != nullptr ? name : "";
}
} // namespace

DravonUIScreenCinematicsSequences::DravonUIScreenCinematicsSequences(const char* recipePath)
    : DravonUIScreen(recipePath)
{
    if (UIElement* root = GetContentRoot())
    {
        // The title is searched for below the text parent, not below the root, so without a text
        // parent there is no title either. Elements not found leave their pointers empty, which is
        // why each use tests `Get()` first.
        m_textParent = root->FindElementByName(kTextParentName);
        if (UIElement* textParent = m_textParent.Get())
            m_title = textParent->FindElementByName(kTitleName);
        m_sequenceTools = root->FindElementByName(kSequenceToolsName);
    }
    // Zero seconds, so the parent does not fade out visibly when the screen is built.
    if (UIElement* textParent = m_textParent.Get())
        textParent->BlendOutAndHide(0.0f);
    if (UIElement* title = m_title.Get())
        title->ApplyRecipePreset("HIDE", false, 0.0f, kCinematicToolPresetFlags);
    HideCinematicTools();
}

DravonUIScreenCinematicsSequences::~DravonUIScreenCinematicsSequences() = default;

// Null covers three cases alike: no tools container, a null name, and no element of that name. The
// callers that log an error therefore report all three with the same message.
UIElement* DravonUIScreenCinematicsSequences::FindTool(const char* toolName) const
{
    UIElement* tools = m_sequenceTools.Get();
    if (tools == nullptr || toolName == nullptr)
        return nullptr;
    return tools->FindElementByNameString(NameString(toolName));
}

void DravonUIScreenCinematicsSequences::ApplyPresetToCinematicTool(const char* toolName,
                                                                   const char* presetName, float seconds)
{
    // Logged before the lookup, so a request for an unknown tool still leaves its trace ahead of
    // the error.
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "[UIScreenCinematicsSequences] ApplyPresetToCinematicTool: %s; %s",
                              CinematicToolsName(toolName), CinematicToolsName(presetName));
    UIElement* tool = FindTool(toolName);
    if (tool == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "[UIScreenCinematicsSequences] Cant find element: %s",
                                       CinematicToolsName(toolName));
        return;
    }
    // Not `seconds < 0`: a NaN time is no time either.
    const float time = seconds > 0.0f ? seconds : 0.0f;
    tool->ApplyRecipePreset(CinematicToolsName(presetName), false, time, kCinematicToolPresetFlags);
}

void DravonUIScreenCinematicsSequences::ChangeCinematicToolText(const char* toolName, const unichar* text)
{
    UIElement* tool = FindTool(toolName);
    // The type test guards the `static_cast` below, which checks nothing itself: an element of
    // another kind must not get that far.
    if (tool == nullptr || !tool->IsUITextBase())
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[UIScreenCinematicsSequences] Cant find text element: %s",
                                       CinematicToolsName(toolName));
        return;
    }
    static_cast<UITextBase*>(tool)->SetTextUnicharPtr(text);
}

// `setText` receives the text element, sets its text and returns the text's width before the
// element's own scale is applied. The text is set before the box is checked, so a tool without a
// box still shows the new text, and only the sizing is skipped.
template <typename SetText>
void DravonUIScreenCinematicsSequences::SetTextBox(const char* toolName, SetText&& setText)
{
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "[UIScreenCinematicsSequences] SetTextBoxForCinematicTool: %s",
                              CinematicToolsName(toolName));
    UIElement* tool = FindTool(toolName);
    if (tool == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "[UIScreenCinematicsSequences] Cant find element: %s",
                                       CinematicToolsName(toolName));
        return;
    }
    // Both children are looked up before either is tested, so one missing child does not keep the
    // other's absence from being logged.
    UIElement* textElement = tool->FindElementByName(kBoxTextName);
    UIElement* box = tool->FindElementByName(kBoxFrameName);
    const bool hasText = textElement != nullptr && textElement->IsUITextBase();
    float textWidth = 0.0f;
    if (hasText)
        textWidth = setText(*static_cast<UITextBase*>(textElement));
    else
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[UIScreenCinematicsSequences] Cant find text element: \"TEXT\" in");
    if (box == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[UIScreenCinematicsSequences] Cant find element: \"BOX\" in %s",
                                       CinematicToolsName(toolName));
        return;
    }
    // A box without its text keeps its size.
    if (!hasText)
        return;
    // The box's place and size as its recipe lays it out: the render thread
    // alone keeps the element's current ones. Every sizing keeps the box's
    // centre, so sizing from the recipe gives what sizing from the last
    // size would.
    const UIElementRecipe* boxRecipe = box->GetRecipe();
    // `textElement` cannot be null here, since the return on `!hasText` has already passed. A text
    // without a recipe counts as scale 1, while a box without one has no layout to start from and
    // is left alone.
    const UIElementRecipe* textRecipe = textElement->GetRecipe();
    if (boxRecipe == nullptr)
        return;
    const DravonCinematicTextBoxPlacement placement =
        PlaceCinematicTextBox(textWidth, textRecipe != nullptr ? textRecipe->m_scale.x : 1.0f,
                              boxRecipe->m_position.x, boxRecipe->m_size.x, boxRecipe->m_scale.x);
    // Only width and x are fitted; height and y come unchanged from the recipe.
    box->SetSize(placement.width, boxRecipe->m_size.y);
    box->SetPosition(placement.x, boxRecipe->m_position.y, 0.0f);
}

void DravonUIScreenCinematicsSequences::SetTextBoxForCinematicTool(const char* toolName, const char* textKey)
{
    SetTextBox(toolName,
               [textKey](UITextBase& text)
               {
                   text.SetLocalizedText(textKey);
                   // Only a `UIText` is measured. Another kind of text element still gets its text
                   // but reports width 0, as does a null key, so the box shrinks to the bare
                   // margin, 80 units wide.
                   const auto* measured = dynamic_cast<const UIText*>(&text);
                   return measured != nullptr && textKey != nullptr ? measured->GetLocalizedTextWidth(textKey)
                                                                    : 0.0f;
               });
}

void DravonUIScreenCinematicsSequences::SetTextBoxForCinematicTool(const char* toolName, const unichar* text)
{
    SetTextBox(toolName,
               [text](UITextBase& element)
               {
                   element.SetTextUnicharPtr(text);
                   element._SetInputIconsMode(kCinematicToolIconsAlways);
                   // Starts at zero, so a text that is not measured yields width 0 instead of an
                   // undefined value.
                   Vector size(0.0f, 0.0f, 0.0f, 0.0f);
                   if (const auto* measured = dynamic_cast<const UIText*>(&element);
                       measured != nullptr && text != nullptr)
                       measured->GetWideTextSize(text, size);
                   return size.x;
               });
}

void DravonUIScreenCinematicsSequences::HideCinematicTools()
{
    CinematicToolsLogHidden();
    // Hides the shared container, so the single tools keep their own visibility, and showing it
    // again does not reveal a tool hidden on its own.
    if (UIElement* tools = m_sequenceTools.Get())
        tools->SetVisible(false);
}

void DravonUIScreenCinematicsSequences::ShowCinematicTools()
{
    if (UIElement* tools = m_sequenceTools.Get())
        tools->SetVisible(true);
}

DravonCinematicTextBoxPlacement PlaceCinematicTextBox(float textWidth, float textScale, float boxX,
                                                      float boxWidth, float boxScale)
{
    DravonCinematicTextBoxPlacement placement;
    // A box scaled to nothing cannot be fitted: it keeps its size.
    if (!(boxScale != 0.0f))
    {
        placement.width = boxWidth;
        placement.x = boxX;
        return placement;
    }
    // Dividing by the box's scale turns the scaled text width into box units, in which the margin
    // is added. With text 300 wide at scale 1, and a box at x 100, 400 wide, scale 0.5, the width
    // is 300 / 0.5 + 80 = 680.
    placement.width = textWidth * textScale / boxScale + DravonUIScreenCinematicsSequences::kTextBoxMargin;
    // Half the scaled growth goes to the left. In the same example x is 100 - 280 * 0.5 * 0.5 =
    // 30, and the centre stays at 200 (100 + 100 before, 30 + 170 after). A shorter text makes the
    // growth negative and moves x right.
    placement.x = boxX - (placement.width - boxWidth) * boxScale * 0.5f;
    return placement;
}
