// The community translations against a loopback HTTPS server with its own
// certificate authority: the catalogue merged into the entries, packs
// downloaded, checked, written and loaded, and everything that must fail
// failing without writing anything.
#include "game/content/DravonTovelEntries.h"
#include "game/content/DravonTovelManager.h"

#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "localization/StringManager.h"
#include "localization/fonts/LanguagePackFont.h"
#include "localization/fonts/LanguagePackRecords.h"
#include "localization/fonts/LanguagePackWriter.h"
#include "reflection/config/ProjectConfig.h"
#include "resources/ResourceManager.h"
#include "support/FileFaults.h"
#include "support/HttpsStub.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace TovelManagerTestFile
{
namespace fs = std::filesystem;
using testsupport::HttpsStub;

// The path under which the stub serves the catalogue and at which a request is expected to arrive.
constexpr const char* kCatalogue = "/translation/kelderwick/translationdetails";
// The id of the pack the tests download: no table language has it.
constexpr LanguageID kPackLanguage = LanguageID::FromString("6A1F0C2E-4B7D-4E11-9C3A-0D5E8F2B7A41");

// The catalogue fields that the tests vary; CatalogueJson writes the same values for the others in
// every item.
struct Translation
{
    std::string name;
    std::string genDate;
    std::string url;
};

// Writes a comment line ahead of the array and an unknown array field into each item, so every
// test that merges a catalogue also shows that the reader accepts both. The texts go in unescaped,
// so they must hold no quote or backslash.
std::string CatalogueJson(const std::vector<Translation>& translations)
{
    std::string json = "// the service's answer\n[";
    for (const Translation& translation : translations)
    {
        // A closing brace at the end means an item has been written, so the comma goes between
        // items and never before the first.
        if (json.back() == '}')
            json += ",";
        // The id is 7 in every item, so entries can only be told apart by their translation name.
        json += "{\"Id\": \"7\", \"Game\": \"Kelderwick\", \"GameId\": \"kw\", \"GenDate\": \"" +
                translation.genDate + "\", \"ShortTranslationName\": \"tr\", \"TranslationName\": \"" +
                translation.name + "\", \"VersionNumber\": \"1.2\", \"DownloadUrl\": \"" + translation.url +
                "\", \"Author\": \"Ayla\", \"Unknown\": [1, 2]}";
    }
    return json + "]";
}

// A language pack with one string and one font (a pack without fonts gives
// the string manager no table).
std::string PackBytes(const char* key, const std::u16string& text)
{
    LanguagePackHeader header;
    // The pack has to carry the id that the tests later pass to GetString, or its strings would
    // not be found.
    std::memcpy(header.m_guid.m_bytes, kPackLanguage.GUID, sizeof(kPackLanguage.GUID));
    header.m_languageName = MemCopyText("Community");
    LanguagePackFont font;
    font.m_fontId.Set("Body");
    font.m_fontName.Set("CommunityBody");
    std::vector<u8> bytes;
    // The parts follow one another without separators, so their order matters, and the font count
    // has to equal the number of fonts appended after it.
    LanguagePackWriter::AppendHeader(bytes, header);
    LanguagePackWriter::AppendStringTable(bytes, {{key, text}});
    LanguagePackWriter::AppendFontCount(bytes, 1);
    LanguagePackWriter::AppendFont(bytes, font, {});
    // Built from the byte range, since a pack may contain zero bytes that would end a C string.
    return std::string(bytes.begin(), bytes.end());
}

// Keeps the status of each event in the order heard. The callback casts its target back to this
// type, so it must only be registered together with a TovelStatusRecorder.
class TovelStatusRecorder : public SafePointerRoot
{
public:
    std::vector<u64> Heard;
    static void OnEvent(SafePointerRoot* target, UIEventInfo* event)
    {
        static_cast<TovelStatusRecorder*>(target)->Heard.push_back(event->userData);
    }
};

class TovelManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stub.IsRunning()) << m_stub.Error();
        // The mounts come before the resource manager and InitTovel, which reads entries from the
        // locals folder.
        for (const char* mount : {"locals", "localizations", "programDir", "Common"})
        {
            fs::create_directories(m_home.Path() + "/" + mount);
            ASSERT_TRUE(FileSystem::Get().MountDirectory(mount, (m_home.Path() + "/" + mount).c_str()));
        }
        ASSERT_TRUE(ResourceManager::Get().Init(false));
        // The global string manager is swapped for the fixture's own, so a loaded pack leaves no
        // strings behind for other tests.
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        m_manager.InitTovel();
        // Must follow InitTovel, which takes the service from the project configuration; here the
        // stub replaces it.
        UseStub(m_stub);
        m_manager.AddTovelListener(&m_listener, &TovelStatusRecorder::OnEvent);
    }

    void TearDown() override
    {
        // Clearing ends a request that is still running while the resource manager and the mounts
        // are still there.
        m_manager.ClearTovel();
        ResourceManager::Get().Flush();
        ResourceManager::Get().Close();
        // The global pointer is put back before its object is destroyed, so it never points at a
        // dead manager.
        g_stringManager = m_savedStrings;
        m_strings.reset();
        FileSystem::Get().UnmountAll();
    }

    void UseStub(const HttpsStub& stub)
    {
        m_manager.SetService(stub.Address().c_str(), stub.AuthorityFile().c_str());
    }

    // Lets the posted request run to its end, polls once and answers what
    // the listener heard.
    std::vector<u64> Finish()
    {
        // Events are sent from the poll, not while the request runs. The list is emptied between
        // the two, so the answer holds exactly what this one poll sent.
        ResourceManager::Get().Flush();
        m_listener.Heard.clear();
        m_manager.PollTovel();
        return m_listener.Heard;
    }

    void ServeCatalogue(const std::vector<Translation>& translations)
    {
        HttpsStub::Response response;
        response.body = CatalogueJson(translations);
        // Serving a path again replaces its earlier answer, which is how tests change the
        // catalogue between requests.
        m_stub.Serve(kCatalogue, response);
    }

    // Lists the translation "Community" whose pack is served at "/pack".
    void ListCommunityTranslation()
    {
        ServeCatalogue({{"Community", "2024-05-01", m_stub.Address() + "/pack"}});
        // A failed assertion in here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(m_manager.RequestCatalogue());
        ASSERT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusCatalogueFetched}));
    }

    DravonTovelEntry Entry(const char* name) const
    {
        // A name that is not listed fails the expectation and gives back a default entry, so
        // callers need no check of their own.
        DravonTovelEntry entry;
        EXPECT_TRUE(m_manager.CopyEntry(NameString(name), entry)) << name;
        return entry;
    }

    std::string Packs() const { return m_home.Path() + "/locals/LocalizationPacks"; }

    // Every file under the user's folder, relative to it.
    std::vector<std::string> UserFiles() const
    {
        std::vector<std::string> files;
        for (const auto& item : fs::recursive_directory_iterator(m_home.Path() + "/locals"))
        {
            if (item.is_regular_file())
                files.push_back(fs::relative(item.path(), m_home.Path() + "/locals").string());
        }
        // Directory iteration has no defined order, so the list is sorted before it is compared.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Members are destroyed in reverse order, so the temporary folder outlives the stub, the
    // manager and the string manager that use it.
    testsupport::TempHome m_home;
    HttpsStub m_stub;
    DravonTovelManager m_manager;
    TovelStatusRecorder m_listener;
    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
};
} // namespace TovelManagerTestFile

