/*
 * Switches the root element between modal and non-modal, dropping the modal state before the base
 * close runs.
 */
#include "game/ui/editors/DravonUIPanelModalDialog.h"

#include "ui/UIElement.h"

void DravonUIPanelModalDialog::Close(void* pointer)
{
    SetRootModal(false);
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelModalDialog::SetRootModal(bool modal)
{
    if (UIElement* root = GetRootElement())
        root->SetModal(modal ? kModalMode : kNotModal);
}
