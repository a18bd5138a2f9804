#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIVideoPanelParams.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"

#include <initializer_list>

// One opening of a panel as its controller saw it: the panel's name and a
// copy of the parameters of the kinds the game's rules open panels with.
struct DravonUIOpenedPanel
{
    NameString panelName;
    bool hasVideoParams = false;
    DravonUIVideoPanelParams videoParams;
    bool hasMessageBoxParams = false;
    DravonUIMessageBoxParams messageBoxParams;
    bool hasInventoryParams = false;
    DravonUIPanelInventoryParams inventoryParams;
};

// A panel screen whose panels are bare elements, made without a recipe, so
// tests need no UI data: AddPanel makes a hidden, named, empty element.
class BarePanelScreen : public DravonUIScreenWithPanels
{
public:
    UIElement* AddPanel(const char* panelName, const char* recipeName, const char* subRecipeName) override
    {
        (void)recipeName;
        (void)subRecipeName;
        if (panelName == nullptr || panelName[0] == 0)
            return nullptr;
        auto* panel = new UIElement();
        AddChild(panel);
        panel->SetName(panelName);
        panel->SetVisible(false, true, true);
        return panel;
    }
};

// A controller that copies each opening's parameters into a shared list,
// silently (no sound entries in tests).
class RecordingPanelController : public DravonUIPanelController
{
public:
    explicit RecordingPanelController(DynarraySafe<DravonUIOpenedPanel>& openings) : m_openings(openings)
    {
        SetOpenSound("");
        SetCloseSound("");
    }
    void Open(DravonUIPanelParams* params) override
    {
        DravonUIPanelController::Open(params);
        DravonUIOpenedPanel opened;
        opened.panelName = GetRootName();
        if (const auto* video = dynamic_cast<const DravonUIVideoPanelParams*>(params))
        {
            opened.hasVideoParams = true;
            opened.videoParams = *video;
        }
        if (const auto* messageBox = dynamic_cast<const DravonUIMessageBoxParams*>(params))
        {
            opened.hasMessageBoxParams = true;
            opened.messageBoxParams = *messageBox;
        }
        if (const auto* inventory = dynamic_cast<const DravonUIPanelInventoryParams*>(params))
        {
            opened.hasInventoryParams = true;
            opened.inventoryParams = *inventory;
        }
        m_openings.Add(opened);
    }

private:
    DynarraySafe<DravonUIOpenedPanel>& m_openings;
};

// A real panel screen with recording controllers on the named panels. Make
// it in a test's set-up and Release it in the tear-down: releasing closes
// every open panel, so the gameplay clocks run again.
class RecordingPanelScreen
{
public:
    void Create(std::initializer_list<const char*> panelNames)
    {
        Release();
        auto* screen = new BarePanelScreen();
        m_screen = screen;
        for (const char* name : panelNames)
            screen->RegisterPanel(new RecordingPanelController(m_openings), name, nullptr, nullptr);
    }
    void Release()
    {
        if (DravonUIScreenWithPanels* screen = m_screen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        m_openings.Clear();
    }
    DravonUIScreenWithPanels* Get() const { return m_screen.Get(); }

    // Every opening since Create or the last ClearOpenedPanels, oldest
    // first.
    const DynarraySafe<DravonUIOpenedPanel>& GetOpenedPanels() const { return m_openings; }
    void ClearOpenedPanels() { m_openings.Clear(); }

private:
    SafePointer<DravonUIScreenWithPanels> m_screen;
    DynarraySafe<DravonUIOpenedPanel> m_openings;
};
