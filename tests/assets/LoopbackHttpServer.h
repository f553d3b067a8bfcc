/*
 * Answers download requests from a background thread that the constructor starts and the
 * destructor stops. The constructor binds and listens before it starts the thread, so BaseUrl can
 * be used as soon as the object exists. Serve takes one connection at a time and hands it to
 * Answer, which reads the request head, counts the path and sends a single response. The counts
 * are shared with the test's thread: a mutex guards the map and the total is atomic.
 */
#pragma once
// A tiny HTTP/1.0 file server on 127.0.0.1 (a free port) for download tests: serves the files of
// one folder by name, answers 404 for anything else, and counts the requests it has answered.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace VelmorTest {

// The thread holds this object's address, so the object must stay where it is; its mutex and
// atomics already rule out copying and moving.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::filesystem::path root) : m_Root(std::move(root)) {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so tests running side by side do not collide.
        // The chosen number is read back with getsockname below.
        addr.sin_port = 0;
        ::bind(m_Socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_Socket, 16);
        socklen_t len = sizeof addr;
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        // Set before the socket is shut down, which wakes a waiting accept(). The join then keeps
        // the members alive until Serve has returned.
        m_Stop = true;
        ::shutdown(m_Socket, SHUT_RDWR);
        ::close(m_Socket);
        m_Thread.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }
    int Requests() const { return m_Requests.load(); }
    // Paths are given without the leading slash, as in "Android/resources". One that was never
    // requested gives 0.
    int RequestsFor(const std::string& path) const {
        std::lock_guard lock(m_Mutex);
        auto it = m_PerPath.find(path);
        return it == m_PerPath.end() ? 0 : it->second;
    }

private:
    void Serve() {
        while (!m_Stop) {
            const int client = ::accept(m_Socket, nullptr, nullptr);
            if (client < 0) return;
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client) {
        std::string request;
        char buffer[4096];
        // A request can arrive in pieces, so reading goes on until the blank line that ends the
        // head. A client that hangs up earlier gets no answer and is not counted.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::istringstream line(request.substr(0, request.find("\r\n")));
        // "GET /Android/resources HTTP/1.1" gives the target "/Android/resources" and the path
        // "Android/resources". The method is read but not checked.
        std::string method, target;
        line >> method >> target;
        const std::string path = target.empty() ? std::string() : target.substr(1);
        {
            // Counted before any of the answer is sent, so a test that has its response also sees
            // the count. Requests that end in 404 count too.
            std::lock_guard lock(m_Mutex);
            ++m_PerPath[path];
        }
        ++m_Requests;
        std::string body, status = "200 OK";
        const auto file = m_Root / path;
        std::ifstream in(file, std::ios::binary);
        if (path.empty() || path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file) || !in) {
            status = "404 Not Found";
            body = "not found";
        } else {
            std::ostringstream content;
            content << in.rdbuf();
            body = content.str();
        }
        const std::string head = "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        const std::string all = head + body;
        std::size_t sent = 0;
        while (sent < all.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL makes a vanished
            // client an error here instead of a signal that would end the test program.
            const ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    std::filesystem::path m_Root;
    int m_Socket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Requests{0};
    mutable std::mutex m_Mutex;
    std::map<std::string, int> m_PerPath;
    std::thread m_Thread;
};

}  // namespace VelmorTest
