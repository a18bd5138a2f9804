#pragma once
#include "core/weak/SafePointer.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/panels/DravonUIPanelFactory.h"

class UIElement;

// One panel the ending state registers: its name, recipe and root.
struct DravonEndingPanelRow
{
    const char* panelName;
    const char* recipeName;
    const char* rootName;
    // Null: the base controller.
    DravonUIPanelCreateFunction create = nullptr;
};

// The top-level state "Ending": the end screens after a run is over. The day
// flow asks for it when a run ends in defeat or victory, and when a
// finished, won game is loaded.
//
// A stay: OnEnter builds the black card (the sub-recipe "BLACK" of
// "UI/EndingUI") as the panel screen's first child, then registers the end
// panels after it and makes a plain input controller; OnStart makes the
// panel screen the only screen of the UI stack and opens "TheEnd"; OnStop
// empties the stack; OnExit releases the screen with the card and deletes
// the input controller. A missing "BLACK" leaves no card; a missing panel
// root leaves that panel unregistered, and "TheEnd" missing leaves no panel
// active.
//
// Main thread only.
class DravonGameStateEnding : public DravonGameStateBase
{
public:
    static constexpr const char* kEndingRecipe = "UI/EndingUI";
    static constexpr const char* kBlackBackgroundRoot = "BLACK";
    static constexpr const char* kTheEndPanel = "TheEnd";
    static constexpr i32 kPanelRowCount = 4;
    // In registration order.
    static const DravonEndingPanelRow kPanelRows[kPanelRowCount];

    explicit DravonGameStateEnding(const char* name) : DravonGameStateBase(name) {}
    // OnExit, then the base destructor.
    ~DravonGameStateEnding() override;

    void OnEnter() override;
    // The base OnExit (the screen released, the card with it), then the
    // input controller deleted.
    void OnExit() override;
    void OnStart() override;
    void OnStop() override;
    // The base request, then "UI/EndingUI".
    void ReportResources(const char* packageName, DistributionFileList* resources) override;

    // The black card of the current stay; null without one.
    UIElement* GetBlackBackground() const { return m_blackBackground.Get(); }

private:
    SafePointer<UIElement> m_blackBackground;
};
