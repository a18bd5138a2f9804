#include "platform/store/OfflineWorkshop.h"

#include "platform/RegularFile.h"
#include "platform/store/WorkshopItemText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace OfflineWorkshopFile
{
enum class PathKind : u8
{
    Missing,
    Folder,
    RegularFile,
    Other, // a link, a FIFO, a device...
};

// What the path itself is; links are not followed.
PathKind KindOf(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return PathKind::Missing;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    if (S_ISREG(info.st_mode))
        return PathKind::RegularFile;
    return PathKind::Other;
}

bool IsValidFolderName(const std::string& name)
{
    if (name.empty() || name.size() > OfflineWorkshop::kMaxFolderNameBytes || name[0] == '.')
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_' || c == '.';
                       });
}

// A name as it may appear in a log line: bytes outside printable ASCII
// become "?", and long names are cut.
std::string Printable(const std::string& name)
{
    std::string out = name.substr(0, 96);
    for (char& c : out)
    {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    }
    return out;
}

// Opens a regular file that is not a link for reading; -1 otherwise. The
// type is looked at before opening, so a device is never opened at all, and
// again on the descriptor, so a path swapped in between is refused as well.
int OpenRegularForReading(const std::string& path, u64& size)
{
    if (KindOf(path) != PathKind::RegularFile)
        return -1;
    const int fd = OpenWithoutBlocking(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        return -1;
    }
    size = static_cast<u64>(info.st_size);
    return fd;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The whole file when it is a regular file of at most `maxBytes`.
bool ReadSmallFile(const std::string& path, u64 maxBytes, std::string& text)
{
    text.clear();
    u64 size = 0;
    const int fd = OpenRegularForReading(path, size);
    if (fd < 0)
        return false;
    bool ok = size <= maxBytes;
    char buffer[4096];
    while (ok)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ok = got == 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
        // The file may have grown since it was measured.
        ok = text.size() <= maxBytes;
    }
    ::close(fd);
    if (!ok)
        text.clear();
    return ok;
}

// Creates `target` (which must not exist) with the bytes of the regular
// file `source`, when that holds at most `maxBytes`.
bool CopyRegularFile(const std::string& source, const std::string& target, u64 maxBytes)
{
    u64 size = 0;
    const int in = OpenRegularForReading(source, size);
    if (in < 0)
        return false;
    bool ok = size <= maxBytes;
    const int out =
        ok ? ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600) : -1;
    ok = out >= 0;
    u64 copied = 0;
    char buffer[64 * 1024];
    while (ok)
    {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ok = got == 0;
            break;
        }
        copied += static_cast<u64>(got);
        ok = copied <= maxBytes && WriteAll(out, buffer, static_cast<size_t>(got));
    }
    ::close(in);
    if (out >= 0)
    {
        ok = ::close(out) == 0 && ok;
        if (!ok)
            ::unlink(target.c_str());
    }
    return ok;
}

bool WriteNewFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

// Removes a folder with everything in it; links inside are removed, never
// followed.
void RemoveTree(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

bool MakeFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && KindOf(path) == PathKind::Folder);
}
} // namespace OfflineWorkshopFile

OfflineWorkshop::OfflineWorkshop(const std::string& storageFolder, bool agreementAccepted)
    : m_agreementAccepted(agreementAccepted)
{
    if (!storageFolder.empty())
        m_root = storageFolder + "/store/workshop/";
}

void OfflineWorkshop::SetListener(StoreWorkshopListener* listener)
{
    if (listener == m_listener)
        return;
    m_listener = listener;
    m_pending.clear();
    ++m_listenerGeneration;
}

void OfflineWorkshop::SetLogSink(StoreWorkshopLogSink sink, void* context)
{
    m_logSink = sink;
    m_logContext = context;
}

void OfflineWorkshop::Log(const std::string& line) const
{
    if (m_logSink != nullptr)
        m_logSink(m_logContext, line.c_str());
}

void OfflineWorkshop::Queue(EventKind kind, u32 index, bool success)
{
    Event event;
    event.kind = kind;
    event.index = index;
    event.success = success;
    m_pending.push_back(event);
}

bool OfflineWorkshop::DeliverPending()
{
    if (m_pending.empty())
        return false;
    std::vector<Event> events;
    events.swap(m_pending);
    const u32 generation = m_listenerGeneration;
    for (const Event& event : events)
    {
        // The rest was queued for a listener that has been replaced.
        if (m_listener == nullptr || generation != m_listenerGeneration)
            break;
        switch (event.kind)
        {
        case EventKind::Queried:
            m_listener->OnWorkshopItemsQueried();
            break;
        case EventKind::Installed:
            m_listener->OnWorkshopItemInstalled(event.index);
            break;
        case EventKind::Removed:
            m_listener->OnWorkshopItemRemoved(event.index);
            break;
        case EventKind::Updated:
            m_listener->OnWorkshopItemsUpdated();
            break;
        case EventKind::Submitted:
            m_listener->OnWorkshopItemSubmitted(event.success, m_agreementAccepted);
            break;
        }
    }
    return true;
}

