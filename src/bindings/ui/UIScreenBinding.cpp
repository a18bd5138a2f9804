// The UIScreen and UIScreenWithPanels rows. Left out: everything of the
// screen's projection, hit areas and pointer routing that only compiled code
// calls (the game's screen stack feeds the screen; scripts only ask it).
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIElementCreation.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenWithPanels.h"

#include <new>

namespace
{
UIScreen* NewScreen()
{
    return new (std::nothrow) UIScreen();
}

// The engine's own vector, handed out as a read-only view: scripts read the
// resolution as it is now, never a copy, and cannot change it.
const Vector& PhysicalScreenResolution()
{
    return UIScreen::GetPhysicalScreenResolution();
}

// EnableEntityTracking(element, entity, flags [, offset [, extra]]): the
// offset is the zero vector without one; the extra integer has no effect;
// the scale is 1. Nothing happens without an element or an entity.
void TrackEntity(UIScreen& self, LuaNilOr<UIElement> element, LuaNilOr<Entity> entity, i32 flags,
                 const Vector& offset)
{
    if (element.object && entity.object)
        self.EnableEntityTracking(element.object, entity.object, flags, offset, 1.0f);
}

void EnableEntityTracking(UIScreen& self, LuaNilOr<UIElement> element, LuaNilOr<Entity> entity, i32 flags)
{
    TrackEntity(self, element, entity, flags, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

void EnableEntityTrackingWithOffset(UIScreen& self, LuaNilOr<UIElement> element, LuaNilOr<Entity> entity,
                                    i32 flags, const Vector& offset, i32 extra)
{
    (void)extra;
    TrackEntity(self, element, entity, flags, offset);
}

void DisableEntityTracking(UIScreen& self, LuaNilOr<UIElement> element)
{
    if (element.object)
        self.DisableEntityTracking(element.object);
}

// GetElementAt(position [, persistentTap [, distance]]) -> id,
// persistentTap, distance: the id of the area drawn last under the position
// (0: none), its persistent-tap bit (the given value when none) and its
// depth (the largest float when none).
i32 GetElementAt(const UIScreen& self, const Vector& position, bool& persistentTap, float& distance)
{
    return self.GetElementAt(position, &persistentTap, &distance);
}

UIElement* GetElementAtScreenPosition(const UIScreen& self, const Vector& position)
{
    return self.GetElementAtScreenPosition(position);
}

// The simulated taps: a missing element presses nothing, but the screen's
// own handlers still hear of a held tap.
bool SimulateTapBegin(UIScreen& self, LuaNilOr<UIElement> element)
{
    return self.SimulateTapBegin(element.object);
}

bool SimulateTapEnd(UIScreen& self, LuaNilOr<UIElement> element)
{
    return self.SimulateTapEnd(element.object);
}

void SimulateClick(UIScreen& self, LuaNilOr<UIElement> element)
{
    self.SimulateClick(element.object);
}

// The panel is not handed back: scripts find it by its panel name.
void AddPanel(UIScreenWithPanels& self, const char* panelName, const char* recipeName,
              const char* subRecipeName)
{
    self.AddPanel(panelName, recipeName, subRecipeName);
}

// Scripts always hide the panel that was active at once.
UIElement* SetActivePanel(UIScreenWithPanels& self, const char* panelName)
{
    return self.SetActivePanel(panelName, true);
}
} // namespace

void BindUIScreenClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<UIScreen> screen(module, "UIScreen", "UIElement", nullptr);
        BindUIElementConstructors<&NewScreen>(screen);
        screen.Static<&PhysicalScreenResolution>("GetPhysicalScreenResolution");
        screen.Method<&UIScreen::SetBlocksSceneRendering>("SetBlocksSceneRendering");
        screen.Method<&UIScreen::SetProcessesInput>("SetProcessesInput");
        screen.Method<&UIScreen::SetBlendingWhenUsedAsLoadingScreen>("SetBlendingWhenUsedAsLoadingScreen");
        screen.Method<&GetElementAt>("GetElementAt", luabind::Defaults<bool, float>{{false, 0.0f}});
        screen.Method<&GetElementAtScreenPosition>("GetElementAtScreenPosition");
        screen.Method<&UIScreen::GetPointedElementId>("GetPointedElementId");
        // Tried newest first: the offset form needs a Vector as its fourth
        // argument.
        screen.Method<&EnableEntityTracking>("EnableEntityTracking");
        screen.Method<&EnableEntityTrackingWithOffset>("EnableEntityTracking", luabind::Defaults<i32>{{0}});
        screen.Method<&DisableEntityTracking>("DisableEntityTracking");
        screen.Method<&SimulateTapBegin>("SimulateTapBegin");
        screen.Method<&SimulateTapEnd>("SimulateTapEnd");
        screen.Method<&SimulateClick>("SimulateClick");
    }
    {
        LuaClassBinding<UIScreenWithPanels> panels(module, "UIScreenWithPanels", "UIScreen", nullptr);
        panels.Method<&AddPanel>("AddPanel");
        panels.Method<&SetActivePanel>("SetActivePanel");
        panels.Method<&UIScreenWithPanels::GetPanelByName>("GetPanelByName");
    }
}
