#pragma once
// Helpers for the network tests: polling a client until something happens, a free
// loopback port, a temporary folder, and a child process whose stdout is read by lines.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace NetTest {

// Calls `poll` (one frame) until `done` holds; false when `limit` passes first. The limit
// only keeps a broken test from hanging: no test depends on how fast anything is.
template <class PollFunction, class Predicate>
bool PollUntil(PollFunction&& poll, Predicate&& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A loopback port nobody listens on (at the moment of the call).
inline int FreePort() {
    int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketFd);
    return ntohs(address.sin_port);
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-net-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        _path = ::mkdtemp(buffer.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Writes a self-signed certificate (valid for a day, for the names in `subjectAltName`,
// e.g. "IP:127.0.0.1") and its key as PEM files into `folder`. Returns false on failure.
inline bool WriteSelfSignedCertificate(const std::filesystem::path& folder,
                                       const std::string& subjectAltName) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    bool written = false;
    if (key != nullptr && certificate != nullptr) {
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 60 * 60);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("engine-net-test"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* extension =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, subjectAltName.c_str());
        if (extension != nullptr) {
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        if (X509_sign(certificate, key, EVP_sha256()) > 0) {
            FILE* certificateFile = std::fopen((folder / "cert.pem").c_str(), "w");
            FILE* keyFile = std::fopen((folder / "key.pem").c_str(), "w");
            written = certificateFile != nullptr && keyFile != nullptr &&
                      PEM_write_X509(certificateFile, certificate) &&
                      PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
            if (certificateFile != nullptr) std::fclose(certificateFile);
            if (keyFile != nullptr) std::fclose(keyFile);
        }
    }
    X509_free(certificate);
    EVP_PKEY_free(key);
    return written;
}

// A child process with its stdout on a pipe; stopped (SIGTERM, then reaped) when destroyed.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        _stdout = pipeFds[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    bool Running() const { return _pid > 0; }

    // The next line of stdout, without its newline; none at end of output or after `limit`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            if (auto newline = _pending.find('\n'); newline != std::string::npos) {
                std::string line = _pending.substr(0, newline);
                _pending.erase(0, newline + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || _stdout < 0) return std::nullopt;
            pollfd entry{_stdout, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char buffer[4096];
            ssize_t count = ::read(_stdout, buffer, sizeof(buffer));
            if (count <= 0) return std::nullopt;
            _pending.append(buffer, static_cast<size_t>(count));
        }
    }

    void Stop() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_stdout >= 0) ::close(_stdout);
        _stdout = -1;
    }

private:
    pid_t _pid = -1;
    int _stdout = -1;
    std::string _pending;
};

}  // namespace NetTest