using namespace TovelManagerTestFile;

TEST(TovelFileName, ANameBecomesOnePlainComponentOrIsRefused)
{
    // Replacement works byte by byte: the two UTF-8 bytes of one accented letter become two
    // underscores, and the four leading "../" become twelve. Spaces stay. Three dots turn into
    // underscores, whereas one or two dots, like an empty name, are refused outright.
    const struct
    {
        const char* name;
        const char* file; // null: refused
    } cases[] = {
        {"Polski (community)", "Polski _community_"},
        {"../../../../etc/passwd", "____________etc_passwd"},
        {"a\\b:c|d", "a_b_c_d"},
        {"Espa\xC3\xB1ol", "Espa__ol"},
        {"...", "___"},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
    };
    for (const auto& c : cases)
    {
        char file[kTovelFileNameLimit + 1];
        EXPECT_EQ(MakeTovelFileName(NameString(c.name), file), c.file != nullptr) << c.name;
        // A refusal also leaves an empty string in the buffer, so it can be read either way.
        EXPECT_STREQ(file, c.file != nullptr ? c.file : "") << c.name;
    }
    // A name that is too long is cut to the limit, not refused; the extra byte holds the
    // terminator.
    char file[kTovelFileNameLimit + 1];
    ASSERT_TRUE(MakeTovelFileName(NameString(std::string(1000, 'x').c_str()), file));
    EXPECT_EQ(std::strlen(file), kTovelFileNameLimit);
}