const StoreWorkshopItem* OfflineWorkshop::GetItem(u32 index) const
{
    return index < m_items.size() ? &m_items[index].record : nullptr;
}

bool OfflineWorkshop::ReadItemFolder(const std::string& folderName, StoreWorkshopItem& record) const
{
    using namespace OfflineWorkshopFile;
    const std::string folder = m_root + folderName;
    const std::string preview = folder + "/" + kPreviewName;
    if (preview.size() > kMaxPathBytes)
    {
        Log("Item folder skipped, its path is too long: " + Printable(folderName));
        return false;
    }
    if (KindOf(folder) != PathKind::Folder)
        return false;
    const std::string textPath = folder + "/" + kItemTextName;
    std::string text;
    WorkshopItemText parsed;
    if (!ReadSmallFile(textPath, kMaxWorkshopItemTextBytes, text) || !ParseWorkshopItemText(text, parsed))
    {
        Log("Item folder skipped, it has no readable item.txt of at most 32 KiB: " + Printable(folderName));
        return false;
    }
    record = StoreWorkshopItem();
    record.folder = folder;
    record.previewPath = KindOf(preview) == PathKind::RegularFile ? preview : std::string();
    record.title = parsed.title;
    record.description = parsed.description;
    record.tags = parsed.tags;
    record.owned = parsed.owned;
    record.installed = true;
    return true;
}

std::vector<OfflineWorkshop::FoundItem> OfflineWorkshop::ScanFolder() const
{
    using namespace OfflineWorkshopFile;
    std::vector<FoundItem> found;
    if (m_root.empty() || KindOf(m_root.substr(0, m_root.size() - 1)) != PathKind::Folder)
        return found;
    DIR* dir = ::opendir(m_root.c_str());
    if (dir == nullptr)
        return found;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        if (!IsValidFolderName(name))
        {
            Log("Item folder skipped, its name is refused: " + Printable(name));
            continue;
        }
        if (names.size() == kMaxItems)
        {
            Log("Item folders past the first 1024 are not listed");
            break;
        }
        names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        FoundItem item;
        item.folderName = name;
        if (ReadItemFolder(name, item.record))
            found.push_back(std::move(item));
    }
    return found;
}

void OfflineWorkshop::QueryItems()
{
    const std::vector<FoundItem> found = ScanFolder();
    std::vector<bool> seen(m_items.size(), false);
    for (const FoundItem& item : found)
    {
        const auto known =
            std::find_if(m_items.begin(), m_items.end(),
                         [&](const Item& listed) { return listed.folderName == item.folderName; });
        if (known != m_items.end())
        {
            const u32 index = static_cast<u32>(known - m_items.begin());
            seen[index] = true;
            if (known->unsubscribed)
                continue;
            const bool arrived = !known->record.installed;
            const u32 revision = known->record.revision;
            known->record = item.record;
            known->record.revision = revision + 1;
            if (arrived)
                Queue(EventKind::Installed, index);
            continue;
        }
        if (m_items.size() == kMaxItems)
            break;
        Item added;
        added.folderName = item.folderName;
        added.record = item.record;
        m_items.push_back(std::move(added));
        // Items there at the first query are the list itself, not arrivals.
        if (m_queried)
            Queue(EventKind::Installed, static_cast<u32>(m_items.size() - 1));
    }
    for (u32 index = 0; index < seen.size(); ++index)
    {
        StoreWorkshopItem& record = m_items[index].record;
        if (!seen[index] && record.installed)
        {
            record.installed = false;
            ++record.revision;
            Queue(EventKind::Removed, index);
        }
    }
    m_queried = true;
    Queue(EventKind::Queried);
}

bool OfflineWorkshop::CanSubmit() const
{
    return !m_root.empty();
}

bool OfflineWorkshop::EnsureRoot() const
{
    using namespace OfflineWorkshopFile;
    const std::string store = m_root.substr(0, m_root.size() - std::strlen("workshop/"));
    return MakeFolder(store) && MakeFolder(m_root);
}

std::string OfflineWorkshop::NewFolderName() const
{
    using namespace OfflineWorkshopFile;
    for (u32 number = 1;; ++number)
    {
        const std::string name = std::to_string(number);
        const bool listed = std::any_of(m_items.begin(), m_items.end(),
                                        [&](const Item& item) { return item.folderName == name; });
        if (!listed && KindOf(m_root + name) == PathKind::Missing)
            return name;
    }
}

