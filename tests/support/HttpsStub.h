#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport
{
// A small HTTPS server on the loopback interface for tests of code that
// fetches over the network. It makes its own certificate authority and a
// server certificate signed by it when it starts (nothing is read from or
// trusted on the machine); the authority's PEM file is the one clients must
// be told to trust. It listens on 127.0.0.1 at a port the kernel picks and
// answers one connection at a time, each with one response, then closes it.
class HttpsStub
{
public:
    // The name the server certificate is issued for.
    enum class CertificateName
    {
        Loopback, // IP 127.0.0.1: the name clients connect to
        Other,    // a different host: host verification must refuse it
    };

    struct Response
    {
        int status = 200;
        std::string body;
        // Extra header lines, e.g. {"Location", "https://..."}.
        std::vector<std::pair<std::string, std::string>> headers;
        // Without Content-Length the body's end is the connection's end.
        bool announceLength = true;
        // Held: the response waits until ReleaseHeld, or until the client
        // gives up and closes the connection.
        bool hold = false;
    };

    struct Request
    {
        std::string path;
        std::string userAgent;
    };

    explicit HttpsStub(CertificateName name = CertificateName::Loopback);
    ~HttpsStub();
    HttpsStub(const HttpsStub&) = delete;
    HttpsStub& operator=(const HttpsStub&) = delete;

    // False when the certificates or the socket could not be made; the
    // reason is in Error().
    bool IsRunning() const { return m_running; }
    const std::string& Error() const { return m_error; }
    // "https://127.0.0.1:<port>".
    std::string Address() const;
    // The authority's certificate, PEM, in a private temporary folder.
    const std::string& AuthorityFile() const { return m_authorityFile; }

    // The response for `path` (the request target, query included); a path
    // without one is answered 404 "Not Found".
    void Serve(const std::string& path, Response response);
    std::vector<Request> Requests() const;
    // Waits until a held response's request has arrived, at most `bound`.
    bool WaitForHeldRequest(std::chrono::seconds bound = std::chrono::seconds(60));
    // Lets held responses go out.
    void ReleaseHeld();
    // Waits until every connection so far has been answered or dropped, at
    // most `bound`.
    bool WaitUntilIdle(std::chrono::seconds bound = std::chrono::seconds(60));

private:
    struct Tls;
    void Run();
    void Handle(int socket);
    bool MakeCertificates(CertificateName name);

    std::unique_ptr<Tls> m_tls;
    std::string m_folder;
    std::string m_authorityFile;
    std::string m_error;
    bool m_running = false;
    int m_listenSocket = -1;
    int m_wakePipe[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, Response> m_responses;
    std::vector<Request> m_requests;
    bool m_heldArrived = false;
    bool m_released = false;
    bool m_handling = false;
    bool m_stopping = false;
};
} // namespace testsupport