TEST(TovelCatalogueMerge, RepeatsUpdateOnlyOnANewDateAndBadBodiesChangeNothing)
{
    DravonTovelEntries entries;
    LogCapture log;
    // The first Polski creates the entry with date 1. The second has the same date, so its address
    // is ignored. The last has date 2, so it brings its address and raises the flag, while the
    // stored date stays 1.
    const std::string first = CatalogueJson({{"Polski", "1", "https://a/1"},
                                             {"Polski", "1", "https://a/ignored"},
                                             {"Deutsch", "5", "https://a/de"},
                                             {"Polski", "2", "https://a/2"}});
    entries.MergeCatalogue(first.data(), static_cast<u32>(first.size()));
    ASSERT_EQ(entries.GetCount(), 2);
    const DravonTovelEntry* polish = entries.Find(NameString("Polski"));
    ASSERT_NE(polish, nullptr);
    EXPECT_STREQ(polish->m_genDate.c_str(), "1");
    EXPECT_STREQ(polish->m_downloadUrl.c_str(), "https://a/2");
    EXPECT_TRUE(polish->m_isNewsetVersionAvailable);
    EXPECT_FALSE(entries.Find(NameString("Deutsch"))->m_isNewsetVersionAvailable);
    // Entries keep the order of their first appearance, which puts Deutsch at index 1.
    EXPECT_STREQ(entries.GetAt(1)->m_author.c_str(), "Ayla");
    // Every item is logged, repeats included: four lines for two entries.
    EXPECT_EQ(log.Count("[DravonTovel] Id: 7\tGame: Kelderwick\tGameId: kw\tGenDate: "), 4);

    // In turn: nothing, a cut-off array, an object instead of an array, items that are no objects,
    // names that are refused or missing, and a listed name whose date is a number. The last must
    // not flag the entry it names.
    const char* bad[] = {
        "",
        "[{\"TranslationName\": \"Nowy\",",
        "{\"TranslationName\": \"Nowy\"}",
        "[1, \"Nowy\", [], null]",
        "[{\"TranslationName\": \"..\"}, {\"TranslationName\": {\"x\": 1}}, {}]",
        "[{\"TranslationName\": \"Deutsch\", \"GenDate\": 5}]",
    };
    for (const char* body : bad)
    {
        entries.MergeCatalogue(body, static_cast<u32>(std::strlen(body)));
        EXPECT_EQ(entries.GetCount(), 2) << body;
        EXPECT_FALSE(entries.Find(NameString("Deutsch"))->m_isNewsetVersionAvailable) << body;
    }
    // Nesting past the reader's limit is refused, not thrown.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The deep nesting goes through the same call; the test reaching its next line shows that
    // neither an exception nor an exhausted stack ended it.
    entries.MergeCatalogue(deep.data(), static_cast<u32>(deep.size()));
    EXPECT_EQ(entries.GetCount(), 2);
}