bool OfflineWorkshop::FillItemFolder(const std::string& target,
                                     const StoreWorkshopSubmission& submission) const
{
    using namespace OfflineWorkshopFile;
    const std::string& staging = submission.stagingFolder;
    DIR* dir = KindOf(staging) == PathKind::Folder ? ::opendir(staging.c_str()) : nullptr;
    if (dir == nullptr)
    {
        Log("Submission refused, the staging folder is not a folder: " + Printable(staging));
        return false;
    }
    std::vector<std::string> files;
    bool tooMany = false;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        // The item's own files are written by the workshop.
        if (name == "." || name == ".." || name == kItemTextName || name == kPreviewName ||
            KindOf(staging + "/" + name) != PathKind::RegularFile)
            continue;
        if (files.size() == kMaxSubmittedFiles)
        {
            tooMany = true;
            break;
        }
        files.push_back(name);
    }
    ::closedir(dir);
    if (tooMany || files.empty())
    {
        Log(tooMany ? "Submission refused, the staging folder holds more than 64 files"
                    : "Submission refused, the staging folder holds no file");
        return false;
    }
    for (const std::string& name : files)
    {
        if (!CopyRegularFile(staging + "/" + name, target + "/" + name, kMaxSubmittedFileBytes))
        {
            Log("Submission failed, a file could not be copied: " + Printable(name));
            return false;
        }
    }
    if (!submission.previewPath.empty() &&
        !CopyRegularFile(submission.previewPath, target + "/" + kPreviewName, kMaxPreviewBytes))
    {
        // The item goes out without a preview.
        Log("Preview picture not copied (not a regular file of at most 1 MiB): " +
            Printable(submission.previewPath));
    }
    WorkshopItemText text;
    text.title = submission.title;
    text.description = submission.description;
    text.tags = submission.tags;
    text.owned = true;
    if (!WriteNewFile(target + "/" + kItemTextName, FormatWorkshopItemText(text)))
    {
        Log("Submission failed, item.txt could not be written");
        return false;
    }
    return true;
}

void OfflineWorkshop::SetRecord(Item& item, const std::string& folderName,
                                const StoreWorkshopSubmission& submission)
{
    const u32 revision = item.record.revision;
    item.folderName = folderName;
    if (!ReadItemFolder(folderName, item.record))
    {
        // Only a folder changed under the workshop's hands gets here: keep
        // what was submitted.
        item.record = StoreWorkshopItem();
        item.record.folder = m_root + folderName;
        item.record.title = submission.title;
        item.record.description = submission.description;
        item.record.tags = submission.tags;
        item.record.owned = true;
        item.record.installed = true;
    }
    item.record.revision = revision + 1;
}

void OfflineWorkshop::SubmitNewItem(const StoreWorkshopSubmission& submission)
{
    using namespace OfflineWorkshopFile;
    bool stored = false;
    if (CanSubmit() && m_items.size() < kMaxItems && EnsureRoot())
    {
        const std::string name = NewFolderName();
        // Made under a hidden name and renamed, so that no scan ever sees
        // half an item.
        const std::string building = m_root + ".new-" + name;
        RemoveTree(building);
        stored = MakeFolder(building) && FillItemFolder(building, submission) &&
                 ::rename(building.c_str(), (m_root + name).c_str()) == 0;
        if (stored)
        {
            m_items.emplace_back();
            SetRecord(m_items.back(), name, submission);
        }
        else
        {
            RemoveTree(building);
        }
    }
    Queue(EventKind::Submitted, 0, stored);
    if (stored)
        Queue(EventKind::Updated);
}

void OfflineWorkshop::SubmitItemUpdate(u32 index, const StoreWorkshopSubmission& submission)
{
    using namespace OfflineWorkshopFile;
    bool stored = false;
    Item* item = index < m_items.size() ? &m_items[index] : nullptr;
    if (item == nullptr || !item->record.installed || !item->record.owned)
    {
        Log("Update refused, the item is not one of the user's own installed items");
    }
    else if (CanSubmit() && EnsureRoot())
    {
        const std::string name = item->folderName;
        const std::string current = m_root + name;
        const std::string building = m_root + ".new-" + name;
        const std::string previous = m_root + ".old-" + name;
        RemoveTree(building);
        RemoveTree(previous);
        if (MakeFolder(building) && FillItemFolder(building, submission) &&
            ::rename(current.c_str(), previous.c_str()) == 0)
        {
            stored = ::rename(building.c_str(), current.c_str()) == 0;
            if (!stored)
                ::rename(previous.c_str(), current.c_str());
        }
        RemoveTree(building);
        RemoveTree(previous);
        if (stored)
            SetRecord(*item, name, submission);
    }
    Queue(EventKind::Submitted, 0, stored);
    if (stored)
        Queue(EventKind::Updated);
}

void OfflineWorkshop::Unsubscribe(u32 index)
{
    if (index >= m_items.size() || m_items[index].unsubscribed)
        return;
    Item& item = m_items[index];
    item.unsubscribed = true;
    if (item.record.installed)
    {
        item.record.installed = false;
        ++item.record.revision;
        Queue(EventKind::Removed, index);
    }
}
} // namespace platform
