#pragma once
#include "game/content/BaseWorkshopHelper.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A workshop helper whose items are held in memory and set by the test, and
// which notes, in order, every call the manager makes that changes or
// publishes something. The manager owns it: a test keeps a plain pointer.
class InMemoryWorkshopHelper : public BaseWorkshopHelper
{
public:
    // An item of the list (state 2 unless given), its folder and tags.
    WorkshopItem& AddItem(const std::string& directory, std::initializer_list<const char*> tags,
                          i32 state = WorkshopItem::kStateInstalled)
    {
        items.push_back(std::make_unique<WorkshopItem>());
        WorkshopItem& item = *items.back();
        std::snprintf(item.DirectoryPath, sizeof(item.DirectoryPath), "%s", directory.c_str());
        for (const char* tag : tags)
            item.Tags.Add(NameString(tag));
        item.State = state;
        return item;
    }

    void Start() override { startedWithListener = listener != nullptr; }
    WorkshopItem* GetItem(i32 index) override { return At(index); }
    WorkshopItem* GetItemContent(i32 index) override { return At(index); }
    i32 GetItemCount() override { return static_cast<i32>(items.size()); }
    WorkshopItem* CreateItem() override
    {
        calls.push_back("CreateItem");
        created = std::make_unique<WorkshopItem>();
        return created.get();
    }
    void SubmitNewItem() override { calls.push_back("SubmitNewItem"); }
    void SubmitItemUpdate(i32 index) override
    {
        calls.push_back("SubmitItemUpdate " + std::to_string(index));
    }
    bool CanUpload(const char* title, const char*, const void* record) override
    {
        calls.push_back(std::string("CanUpload ") + (title != nullptr ? title : "(null)"));
        uploadedRecord = record;
        return allowUploads;
    }
    void SetListener(IWorkshopListener* newListener) override { listener = newListener; }
    void Unsubscribe(i32 index) override { calls.push_back("Unsubscribe " + std::to_string(index)); }
    bool IsAvailable() override { return allowUploads; }

    std::vector<std::unique_ptr<WorkshopItem>> items;
    // The item of the last CreateItem.
    std::unique_ptr<WorkshopItem> created;
    std::vector<std::string> calls;
    IWorkshopListener* listener = nullptr;
    bool startedWithListener = false;
    const void* uploadedRecord = nullptr;
    bool allowUploads = true;

private:
    WorkshopItem* At(i32 index)
    {
        return index >= 0 && index < static_cast<i32>(items.size()) ? items[static_cast<size_t>(index)].get()
                                                                    : nullptr;
    }
};
