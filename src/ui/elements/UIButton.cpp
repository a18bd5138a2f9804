#include "ui/elements/UIButton.h"

// The picture's constructor names the script class; a button keeps it.
UIButton::UIButton() = default;

UIButton::~UIButton() = default;
