#pragma once
#include "platform/Types.h"

// What a UI property bag calls on the elements bound to one of its
// properties: the new value, once the element has said it takes that type.
// Elements take nothing by default; text elements take text as their text.
class UIPropertyCallbackListener
{
public:
    virtual void OnIntPropertyChanged(int value) { (void)value; }
    virtual void OnFloatPropertyChanged(float value) { (void)value; }
    virtual void OnTextPropertyChanged(const unichar* text) { (void)text; }
    virtual bool AcceptsTextProperty() const { return false; }
    virtual bool AcceptsFloatProperty() const { return false; }
    virtual bool AcceptsIntProperty() const { return false; }

protected:
    virtual ~UIPropertyCallbackListener() = default;
};
