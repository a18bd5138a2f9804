#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

#include <atomic>

// One GET of the translation service, on libcurl's easy interface. Only
// https is spoken, for the address and for every redirect; the peer's
// certificate and host name are verified against `authorityFile` (a PEM
// bundle on the host) or, without one, the system's store.
struct DravonTovelTransfer
{
    const char* url = nullptr;
    // Null or empty: the system's certificate store.
    const char* authorityFile = nullptr;
    // Null or empty: no proxy.
    const char* proxy = nullptr;
    // The largest body accepted; a longer one fails the transfer, whether
    // its length is announced or only seen as it arrives.
    u32 maxBytes = 0;
    // The catalogue's extra settings: an automatic referer and the cookie
    // engine without a cookie file.
    bool catalogue = false;
    // Read while the transfer runs: once set, the transfer stops at the next
    // progress report (libcurl gives one at least about once a second).
    const std::atomic<bool>* abort = nullptr;
};

// Runs the transfer on the calling thread and collects the body into `body`.
// True only for a complete answer with response code 200 within the size
// limit; every failure is logged ("[DravonTovel] curl_easy_perform()
// failed: ..." for a failed transfer) and `body` is then empty. Logs
// "[DravonTovel] Downloading: <url>" first. Any thread.
bool PerformTovelTransfer(const DravonTovelTransfer& transfer, Dynarray<u8>& body);
