#include "ui/elements/UIPanel.h"

UIPanel::UIPanel() = default;

UIPanel::~UIPanel() = default;
