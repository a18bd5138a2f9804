/*
 * Answers HTTPS requests on the loopback interface from one background thread, using responses
 * that the tests register by path. The constructor makes the folder, the certificates, the
 * listening socket and the wake pipe in that order, and starts the thread last, because the thread
 * uses them all. Run accepts a connection, lets Handle do the handshake, read the request and
 * write the answer, and closes the socket before it takes the next one. Test threads and the
 * server thread share the responses, the recorded requests and the state flags under m_mutex.
 * Changes are announced on m_changed for waiting tests, while a byte in the wake pipe gets the
 * server thread out of poll.
 */
#include "support/HttpsStub.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testsupport
{
namespace
{
// How long a connection may keep the server waiting for its request.
constexpr int kRequestWaitMilliseconds = 30'000;
// Checked before each read, so a head can pass this limit by up to one 4096-byte buffer before
// reading stops.
constexpr size_t kLongestRequestHead = 16 * 1024;

// With these deleters, every early return in the certificate code frees what was made so far.
struct KeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter
{
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

// `value` is in OpenSSL's configuration text form. The context names issuer and subject because
// values such as "hash" and "keyid" are computed from those certificates.
bool AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr)
        return false;
    // X509_add_ext stores a copy, so the extension made here is freed whether or not adding
    // succeeded; -1 appends it at the end.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` as
// `issuer` (itself when null), valid from an hour ago for a day.
Certificate MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                            long serial, const std::vector<std::pair<int, const char*>>& extensions)
{
    Certificate certificate(X509_new());
    if (!certificate)
        return nullptr;
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    // Must come before the extensions: the "hash" subject key identifier is a digest of this
    // public key.
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // For a self-signed certificate the signer is the certificate itself, whose subject name has
    // just been filled in and so can be copied as the issuer name.
    X509* signer = issuer != nullptr ? issuer : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    for (const auto& [nid, value] : extensions)
    {
        if (!AddExtension(certificate.get(), signer, nid, value))
            return nullptr;
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (X509_sign(certificate.get(), issuerKey, EVP_sha256()) == 0)
        return nullptr;
    return certificate;
}

// True only when the socket has data or has closed and the wake pipe is quiet. A timeout, a poll
// error or a wake-up gives false, so shutting down need not sit out the whole wait. The wake byte
// is left in the pipe.
bool WaitReadable(int socket, int wakeFd, int milliseconds)
{
    pollfd fds[2] = {{socket, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const int ready = poll(fds, 2, milliseconds);
    return ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && fds[1].revents == 0;
}

// A status not listed gets a placeholder phrase: 500 goes out as "HTTP/1.1 500 Status".
const char* ReasonOf(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// The leading line break in the key ties the match to the start of a header line, so neither the
// request line nor a longer name ending in `name` can match. The comparison is case-sensitive, and
// a missing header gives an empty string.
std::string HeaderValue(const std::string& head, const char* name)
{
    const std::string key = std::string("\r\n") + name + ":";
    const size_t at = head.find(key);
    if (at == std::string::npos)
        return std::string();
    size_t begin = at + key.size();
    while (begin < head.size() && head[begin] == ' ')
        ++begin;
    const size_t end = head.find("\r\n", begin);
    return head.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}
} // namespace

// Keeps the OpenSSL types out of the header. It is defined ahead of the constructor and destructor
// because unique_ptr needs the complete type there.
struct HttpsStub::Tls
{
    ~Tls()
    {
        if (context != nullptr)
            SSL_CTX_free(context);
    }
    SSL_CTX* context = nullptr;
};

// Each failure returns early with m_error set and m_running still false; the destructor copes with
// whatever part had been built.
HttpsStub::HttpsStub(CertificateName name) : m_tls(std::make_unique<Tls>())
{
    // A writable array, since mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/vx-https-stub-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
    {
        m_error = "no temporary folder";
        return;
    }
    m_folder = pattern;
    // A client that gives up mid-answer must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    if (!MakeCertificates(name))
        return;
    m_listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port; getsockname below writes the chosen one back into
    // `address`.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // The chain stops at the first call that fails, so errno still belongs to that call when the
    // message is built.
    if (m_listenSocket < 0 ||
        bind(m_listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listenSocket, 8) != 0 ||
        getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(m_wakePipe, O_CLOEXEC) != 0)
    {
        m_error = std::string("socket: ") + std::strerror(errno);
        return;
    }
    m_port = ntohs(address.sin_port);
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

// The order matters: set the flags, wake the thread, join it, and only then close the descriptors
// it polls and delete the folder.
HttpsStub::~HttpsStub()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Without this, a held response would keep Handle in its loop, and the join below would
        // wait for the client to hang up.
        m_released = true;
    }
    m_changed.notify_all();
    if (m_wakePipe[1] >= 0)
    {
        const char wake = 1;
        (void)!write(m_wakePipe[1], &wake, 1);
    }
    // Not joinable when the constructor returned before starting the thread.
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : {m_listenSocket, m_wakePipe[0], m_wakePipe[1]})
    {
        if (fd >= 0)
            close(fd);
    }
    if (!m_folder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

// Makes an authority that signs itself and a server certificate signed by it. Only the authority's
// certificate is written to disk; both private keys stay in memory.
bool HttpsStub::MakeCertificates(CertificateName name)
{
    Key authorityKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Key serverKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!authorityKey || !serverKey)
    {
        m_error = "key generation failed";
        return false;
    }
    Certificate authority =
        MakeCertificate(authorityKey.get(), "Test Authority", nullptr, authorityKey.get(), 1,
                        {{NID_basic_constraints, "critical,CA:TRUE"},
                         {NID_key_usage, "critical,keyCertSign,cRLSign"},
                         {NID_subject_key_identifier, "hash"}});
    // The two kinds of certificate differ only in this name. Both chain to the same authority, so
    // a client that trusts it can refuse Other only for the host name.
    const char* altName = name == CertificateName::Loopback ? "IP:127.0.0.1" : "DNS:elsewhere.invalid";
    Certificate server =
        authority ? MakeCertificate(serverKey.get(), "Test Server", authority.get(), authorityKey.get(), 2,
                                    {{NID_basic_constraints, "critical,CA:FALSE"},
                                     {NID_key_usage, "critical,digitalSignature"},
                                     {NID_ext_key_usage, "serverAuth"},
                                     {NID_subject_alt_name, altName},
                                     {NID_authority_key_identifier, "keyid"}})
                  : nullptr;
    if (!server)
    {
        m_error = "certificate creation failed";
        return false;
    }
    m_authorityFile = m_folder + "/authority.pem";
    FILE* file = std::fopen(m_authorityFile.c_str(), "wb");
    const bool written = file != nullptr && PEM_write_X509(file, authority.get()) == 1;
    if (file != nullptr)
        std::fclose(file);
    m_tls->context = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to the certificate and the key, so the local owners may
    // release theirs on return.
    if (!written || m_tls->context == nullptr || SSL_CTX_use_certificate(m_tls->context, server.get()) != 1 ||
        SSL_CTX_use_PrivateKey(m_tls->context, serverKey.get()) != 1)
    {
        m_error = "TLS set-up failed";
        return false;
    }
    return true;
}

std::string HttpsStub::Address() const
{
    return "https://127.0.0.1:" + std::to_string(m_port);
}

// Replaces an earlier response for the same path. A request already being handled keeps the copy
// it took.
void HttpsStub::Serve(const std::string& path, Response response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[path] = std::move(response);
}

// Returns a copy because the server thread may append to the list at any time.
std::vector<HttpsStub::Request> HttpsStub::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// Returns false on timeout. m_heldArrived is never reset, so after the first held request every
// later call returns true at once.
bool HttpsStub::WaitForHeldRequest(std::chrono::seconds bound)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, bound, [this] { return m_heldArrived; });
}

// The release is lasting: m_released stays set, so responses marked as held that are asked for
// later go out without waiting.
void HttpsStub::ReleaseHeld()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
    }
    m_changed.notify_all();
    // The server thread holds a response in poll, not on m_changed, so it takes a byte in the pipe
    // to wake it.
    const char wake = 1;
    (void)!write(m_wakePipe[1], &wake, 1);
}