TEST_F(TovelManagerTest, TheConfiguredServicesCatalogueListsNewEntriesAndFlagsNewerOnes)
{
    // The service as the project configuration names it; the shipped one
    // names none.
    const NameString savedAddress = g_projectConfig.m_translationServiceAddress;
    const NameString savedAuthority = g_projectConfig.m_translationServiceAuthority;
    // The trailing slash is deliberate: the path and the logged address checked below still have a
    // single slash where the two are joined.
    g_projectConfig.m_translationServiceAddress.Set((m_stub.Address() + "/").c_str());
    g_projectConfig.m_translationServiceAuthority.Set(m_stub.AuthorityFile().c_str());
    // The fixture's manager was already pointed at the stub by SetService, so the configured
    // address needs a manager of its own.
    DravonTovelManager configured;
    configured.InitTovel();
    g_projectConfig.m_translationServiceAddress = savedAddress;
    g_projectConfig.m_translationServiceAuthority = savedAuthority;
    EXPECT_TRUE(configured.IsInitialised());
    configured.AddTovelListener(&m_listener, &TovelStatusRecorder::OnEvent);

    LogCapture log;
    ServeCatalogue({{"Polski", "2024-01-01", "https://x/pl"}, {"Cestina", "2024-02-02", "https://x/cs"}});
    ASSERT_TRUE(configured.RequestCatalogue());
    // Finish polls the fixture's manager, so its steps are repeated here for this one.
    ResourceManager::Get().Flush();
    m_listener.Heard.clear();
    configured.PollTovel();
    EXPECT_EQ(m_listener.Heard, (std::vector<u64>{DravonTovelManager::kStatusCatalogueFetched}));
    // The event carries the outcome; the manager's own status is back to idle after the poll.
    EXPECT_EQ(configured.GetStatus(), DravonTovelManager::kStatusIdle);
    ASSERT_EQ(m_stub.Requests().size(), 1u);
    EXPECT_EQ(m_stub.Requests()[0].path, kCatalogue);
    EXPECT_EQ(m_stub.Requests()[0].userAgent, "Kelw");
    EXPECT_TRUE(log.Contains("[DravonTovel] Downloading: " + m_stub.Address() + kCatalogue));

    DynarraySafe<DravonTovelEntry> listed;
    configured.CopyEntries(listed);
    ASSERT_EQ(listed.Size(), 2);
    EXPECT_STREQ(listed[0].m_translationName.c_str(), "Polski");
    EXPECT_STREQ(listed[1].m_downloadUrl.c_str(), "https://x/cs");
    EXPECT_FALSE(listed[0].m_downloaded);
    EXPECT_TRUE(listed[0].m_filePath.IsEmpty());

    // A later catalogue: a new date flags the entry and brings its address;
    // the same date changes nothing.
    ServeCatalogue({{"Polski", "2024-03-03", "https://x/pl2"}, {"Cestina", "2024-02-02", "https://x/other"}});
    ASSERT_TRUE(configured.RequestCatalogue());
    ResourceManager::Get().Flush();
    configured.PollTovel();
    // Copying replaces what the array held: the size is 2 again, not 4.
    configured.CopyEntries(listed);
    ASSERT_EQ(listed.Size(), 2);
    EXPECT_TRUE(listed[0].m_isNewsetVersionAvailable);
    // The date still names the version first listed, while the address already leads to the newer
    // one.
    EXPECT_STREQ(listed[0].m_genDate.c_str(), "2024-01-01");
    EXPECT_STREQ(listed[0].m_downloadUrl.c_str(), "https://x/pl2");
    EXPECT_FALSE(listed[1].m_isNewsetVersionAvailable);
    // Cestina came with its old date, so the other address in the second catalogue is not taken
    // over.
    EXPECT_STREQ(listed[1].m_downloadUrl.c_str(), "https://x/cs");
    configured.ClearTovel();
    EXPECT_EQ(configured.GetEntryCount(), 0);
}

