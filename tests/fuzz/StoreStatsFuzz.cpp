// Feeds arbitrary text to the store statistics reader: in memory, and as the
// file of the offline store's signed-in user, fetched as a game fetches it.
// Both must agree on whether the record is whole, and an accepted record
// must format and read back to the same values.
//
// With VX_FUZZ_WRITE_SEED set, writes a formatted record to that path and
// exits: scripts/fuzz uses it as the seed corpus.
#include "FuzzScratch.h"

#include "platform/store/OfflineStore.h"
#include "platform/store/StoreStatsFile.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace
{
using namespace platform;

class RetrieveOutcome final : public StoreUserStatsAndAchievementsRetrieveListener
{
public:
    void OnUserStatsAndAchievementsRetrieveSuccess(StoreUserId) override { m_outcome = Outcome::Retrieved; }
    void OnUserStatsAndAchievementsRetrieveFailure(StoreUserId, u32) override { m_outcome = Outcome::Failed; }

    enum class Outcome
    {
        None,
        Retrieved,
        Failed,
    };
    Outcome m_outcome = Outcome::None;
};

// One store for the process, signed in, keeping its user's file in the
// scratch folder.
struct SignedInStore
{
    SignedInStore()
    {
        StoreInitOptions options;
        options.storageFolder = FuzzScratchFolder();
        ::mkdir((options.storageFolder + "/store").c_str(), 0700);
        if (!m_store.Init(options))
        {
            std::abort();
        }
        m_store.User()->SignIn();
        m_store.ListenerRegistrar()->Register(StoreListenerKind::UserStatsAndAchievementsRetrieve,
                                              &m_outcome);
        m_store.ProcessData();
        m_statsPath = m_store.StatsFilePath();
    }
    ~SignedInStore() { m_store.Shutdown(); }

    OfflineStore m_store;
    RetrieveOutcome m_outcome;
    std::string m_statsPath;
};

bool SameRecord(const StoreStatsRecord& a, const StoreStatsRecord& b)
{
    return a.ints == b.ints && a.floats == b.floats && a.achievements == b.achievements;
}

void WriteSeed(const char* path)
{
    StoreStatsRecord record;
    record.ints["days_survived"] = 41;
    record.ints["shelter.rooms"] = -3;
    record.floats["distance_walked"] = 1234.5f;
    record.floats["tiny"] = 1.0e-40f;
    record.achievements["FIRST_NIGHT"] = 1700000000u;
    record.achievements["locked-one"] = 0;
    std::exit(WriteSeedFile(path, FormatStoreStats(record)) ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeed(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > kMaxStoreStatsFileBytes)
    {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    StoreStatsRecord record;
    std::string error;
    const bool accepted = ParseStoreStats(text, record, error);
    if (accepted)
    {
        StoreStatsRecord again;
        if (!ParseStoreStats(FormatStoreStats(record), again, error) || !SameRecord(record, again))
        {
            __builtin_trap(); // what was accepted must write and read back
        }
    }

    static SignedInStore s_signedIn;
    if (!WriteScratchFile(s_signedIn.m_statsPath, data, size))
    {
        return 0;
    }
    s_signedIn.m_outcome.m_outcome = RetrieveOutcome::Outcome::None;
    s_signedIn.m_store.Stats()->RequestUserStatsAndAchievements();
    s_signedIn.m_store.ProcessData();
    const RetrieveOutcome::Outcome expected =
        accepted ? RetrieveOutcome::Outcome::Retrieved : RetrieveOutcome::Outcome::Failed;
    if (s_signedIn.m_outcome.m_outcome != expected)
    {
        __builtin_trap(); // the file and the text must read the same
    }
    if (accepted && !record.ints.empty())
    {
        i32 value = 0;
        const auto& [name, stored] = *record.ints.begin();
        if (!s_signedIn.m_store.Stats()->GetStatInt(name.c_str(), value) || value != stored)
        {
            __builtin_trap();
        }
    }
    return 0;
}
