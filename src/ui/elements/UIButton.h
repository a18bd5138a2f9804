#pragma once
#include "ui/elements/UIPicture.h"

// A picture that is a button: it presses and highlights itself under the
// pointer and shows each state through a preset of its recipe. This is the
// least form the recipes need (its type answer); the state looks and the
// event handling come with the widgets' own work. Its script class name stays
// "UIPicture", so scripts see a button as a picture. Main thread, as its base.
class UIButton : public UIPicture
{
public:
    UIButton();
    ~UIButton() override;

    bool IsUIButton() const override { return true; }
};
