/*
 * Runs one blocking GET through libcurl and gathers the answer in a byte array.
 * PerformTovelTransfer creates a handle, lets Configure set the options and hook in two callbacks,
 * then waits in curl_easy_perform. Meanwhile CollectBody appends the arriving pieces and
 * ReportProgress watches the caller's abort flag. A Collector on the stack takes the body and its
 * limit into the callback and brings back whether the limit was passed, which libcurl's own result
 * code would not tell. Apart from the one-time initialisation, each call works on its own handle
 * and collector.
 */
#include "game/content/DravonTovelTransfer.h"

#include "core/log/GameConsole.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace DravonTovelTransferFile
{
// These constants are long because curl_easy_setopt reads numeric options from variable arguments
// as long; a plain int there would be misread on some platforms.
constexpr long kConnectTimeoutSeconds = 30;
// Covers the whole request, connecting and redirects included. A body of 32 MiB has to average
// about 546 KiB per second to arrive in time.
constexpr long kTotalTimeoutSeconds = 60;
constexpr long kMaxRedirects = 8;
constexpr const char* kUserAgent = "Kelw";
constexpr u64 kFirstBodyCapacity = 64 * 1024;

struct Collector
{
    Dynarray<u8>* body = nullptr;
    u32 maxBytes = 0;
    bool tooLarge = false;
    bool outOfMemory = false;
};

// libcurl's one global initialisation, all features, before the first
// handle: its own initialisation is not safe against a second thread.
void InitialiseOnce()
{
    static std::once_flag s_once;
    // A second thread arriving here waits until the first call has returned, so neither reaches
    // curl_easy_init too early.
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

// libcurl calls this for each piece of the body and expects the number of bytes handed in as the
// result. A smaller number makes it end the transfer with CURLE_WRITE_ERROR, which is how the
// `return 0` lines stop it.
size_t CollectBody(char* data, size_t size, size_t count, void* context)
{
    auto* collector = static_cast<Collector*>(context);
    const size_t bytes = size * count;
    const u64 total = static_cast<u64>(collector->body->Size()) + bytes;
    // Summed in 64 bits and tested before appending. With a limit of 1,048,576, a body of
    // 1,048,000 bytes refuses a piece of 1,000, while one of 576 still fits exactly.
    if (total > collector->maxBytes)
    {
        collector->tooLarge = true;
        return 0;
    }
    // Appending grows to the exact size; doubling here keeps a large body
    // from being copied once per piece.
    Dynarray<u8>& body = *collector->body;
    if (total > static_cast<u64>(body.MaxSize))
    {
        const u64 doubled = std::max<u64>(static_cast<u64>(body.MaxSize) * 2, kFirstBodyCapacity);
        // From no capacity, a first piece of 16,000 bytes reserves 65,536, and outgrowing that
        // reserves 131,072. The cap at maxBytes cannot fall below what is needed, since `total`
        // has already passed the limit test.
        const u64 capacity = std::min<u64>(std::max(doubled, total), collector->maxBytes);
        if (!body.SetCapacity(static_cast<i32>(capacity)))
        {
            collector->outOfMemory = true;
            return 0;
        }
    }
    if (bytes > 0 && !body.Append(reinterpret_cast<const u8*>(data), static_cast<i32>(bytes)))
    {
        collector->outOfMemory = true;
        return 0;
    }
    return bytes;
}

// A non-zero result makes curl_easy_perform return CURLE_ABORTED_BY_CALLBACK, so an abort reaches
// the caller as an ordinary failed transfer. Without a flag the transfer runs to its end.
int ReportProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* abort = static_cast<const std::atomic<bool>*>(context);
    return abort != nullptr && abort->load(std::memory_order_acquire) ? 1 : 0;
}

bool IsSet(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

// Every option of the request; false when libcurl refuses one (an option
// this build lacks would otherwise leave the request weaker than intended).
bool Configure(CURL* handle, const DravonTovelTransfer& transfer, Collector& collector)
{
    // Each step runs only if those before it succeeded, so the first refusal skips the rest.
    bool ok = curl_easy_setopt(handle, CURLOPT_URL, transfer.url) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    // Applies to an address without a scheme, for which libcurl would otherwise guess one from the
    // host name.
    ok = ok && curl_easy_setopt(handle, CURLOPT_DEFAULT_PROTOCOL, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTotalTimeoutSeconds) == CURLE_OK;
    // Worker threads: no signals for time-outs.
    ok = ok && curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Turns down a body whose announced length is too large; CollectBody's count covers an answer
    // without a length. The option reads a curl_off_t, hence the cast.
    ok = ok && curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(transfer.maxBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CollectBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_WRITEDATA, &collector) == CURLE_OK;
    // Progress reports are off by default; without this line ReportProgress would not be called
    // and an abort would go unnoticed.
    ok = ok && curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ReportProgress) == CURLE_OK;
    ok = ok && curl_easy_setopt(handle, CURLOPT_XFERINFODATA, transfer.abort) == CURLE_OK;
    if (IsSet(transfer.authorityFile))
        ok = ok && curl_easy_setopt(handle, CURLOPT_CAINFO, transfer.authorityFile) == CURLE_OK;
    if (IsSet(transfer.proxy))
        ok = ok && curl_easy_setopt(handle, CURLOPT_PROXY, transfer.proxy) == CURLE_OK;
    if (transfer.catalogue)
    {
        ok = ok && curl_easy_setopt(handle, CURLOPT_AUTOREFERER, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "") == CURLE_OK;
    }
    return ok;
}
} // namespace DravonTovelTransferFile

bool PerformTovelTransfer(const DravonTovelTransfer& transfer, Dynarray<u8>& body)
{
    using namespace DravonTovelTransferFile;
    // CollectBody measures the limit against the body's size, so leftover bytes would count
    // towards it.
    body.Clear();
    const char* url = transfer.url != nullptr ? transfer.url : "";
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[DravonTovel] Downloading: %s", url);
    InitialiseOnce();
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonTovel] curl_easy_perform() failed: %s\n",
                                       curl_easy_strerror(CURLE_FAILED_INIT));
        return false;
    }
    Collector collector;
    collector.body = &body;
    collector.maxBytes = transfer.maxBytes;
    bool ok = false;
    if (!Configure(handle, transfer, collector))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonTovel] The request for %s cannot be set up safely", url);
    }
    else
    {
        const CURLcode code = curl_easy_perform(handle);
        long responseCode = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &responseCode);
        if (code != CURLE_OK)
        {
            GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonTovel] curl_easy_perform() failed: %s\n",
                                           curl_easy_strerror(code));
            // A piece refused by CollectBody comes back as a general write error, so the flag is
            // needed to recognise it; an announced excess has its own code.
            if (collector.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                GameConsole::PrintErrorMessage(kChannelGeneral,
                                               "[DravonTovel] The answer from %s is larger than %u bytes",
                                               url, transfer.maxBytes);
        }
        else if (responseCode != 200)
        {
            // libcurl counts an HTTP error page as a successful transfer, so a 404 arrives here
            // with CURLE_OK.
            GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonTovel] %s answered with code %ld", url,
                                           responseCode);
        }
        else
        {
            ok = true;
        }
    }
    curl_easy_cleanup(handle);
    // Drops whatever part arrived before the failure.
    if (!ok)
        body.Free();
    return ok;
}
