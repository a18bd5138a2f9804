// The offline workshop's "item.txt" reader under arbitrary bytes: in memory,
// and as the file of an item folder the workshop lists. Both must agree on
// whether the item is there and what it says, and an accepted text must
// write and read back to the same item.
#include "FuzzScratch.h"
#include "ModsListFuzzModes.h"

#include "platform/store/OfflineWorkshop.h"
#include "platform/store/WorkshopItemText.h"

#include <string>
#include <sys/stat.h>

namespace WorkshopItemTextFuzzFile
{
using namespace platform;

bool SameItem(const WorkshopItemText& a, const WorkshopItemText& b)
{
    return a.title == b.title && a.description == b.description && a.tags == b.tags && a.owned == b.owned;
}

const std::string& ItemTextPath()
{
    static const std::string s_path = []
    {
        const std::string folder = FuzzScratchFolder();
        for (const char* sub : {"/store", "/store/workshop", "/store/workshop/item"})
            ::mkdir((folder + sub).c_str(), 0700);
        return folder + "/store/workshop/item/item.txt";
    }();
    return s_path;
}
} // namespace WorkshopItemTextFuzzFile

void FuzzWorkshopItemText(const uint8_t* data, size_t size)
{
    using namespace WorkshopItemTextFuzzFile;
    const std::string text(reinterpret_cast<const char*>(data), size);
    WorkshopItemText item;
    const bool accepted = ParseWorkshopItemText(text, item);
    if (accepted)
    {
        const std::string formatted = FormatWorkshopItemText(item);
        WorkshopItemText again;
        if (formatted.size() > kMaxWorkshopItemTextBytes || !ParseWorkshopItemText(formatted, again) ||
            !SameItem(item, again))
            __builtin_trap(); // what was accepted must write and read back
    }

    if (!WriteScratchFile(ItemTextPath(), data, size))
        return;
    OfflineWorkshop workshop(FuzzScratchFolder(), true);
    workshop.QueryItems();
    const StoreWorkshopItem* listed = workshop.GetItem(0);
    if ((listed != nullptr) != accepted)
        __builtin_trap(); // the folder and the text must read the same
    if (listed != nullptr && (listed->title != item.title || listed->description != item.description ||
                              listed->tags != item.tags || listed->owned != item.owned))
        __builtin_trap();
}
