#include "ui/elements/UIRadioContainer.h"

UIRadioContainer::UIRadioContainer() = default;

UIRadioContainer::~UIRadioContainer() = default;
