#include "ui/elements/UIPage.h"

UIPage::UIPage() = default;

UIPage::~UIPage() = default;
