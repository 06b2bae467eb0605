// A one-connection-at-a-time HTTP server on 127.0.0.1 for download tests.
// It answers every request with the same body, with or without a
// Content-Length header, and keeps the last request's header lines.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varnel::test {

class HttpServer {
public:
    explicit HttpServer(std::vector<uint8_t> body, bool sendLength = true)
        : body_(std::move(body)), sendLength_(sendLength) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HttpServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string LastRequest() {
        std::lock_guard<std::mutex> lock(mutex_);
        return request_;
    }

private:
    void Serve() {
        while (!stopping_) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                request_ = request;
            }
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n";
            if (sendLength_) head += "Content-Length: " + std::to_string(body_.size()) + "\r\n";
            head += "\r\n";
            Send(client, head.data(), head.size());
            // In pieces, as a network delivers them; a client that has seen
            // enough closes early and the rest is dropped.
            for (size_t at = 0; at < body_.size(); at += 4096) {
                size_t n = std::min<size_t>(4096, body_.size() - at);
                if (!Send(client, body_.data() + at, n)) break;
            }
            ::close(client);
        }
    }
    static bool Send(int socket, const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            ssize_t n = ::send(socket, p, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            p += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    std::vector<uint8_t> body_;
    bool sendLength_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::string request_;
    std::thread thread_;
};

// A server on 127.0.0.1 that stalls a download in one phase until it is
// released (or, at the latest, after `bound`, so a test never hangs):
//   Connect:    the listening queue is full, so a connection is never set up;
//   FirstByte:  the request is read and nothing is answered;
//   Body:       the head and `body` are sent, and then nothing more.
class StallingServer {
public:
    enum class Phase { Connect, FirstByte, Body };

    StallingServer(Phase phase, std::vector<uint8_t> body = {},
                   std::chrono::seconds bound = std::chrono::seconds(20))
        : phase_(phase), body_(std::move(body)), bound_(bound) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, phase == Phase::Connect ? 0 : 4);
        if (phase == Phase::Connect) {
            // Connections nobody accepts fill the queue; later ones wait
            // for an answer to their first packet that never comes.
            for (int& filler : fillers_) {
                filler = ::socket(AF_INET, SOCK_STREAM, 0);
                ::fcntl(filler, F_SETFL, O_NONBLOCK);
                ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            }
            reached_ = true;
        } else {
            thread_ = std::thread([this] { Serve(); });
        }
    }
    ~StallingServer() {
        Release();
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable()) thread_.join();
        for (int filler : fillers_) ::close(filler);
    }
    StallingServer(const StallingServer&) = delete;
    StallingServer& operator=(const StallingServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Waits until a download has reached the stalled phase.
    bool WaitUntilStalled() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, bound_, [this] { return reached_ || released_; }) && reached_;
    }
    // True once a download has reached the stalled phase.
    bool Reached() {
        std::lock_guard<std::mutex> lock(mutex_);
        return reached_;
    }
    // True while the server holds the download back.
    bool Stalling() {
        std::lock_guard<std::mutex> lock(mutex_);
        return !released_;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    void Serve() {
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        if (phase_ == Phase::Body) {
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 10000000\r\n\r\n";
            ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
            ::send(client, body_.data(), body_.size(), MSG_NOSIGNAL);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, bound_, [this] { return released_; });
        released_ = true;
        lock.unlock();
        ::close(client);
    }

    Phase phase_;
    std::vector<uint8_t> body_;
    std::chrono::seconds bound_;
    int listener_ = -1;
    int port_ = 0;
    int fillers_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace varnel::test