TEST_F(TovelManagerTest, AFailedCatalogueIsHeardAsFourAndChangesNoEntry)
{
    ListCommunityTranslation();
    // One byte over the limit even without the brackets. Spaces inside an array are valid JSON, so
    // only the size can be the reason for refusing it.
    const std::string big(DravonTovelManager::kMaxCatalogueBytes + 1, ' ');
    // Its own authority file is used with it, so the certificate chain holds and only the host
    // name does not match.
    HttpsStub otherName(HttpsStub::CertificateName::Other);
    ASSERT_TRUE(otherName.IsRunning()) << otherName.Error();
    const struct
    {
        const char* what;
        // Run after the service and the catalogue have been reset, so each case states only what
        // differs.
        std::function<void()> arrange;
    } cases[] = {
        {"no service", [&] { m_manager.SetService("", nullptr); }},
        {"plain http",
         [&]
         {
             // Dropping five characters removes "https" and leaves the rest of the address, to
             // which "http" is put in front.
             std::string address = m_stub.Address();
             m_manager.SetService(("http" + address.substr(5)).c_str(), m_stub.AuthorityFile().c_str());
         }},
        {"a 404",
         [&] {
             m_stub.Serve(kCatalogue, {404, "Not Found"});
         }},
        {"a body over the limit, announced",
         [&] {
             m_stub.Serve(kCatalogue, {200, "[" + big + "]"});
         }},
        {"a body over the limit, unannounced",
         [&]
         {
             HttpsStub::Response response{200, "[" + big + "]"};
             // Without an announced length the limit has to take effect while the body arrives.
             response.announceLength = false;
             m_stub.Serve(kCatalogue, response);
         }},
        {"an authority not trusted", [&] { m_manager.SetService(m_stub.Address().c_str(), ""); }},
        {"a certificate for another host", [&] { UseStub(otherName); }},
        {"a redirect to plain http",
         [&]
         {
             HttpsStub::Response response{302, ""};
             response.headers = {{"Location", "http" + m_stub.Address().substr(5) + "/moved"}};
             m_stub.Serve(kCatalogue, response);
             // The target would answer with a usable catalogue, so following the redirect would
             // show as an additional entry.
             m_stub.Serve("/moved", {200, CatalogueJson({{"Moved", "1", "https://x/m"}})});
         }},
    };
    for (const auto& c : cases)
    {
        // Undoes what the previous case did to the service; the catalogue is served afresh for the
        // same reason.
        UseStub(m_stub);
        // Merging this answer could not go unnoticed: the late date would flag Community and New
        // would make a second entry.
        ServeCatalogue({{"Community", "2099-01-01", "https://x/changed"}, {"New", "1", "https://x/new"}});
        c.arrange();
        LogCapture log;
        // The result is not looked at, because the failure is judged by the event, which must come
        // even when no service is set.
        m_manager.RequestCatalogue();
        EXPECT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusCatalogueFailed})) << c.what;
        EXPECT_EQ(m_manager.GetEntryCount(), 1) << c.what;
        EXPECT_FALSE(Entry("Community").m_isNewsetVersionAvailable) << c.what;
        // The reason differs from case to case, but each failure logs exactly one of these three
        // messages.
        EXPECT_EQ(log.Count("[DravonTovel] curl_easy_perform() failed: ") +
                      log.Count("[DravonTovel] No translation service is set") +
                      log.Count(" answered with code 404"),
                  1)
            << c.what << "\n"
            << log.All();
    }

    // A redirect that stays on https is followed.
    UseStub(m_stub);
    HttpsStub::Response moved{301, ""};
    moved.headers = {{"Location", m_stub.Address() + "/moved"}};
    m_stub.Serve(kCatalogue, moved);
    m_stub.Serve("/moved", {200, CatalogueJson({{"Moved", "1", "https://x/m"}})});
    m_manager.RequestCatalogue();
    EXPECT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusCatalogueFetched}));
    // Community stays although the new catalogue does not name it: merging adds and updates but
    // removes nothing.
    EXPECT_EQ(m_manager.GetEntryCount(), 2);
}

TEST_F(TovelManagerTest, ADownloadIsHeardAsDoneThenLoadedAndItsEntryIsReadBackAtStartUp)
{
    ListCommunityTranslation();
    const std::string pack = PackBytes("Menu/Title", u"Schronienie");
    m_stub.Serve("/pack", {200, pack});
    ASSERT_TRUE(m_manager.RequestDownload(Entry("Community")));
    // One poll sends both events, the finished download before the loaded pack.
    EXPECT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusDownloaded,
                                          DravonTovelManager::kStatusPackLoaded}));
    EXPECT_EQ(m_manager.GetStatus(), DravonTovelManager::kStatusIdle);

    EXPECT_EQ(testsupport::ReadFileBytes(Packs() + "/Community.lngp"), pack);
    const DravonTovelEntry downloaded = Entry("Community");
    EXPECT_TRUE(downloaded.m_downloaded);
    // The stored path has no extension and is relative to the locals mount; the pack and the entry
    // share it, with .lngp and .bin.
    EXPECT_STREQ(downloaded.m_filePath.c_str(), "LocalizationPacks/Community");
    EXPECT_FALSE(downloaded.m_isNewsetVersionAvailable);
    // The pack's strings are the string manager's now.
    const unichar* title = g_stringManager->GetString("Menu/Title", kPackLanguage, false, false);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(title)), u"Schronienie");

    // The same date again leaves the entry as it was.
    ListCommunityTranslation();
    EXPECT_FALSE(Entry("Community").m_isNewsetVersionAvailable);

    // This manager makes no request, so whatever it knows of the translation was read from the
    // entry's file.
    DravonTovelManager restarted;
    restarted.InitTovel();
    DravonTovelEntry read;
    ASSERT_TRUE(restarted.CopyEntry(NameString("Community"), read));
    EXPECT_TRUE(read.m_downloaded);
    EXPECT_STREQ(read.m_filePath.c_str(), "LocalizationPacks/Community");
    EXPECT_STREQ(read.m_downloadUrl.c_str(), (m_stub.Address() + "/pack").c_str());
    EXPECT_STREQ(read.m_author.c_str(), "Ayla");
}

