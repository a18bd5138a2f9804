#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

// Interim: the render side's bodies come next.

UIElement::~UIElement()
{
    UIElementCounters::NoteDestroyed();
}

void UIElement::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUICommandDestroy:
    case kUICommandAddChild:
    case kUICommandRemoveChild:
    case kUICommandDeleteChildren:
    case kUICommandRaiseFlag:
    case kUICommandClearFlag:
    case kUICommandRaiseState:
    case kUICommandClearState:
    case kUICommandRaiseExtraFlag:
        _ExecuteTreeCommand(kind, reader);
        break;
    default:
        _ExecutePropertyCommand(kind, reader);
        break;
    }
}

void UIElement::_ExecuteTreeCommand(u32, RenderTaskReader&) {}