bool HttpsStub::WaitUntilIdle(std::chrono::seconds bound)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, bound, [this] { return !m_handling; });
}

void HttpsStub::Run()
{
    for (;;)
    {
        pollfd fds[2] = {{m_listenSocket, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        // A failed poll, such as one interrupted by a signal, leaves nothing to inspect, so it is
        // tried again.
        if (poll(fds, 2, -1) < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return;
        }
        if ((fds[1].revents & POLLIN) != 0)
        {
            // A release with nothing held: drain the wake-up.
            char drained[16];
            (void)!read(m_wakePipe[0], drained, sizeof(drained));
        }
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int connection = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_handling = true;
        }
        Handle(connection);
        close(connection);
        {
            // Cleared only after the socket is closed, so a test woken by WaitUntilIdle knows that
            // this connection has ended.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_handling = false;
        }
        m_changed.notify_all();
    }
}

// Frees the SSL object on every way out but leaves the socket open, since SSL_set_fd does not take
// ownership; Run closes it.
void HttpsStub::Handle(int socket)
{
    SSL* ssl = SSL_new(m_tls->context);
    if (ssl == nullptr)
        return;
    SSL_set_fd(ssl, socket);
    // The client may refuse the certificate: the handshake then fails here.
    if (SSL_accept(ssl) != 1)
    {
        // OpenSSL's error queue belongs to the thread, so entries left here would still be present
        // during the next connection.
        ERR_clear_error();
        SSL_free(ssl);
        return;
    }
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kLongestRequestHead)
    {
        // Decrypted bytes may already wait inside the SSL object while the socket itself is
        // silent; polling then would wait for data that has already come.
        if (SSL_pending(ssl) == 0 && !WaitReadable(socket, m_wakePipe[0], kRequestWaitMilliseconds))
            break;
        const int read = SSL_read(ssl, buffer, sizeof(buffer));
        if (read <= 0)
            break;
        head.append(buffer, static_cast<size_t>(read));
    }
    // The path lies between the first two spaces: "GET /a?b=1 HTTP/1.1" has them at 3 and 10,
    // which gives the six characters "/a?b=1".
    const size_t pathBegin = head.find(' ');
    const size_t pathEnd = pathBegin == std::string::npos ? std::string::npos : head.find(' ', pathBegin + 1);
    if (pathEnd == std::string::npos)
    {
        SSL_free(ssl);
        return;
    }
    Request request;
    request.path = head.substr(pathBegin + 1, pathEnd - pathBegin - 1);
    request.userAgent = HeaderValue(head, "User-Agent");
    Response response;
    response.status = 404;
    response.body = "<html><body>404 Not Found</body></html>";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the answer is sent, so a test that has its answer, or was told of a held
        // request, finds it in Requests().
        m_requests.push_back(request);
        const auto found = m_responses.find(request.path);
        if (found != m_responses.end())
            response = found->second;
        if (response.hold)
            m_heldArrived = true;
    }
    m_changed.notify_all();
    if (response.hold)
    {
        // Until released, or until the client closes: a readable socket now
        // means the client has gone (it sends nothing more).
        for (;;)
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_released)
                    break;
            }
            pollfd fds[2] = {{socket, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0)
                continue;
            if ((fds[1].revents & POLLIN) != 0)
            {
                // An undrained byte would make the next poll return at once, again and again. The
                // byte only wakes the loop; m_released decides whether to go on.
                char drained[16];
                (void)!read(m_wakePipe[0], drained, sizeof(drained));
            }
            if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            {
                SSL_free(ssl);
                return;
            }
        }
    }
    std::string answer =
        "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonOf(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        answer += name + ": " + value + "\r\n";
    if (response.announceLength)
        answer += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += response.body;
    size_t sent = 0;
    while (sent < answer.size())
    {
        const int written = SSL_write(ssl, answer.data() + sent, static_cast<int>(answer.size() - sent));
        if (written <= 0)
            break;
        sent += static_cast<size_t>(written);
    }
    // Sends the TLS closing alert, which lets the client tell a finished body from a cut
    // connection when no length was announced.
    SSL_shutdown(ssl);
    ERR_clear_error();
    SSL_free(ssl);
}
} // namespace testsupport