TEST_F(TovelManagerTest, AFailedDownloadIsHeardAsTwoAndLeavesTheEntryNotDownloaded)
{
    ListCommunityTranslation();
    const std::string pack = PackBytes("Menu/Title", u"Schronienie");
    const std::string address = m_stub.Address();
    const struct
    {
        const char* what;
        std::string url;
        HttpsStub::Response response;
        // An empty function means no fault. Otherwise the returned object keeps the fault active
        // for as long as it lives.
        std::function<std::unique_ptr<testsupport::ScopedFileFault>()> fault;
        std::vector<std::string> files; // left in the packs folder
    } cases[] = {
        {"a 404", address + "/pack", {404, pack}, nullptr, {}},
        {"not a language pack", address + "/pack", {200, "this is no pack at all"}, nullptr, {}},
        {"a body over the limit",
         address + "/pack",
         {200, std::string(DravonTovelManager::kMaxPackBytes + 1, 'p')},
         nullptr,
         {}},
        {"a file address", "file://" + m_home.Path() + "/locals/secret", {200, pack}, nullptr, {}},
        {"a plain http address", "http" + address.substr(5) + "/pack", {200, pack}, nullptr, {}},
        {"the pack cannot be written",
         address + "/pack",
         {200, pack},
         [] { return std::make_unique<testsupport::ScopedFileFault>(testsupport::FileFault::Create); },
         {}},
        {"the entry cannot be written",
         address + "/pack",
         {200, pack},
         [&]
         {
             // With the pack's size given, the pack is still written in full and the entry's file
             // after it fails. That is why this case alone leaves a file behind.
             return std::make_unique<testsupport::ScopedFileFault>(testsupport::FileFault::ShortWrite,
                                                                   static_cast<u32>(pack.size()));
         },
         {"Community.lngp"}},
    };
    // A valid pack, so the file address must fail because of its scheme and not because of what it
    // leads to.
    testsupport::WriteFileBytes(m_home.Path() + "/locals/secret", pack);
    for (const auto& c : cases)
    {
        fs::remove_all(Packs());
        fs::create_directories(Packs());
        ServeCatalogue({{"Community", "2024-05-01", c.url}});
        // The date is the same in every case, so a merge into the existing entry would keep the
        // first address. Clearing lists the entry anew with the address of this case.
        m_manager.ClearTovel();
        ASSERT_TRUE(m_manager.RequestCatalogue());
        ASSERT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusCatalogueFetched}));
        m_stub.Serve("/pack", c.response);
        {
            // Limits the fault to the request: the flush makes the writing happen inside the
            // block, and the fault is gone before the poll and the look into the folder.
            auto fault = c.fault ? c.fault() : nullptr;
            // Even an address with the wrong scheme is accepted at this point; the refusal arrives
            // as an event.
            EXPECT_TRUE(m_manager.RequestDownload(Entry("Community"))) << c.what;
            ResourceManager::Get().Flush();
        }
        EXPECT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusDownloadFailed})) << c.what;
        EXPECT_FALSE(Entry("Community").m_downloaded) << c.what;
        std::vector<std::string> left;
        for (const auto& item : fs::directory_iterator(Packs()))
            left.push_back(item.path().filename().string());
        EXPECT_EQ(left, c.files) << c.what;
    }
    // Checked once after all cases: none of them may have loaded the pack's string.
    EXPECT_EQ(g_stringManager->GetString("Menu/Title", kPackLanguage, false, false), nullptr);
}

