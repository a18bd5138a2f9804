#pragma once
// What the fixtures of panels on the real menu state's panel screen share
// beyond MenuPanelTestBase: the game delegate on the test's scripted input
// with a menu state holding the test's content manager, left again for the
// parking state with the screens and any pending close cleared; the ways a
// test reaches the screen's panels and elements; and the custom content
// folders pointed into the test's own user folder.
#include "../flow/DelegateTestSupport.h"
#include "../flow/ParkedState.h"
#include "MenuPanelTestBase.h"
#include "app/game/Game.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menupaneltest
{
// The content folder "CustomContent" and its "Portraits" in the user folder
// mounted as "locals" (PrepareMenuPanels with "locals"), until Restore puts
// the configuration's own names back.
class ContentFoldersInLocals
{
public:
    void Use()
    {
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        m_savedExtraPath = config.m_contentExtraPath;
        m_savedContentDirectory = config.m_contentDirectory;
        m_savedPortraitsDirectory = config.m_portraitsDirectory;
        config.m_contentExtraPath.Set("locals");
        config.m_contentDirectory.Set("CustomContent");
        config.m_portraitsDirectory.Set("Portraits");
    }
    void Restore() const
    {
        DravonCustomContentConfig& config = GetDravonCustomContentConfig();
        config.m_contentExtraPath = m_savedExtraPath;
        config.m_contentDirectory = m_savedContentDirectory;
        config.m_portraitsDirectory = m_savedPortraitsDirectory;
    }

private:
    NameString m_savedExtraPath;
    NameString m_savedContentDirectory;
    NameString m_savedPortraitsDirectory;
};
} // namespace menupaneltest

class MenuScreenTestBase : public MenuPanelTestBase
{
protected:
    // The delegate on m_input and a new menu state over `manager` (null:
    // none yet) as the current state.
    void EnterMenu(DravonCustomContentManager* manager = nullptr)
    {
        GetDravonGameDelegate().SetInput(&m_input);
        m_menu = new menupaneltest::ContentMenuState();
        m_menu->manager = manager;
        GetDravonGameDelegate().SetCurrentState(m_menu);
    }
    // The menu state left for the parking state and deleted (its panels with
    // it), the render side caught up, the screens and any pending close
    // cleared, and the delegate off the test's input.
    void LeaveMenu()
    {
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_menu;
        m_menu = nullptr;
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        GetDravonGameDelegate().SetInput(nullptr);
        // The portraits a content manager loaded are held program-wide;
        // they go while the resource manager still has them.
        DravonCustomContentManager::ReleaseCustomPortraits();
    }

    DravonUIScreenWithPanels& Screen() const { return *m_menu->GetPanelScreen(); }
    static std::string Active() { return GetDravonGameDelegate().GetActivePanelName().c_str(); }
    // The element `name` of the panel `panel`; null when either is missing.
    UIElement* FindInPanel(const char* panel, const char* name) const
    {
        DravonUIPanelController* controller = Screen().GetPanelController(panel);
        return controller != nullptr && controller->GetRootElement() != nullptr
                   ? controller->GetRootElement()->FindElementByName(name)
                   : nullptr;
    }
    // The children of `list` (a panel's content list), in order; none for
    // null.
    static std::vector<UIElement*> ChildrenOf(UIElement* list)
    {
        std::vector<UIElement*> children;
        for (UIElement* child = list != nullptr ? list->GetFirstChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
            children.push_back(child);
        return children;
    }
    // An action on the element, as a click reaches its callbacks.
    static void Click(UIElement* element)
    {
        ASSERT_NE(element, nullptr);
        UIEventInfo info;
        info.element = element;
        element->RunEventCallbacks(UIEVENT_ACTION, info);
    }

    mutable delegatetest::ScriptedInput m_input;
    menupaneltest::ContentMenuState* m_menu = nullptr;
};
