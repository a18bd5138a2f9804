#include "game/ui/panels/DravonUIItemsPresenterHelper.h"

#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "ui/UIElement.h"

DravonUIItemsPresenterHelper::DravonUIItemsPresenterHelper(UIElement* block, DravonUIItemsPresenter* owner,
                                                           const NameString& cellPreset)
    : m_groupName(), m_block(block), m_cellPreset(cellPreset), m_owner(owner)
{
}

DravonUIItemsPresenterHelper::~DravonUIItemsPresenterHelper() = default;

DravonUIItemElementInfo* DravonUIItemsPresenterHelper::AddElementInfo(i32 elementIndex, i32 entryIndex, i32 count,
                                                                      bool merge)
{
    (void)merge;
    auto info = std::make_unique<DravonUIItemElementInfo>();
    info->m_elementIndex = elementIndex;
    info->m_entryIndex = entryIndex;
    info->m_count = count;
    m_infos.push_back(std::move(info));
    return m_infos.back().get();
}

void DravonUIItemsPresenterHelper::BuildCells() {}

void DravonUIItemsPresenterHelper::SetTitle() {}