TEST_F(TovelManagerTest, HostileNamesStayInsideThePacksFolderOrAreNotListed)
{
    const std::string url = m_stub.Address() + "/pack";
    // The first name is turned into one plain component and listed; the other three cannot name a
    // file and are left out, each with a log line.
    ServeCatalogue({{"../../../escape", "1", url}, {"..", "1", url}, {".", "1", url}, {"", "1", url}});
    LogCapture log;
    ASSERT_TRUE(m_manager.RequestCatalogue());
    EXPECT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusCatalogueFetched}));
    ASSERT_EQ(m_manager.GetEntryCount(), 1);
    EXPECT_EQ(log.Count("is left out: its name cannot name a file"), 3);

    m_stub.Serve("/pack", {200, PackBytes("Menu/Title", u"x")});
    // The entry is still found under the name the service gave; only its file name is changed.
    ASSERT_TRUE(m_manager.RequestDownload(Entry("../../../escape")));
    EXPECT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusDownloaded,
                                          DravonTovelManager::kStatusPackLoaded}));
    // Each of the nine characters before "escape" has become an underscore.
    EXPECT_STREQ(Entry("../../../escape").m_filePath.c_str(), "LocalizationPacks/_________escape");
    const std::vector<std::string> expected = {"LocalizationPacks/_________escape.bin",
                                               "LocalizationPacks/_________escape.lngp",
                                               "LocalizationPacks/_________escape.lngp.xml"};
    std::vector<std::string> files = UserFiles();
    // Keeps only paths that begin with the packs folder: rfind with position 0 can match nowhere
    // but at the start.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::string& file)
                               { return file.rfind("LocalizationPacks/", 0) != 0; }),
                files.end());
    EXPECT_EQ(files, expected);
    EXPECT_FALSE(fs::exists(m_home.Path() + "/escape.lngp"));
    // Three levels up from the packs folder is the parent of the temporary home, where the
    // unchanged name would have led.
    EXPECT_FALSE(fs::exists(m_home.Path() + "/../escape.lngp"));
}

TEST_F(TovelManagerTest, StartUpReadsEveryNamedBinFileAndRefusesTheRest)
{
    // Writes a real entry file under any file name, so that file name and translation name can be
    // varied independently.
    auto entryFile = [&](const std::string& file, const char* translationName)
    {
        DravonTovelEntry entry;
        entry.m_translationName.Set(translationName);
        entry.m_author.Set(file.c_str());
        ASSERT_TRUE(entry.SolidSerializeToFile(file.c_str(), nullptr, "locals/LocalizationPacks", 0));
    };
    entryFile("a.bin", "Single");
    entryFile("long name.bin", "Long");
    // Nothing stands before the extension, so this file is passed over.
    entryFile(".bin", "Bare");
    // Holds a name that another file has too; one of the two is listed and the test does not ask
    // which.
    entryFile("same.bin", "Long");
    entryFile("hostile.bin", "..");
    // The extension is matched with its case, so this one is not read.
    entryFile("other.BIN", "Upper");
    entryFile("pack.lngp", "Pack");
    // A folder with a matching name must not be taken for an entry.
    fs::create_directories(Packs() + "/folder.bin");
    // The length is given because the bytes contain zeros, at which a C string would end.
    testsupport::WriteFileBytes(Packs() + "/broken.bin", std::string("\x40\0\0\0trunc", 9));

    // The fixture's manager went through InitTovel before these files existed, so a new one has to
    // read them.
    DravonTovelManager manager;
    LogCapture log;
    manager.InitTovel();
    DynarraySafe<DravonTovelEntry> entries;
    manager.CopyEntries(entries);
    std::vector<std::string> names;
    for (const DravonTovelEntry& entry : entries)
        names.push_back(entry.m_translationName.c_str());
    // The order in which the folder is read is not fixed, so the names are sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Long", "Single"}));
    EXPECT_EQ(log.Count("is left out: it is listed already"), 1);
    EXPECT_EQ(log.Count("is left out: its name cannot name a file"), 1);
    EXPECT_EQ(log.Count("broken.bin cannot be read"), 1);

    // Without a folder to write in it says so and goes on.
    FileSystem::Get().UnmountAll();
    DravonTovelManager unmounted;
    unmounted.InitTovel();
    EXPECT_TRUE(unmounted.IsInitialised());
    EXPECT_TRUE(log.Contains("CUSTOM CONTENT: Couldn't create mods directory locals/LocalizationPacks"));
    // Puts the mounts back, so TearDown finds the same folders as after SetUp.
    for (const char* mount : {"locals", "localizations", "programDir", "Common"})
        ASSERT_TRUE(FileSystem::Get().MountDirectory(mount, (m_home.Path() + "/" + mount).c_str()));
}

