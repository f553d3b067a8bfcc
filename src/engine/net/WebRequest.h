#pragma once
// Web downloads over http://, https:// and file:// (libcurl), each run on a download worker
// thread. A request is started with Get and polled (or awaited by a routine) from the main
// thread: IsDone, Progress, Error, Bytes, Status. A cached request reads a cache file when one is
// present and valid, else downloads and writes the file; an optional check rejects bad content.
#include "engine/routine/AsyncOperation.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class WebRequest : public AsyncOperation {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Returns an empty text when the content is acceptable, else the reason it is not.
    // Runs on the worker thread.
    using Check = std::function<std::string(const Bytes&)>;

    struct Options {
        std::string cacheFile;             // empty: a plain download
        Check check;                       // applied to downloaded and cached content alike
        std::string caFile;                // PEM certificates https:// is verified against instead of the default bundle
        long connectTimeoutSeconds = 10;
        long totalTimeoutSeconds = 120;    // a download never runs longer than this
        std::size_t maxBytes = 512u << 20; // larger content is refused
    };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url, Options options);
    // A request that is already done with the given error (refused before any download).
    static std::shared_ptr<WebRequest> Failed(std::string url, std::string error);

    ~WebRequest() override;

    const std::string& Url() const { return m_Url; }
    bool IsDone() const { return isDone(); }
    float Progress() const { return progress(); }  // 0..1 (1 once done)
    // The error text once done; empty on success.
    std::string Error() const;
    // The content once done (empty before, and after a failure).
    const Bytes& Data() const;
    std::string Text() const;
    long Status() const;                  // the HTTP status; 0 for file:// and before an answer
    bool FromCache() const { return m_FromCache.load(); }
    // Drops the content and stops a download still running (the worker notices at its next
    // chunk). The request reports done with the error "aborted" if it had not finished.
    void Dispose();

    // Blocks the calling thread until done (tools and tests only; never the frame).
    void Wait() const;

private:
    WebRequest(std::string url, Options options);
    void Run();                           // on the worker thread
    void Finish(std::string error, Bytes data, long status, bool fromCache);
    static int OnProgress(void* self, long long total, long long now, long long, long long);

    friend class WebWorker;

    std::string m_Url;
    Options m_Options;
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_FromCache{false};
    mutable std::mutex m_Mutex;
    std::string m_Error;
    Bytes m_Data;
    long m_Status = 0;
};

}  // namespace Engine