TEST_F(TovelManagerTest, RequestsAndPollsWaitWhileARequestRuns)
{
    ListCommunityTranslation();
    HttpsStub::Response held{200, CatalogueJson({{"Later", "1", "https://x/l"}})};
    // The stub keeps this answer back until ReleaseHeld, so the request is certain to be running
    // during the checks.
    held.hold = true;
    m_stub.Serve(kCatalogue, held);
    m_stub.Serve("/pack", {200, PackBytes("Menu/Title", u"x")});
    ASSERT_TRUE(m_manager.RequestCatalogue());
    // Returns once the request has reached the server; only then is the manager known to be in the
    // middle of it.
    ASSERT_TRUE(m_stub.WaitForHeldRequest());
    EXPECT_TRUE(m_manager.IsBusy());
    // Requests made meanwhile are refused, not queued.
    EXPECT_FALSE(m_manager.RequestDownload(Entry("Community")));
    EXPECT_FALSE(m_manager.RequestCatalogue());
    m_listener.Heard.clear();
    m_manager.PollTovel();
    EXPECT_TRUE(m_listener.Heard.empty());

    // Has to come before Finish, whose flush waits for the request to end.
    m_stub.ReleaseHeld();
    EXPECT_EQ(Finish(), (std::vector<u64>{DravonTovelManager::kStatusCatalogueFetched}));
    // One request from the listing and one held: the refused ones never reached the server.
    EXPECT_EQ(m_stub.Requests().size(), 2u);
    EXPECT_EQ(m_manager.GetEntryCount(), 2);
    EXPECT_FALSE(Entry("Community").m_downloaded);
    // An entry that is not listed is not downloaded.
    DravonTovelEntry unknown;
    unknown.m_translationName.Set("Unknown");
    // Refused before anything is posted, so the manager does not become busy.
    EXPECT_FALSE(m_manager.RequestDownload(unknown));
    EXPECT_FALSE(m_manager.IsBusy());
}

TEST_F(TovelManagerTest, ClearingEndsARunningDownloadWithoutWritingAnything)
{
    ListCommunityTranslation();
    HttpsStub::Response held{200, PackBytes("Menu/Title", u"x")};
    held.hold = true;
    m_stub.Serve("/pack", held);
    ASSERT_TRUE(m_manager.RequestDownload(Entry("Community")));
    // Makes sure that the download is under way, so that clearing has a running transfer to end.
    ASSERT_TRUE(m_stub.WaitForHeldRequest());
    ASSERT_TRUE(m_manager.IsBusy());

    m_manager.ClearTovel();
    // Checked without a flush: by the time ClearTovel returns the request has ended, although the
    // stub never released its answer.
    EXPECT_FALSE(m_manager.IsBusy());
    EXPECT_EQ(m_manager.GetEntryCount(), 0);
    EXPECT_EQ(m_manager.GetStatus(), DravonTovelManager::kStatusIdle);
    m_listener.Heard.clear();
    // An ended download is reported neither as done nor as failed.
    m_manager.PollTovel();
    EXPECT_TRUE(m_listener.Heard.empty());
    EXPECT_FALSE(fs::exists(Packs() + "/Community.lngp"));
    EXPECT_FALSE(fs::exists(Packs() + "/Community.bin"));
    // The server saw the client go.
    EXPECT_TRUE(m_stub.WaitUntilIdle());

    // The manager works on afterwards.
    ListCommunityTranslation();
    // The service set before is still in use, since the listing succeeds without setting it again.
    EXPECT_EQ(m_manager.GetEntryCount(), 1);
}
