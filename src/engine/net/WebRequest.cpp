/*
 * Runs downloads on a small shared pool of threads and publishes each result once. Get queues a
 * request, a worker takes it and calls Run, which tries the cache file, then curl, then the
 * content check, and every path ends in Finish. Finish stores the outcome before marking the
 * request done, and readers rely on that order. Cancelling works through an abort flag that curl's
 * progress callback looks at. One global condition variable wakes threads blocked in Wait.
 */
#include "engine/net/WebRequest.h"

#include "engine/log/Log.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Engine {

// A few worker threads shared by every download; joined when the program ends.
class WebWorker {
public:
    // The pool is created on first use, so a program that never downloads starts no threads.
    static WebWorker& Instance() {
        static WebWorker worker;
        return worker;
    }

    void Push(std::shared_ptr<WebRequest> request) {
        {
            std::lock_guard lock(m_Mutex);
            m_Queue.push_back(std::move(request));
            // A thread is added only when none is waiting and fewer than four exist. Thread
            // creation stays under the lock because the size check and the list must agree.
            if (m_Threads.size() < THREADS && m_Idle == 0)
                m_Threads.emplace_back([this] { Loop(); });
        }
        m_Wake.notify_one();
    }

    // Workers leave only once the queue is empty, so queued requests still pass through Run, where
    // the abort flag ends them at once and releases their waiters. Curl's global cleanup must
    // follow the joins, since a worker may be inside curl until then.
    ~WebWorker() {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
            // Downloads still running stop at their next chunk, so the program never waits out
            // a slow server's timeout when it ends.
            for (auto& request : m_Queue) request->m_Abort = true;
            for (auto* request : m_Running) request->m_Abort = true;
        }
        m_Wake.notify_all();
        for (auto& thread : m_Threads) thread.join();
        curl_global_cleanup();
    }

private:
    static constexpr std::size_t THREADS = 4;

    WebWorker() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    void Loop() {
        for (;;) {
            std::shared_ptr<WebRequest> request;
            {
                std::unique_lock lock(m_Mutex);
                // Counted under the same lock that Push takes, so Push sees a worker as idle only
                // while it is in this wait.
                ++m_Idle;
                m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                --m_Idle;
                // The wait ends with an empty queue only when stopping is set.
                if (m_Queue.empty()) return;  // stopping
                request = std::move(m_Queue.front());
                m_Queue.pop_front();
                // Registered before the lock is released, so the destructor finds each request
                // either in the queue or here and can abort it.
                m_Running.push_back(request.get());
            }
            request->Run();
            // Declared after the request, so this lock is released first, and a request whose last
            // reference is held here is destroyed outside the mutex.
            std::lock_guard lock(m_Mutex);
            std::erase(m_Running, request.get());
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::shared_ptr<WebRequest>> m_Queue;
    std::vector<WebRequest*> m_Running;  // each kept alive by its worker's own reference
    std::vector<std::thread> m_Threads;
    std::size_t m_Idle = 0;
    bool m_Stop = false;
};

namespace {

// Shared by all requests: each finish wakes every waiter, and each waiter then checks its own
// request again.
std::mutex g_WaitMutex;
std::condition_variable g_WaitDone;

struct Sink {
    WebRequest::Bytes data;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t OnWrite(char* ptr, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // The limit is tested before the chunk is stored, so the buffer never exceeds maxBytes. With a
    // limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 ends the transfer.
    if (sink->data.size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->data.insert(sink->data.end(), ptr, ptr + n);
    return n;
}

bool ReadFile(const std::filesystem::path& path, WebRequest::Bytes& out) {
    // Opening at the end lets tellg give the size, so the buffer is allocated once. If the file
    // yields fewer bytes than that, the read fails and false is returned.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<bool>(in);
}

// Writes next to the target, then renames, so a reader never sees half a file.
bool WriteFileAtomically(const std::filesystem::path& path, const WebRequest::Bytes& data) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits in the same folder, because a rename can't cross file systems.
    const auto temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Get(std::move(url), Options{}); }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
    // The constructor is private, which rules out make_shared. The queue holds its own reference,
    // so a download continues even if the caller drops the returned one.
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), std::move(options)));
    WebWorker::Instance().Push(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Failed(std::string url, std::string error) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), Options{}));
    // Finishes on the calling thread without touching the pool, so the result is done before it is
    // returned.
    request->Finish(std::move(error), {}, 0, false);
    return request;
}

WebRequest::WebRequest(std::string url, Options options) : m_Url(std::move(url)), m_Options(std::move(options)) {}

WebRequest::~WebRequest() = default;

std::string WebRequest::Error() const {
    std::lock_guard lock(m_Mutex);
    return m_Error;
}

// Before completion this returns a shared empty buffer, so a reference taken early never turns
// into the content; call it again once done. A reference to the real content is good only until
// Dispose or the end of the request.
const WebRequest::Bytes& WebRequest::Data() const {
    static const Bytes empty;
    if (!IsDone()) return empty;
    return m_Data;  // never written again once done
}

std::string WebRequest::Text() const {
    const Bytes& data = Data();
    return std::string(data.begin(), data.end());
}

long WebRequest::Status() const {
    std::lock_guard lock(m_Mutex);
    return m_Status;
}

void WebRequest::Dispose() {
    m_Abort = true;
    if (IsDone()) {
        // Swapping with a temporary frees the memory, whereas clear would keep the capacity.
        Bytes().swap(m_Data);
    }
}

void WebRequest::Wait() const {
    std::unique_lock lock(g_WaitMutex);
    g_WaitDone.wait(lock, [this] { return IsDone(); });
}

void WebRequest::Finish(std::string error, Bytes data, long status, bool fromCache) {
    {
        std::lock_guard lock(m_Mutex);
        m_Error = std::move(error);
        // A non-empty error discards the content, so a request never offers both.
        m_Data = m_Error.empty() ? std::move(data) : Bytes();
        m_Status = status;
    }
    m_FromCache = fromCache;
    {
        // Done is set under the mutex that Wait uses. Otherwise it could change between a waiter's
        // test and its sleep, and the notification would be missed.
        std::lock_guard lock(g_WaitMutex);
        SetDone();
    }
    g_WaitDone.notify_all();
}

int WebRequest::OnProgress(void* self, long long total, long long now, long long, long long) {
    auto* request = static_cast<WebRequest*>(self);
    // The total is 0 while the size is unknown, and progress then stays as it was. Otherwise 50 of
    // 200 bytes gives 0.25, and the cap at 0.99 leaves room for the check and cache write that
    // follow the transfer.
    if (total > 0) {
        const double p = static_cast<double>(now) / static_cast<double>(total);
        request->SetProgress(static_cast<float>(p < 0 ? 0 : (p > 0.99 ? 0.99 : p)));
    }
    // A non-zero return makes curl end the transfer.
    return request->m_Abort.load() ? 1 : 0;
}

void WebRequest::Run() {
    // Covers a request that was disposed of while still queued.
    if (m_Abort) return Finish("aborted", {}, 0, false);

    const std::filesystem::path cacheFile = m_Options.cacheFile;
    if (!cacheFile.empty()) {
        Bytes cached;
        std::error_code ec;
        if (std::filesystem::is_regular_file(cacheFile, ec) && ReadFile(cacheFile, cached)) {
            const std::string bad = m_Options.check ? m_Options.check(cached) : std::string();
            // An accepted cache copy ends the request without any network use and reports status
            // 0. A rejected one is deleted, and the download below replaces it.
            if (bad.empty()) return Finish({}, std::move(cached), 0, true);
            Log::Warning("Cached copy rejected, downloading again: " + cacheFile.string() + " (" + bad + ")");
            std::filesystem::remove(cacheFile, ec);
        }
    }

    CURL* curl = curl_easy_init();
    if (!curl) return Finish("cannot start a download", {}, 0, false);
    Sink sink;
    sink.maxBytes = m_Options.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // never redirect into files
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is needed because transfers run on several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, m_Options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, m_Options.totalTimeoutSeconds);
    // Curl keeps pointers to this buffer, the sink and the request, so they must stay alive until
    // curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    if (!m_Options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_Options.caFile.c_str());
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // An abort or an oversized body also makes curl return an error, so these two are tested first
    // to report the real cause instead of a generic callback failure.
    if (m_Abort) return Finish("aborted", {}, status, false);
    if (sink.tooLarge) return Finish("download too large: " + m_Url, {}, status, false);
    if (code != CURLE_OK) {
        std::string text = errorText[0] ? errorText : curl_easy_strerror(code);
        return Finish(text + " (" + m_Url + ")", {}, status, false);
    }
    // Curl treats an answer such as 404 as a successful transfer here, so the status needs its own
    // test. For file addresses it is 0 and passes.
    if (status >= 400) return Finish("HTTP error " + std::to_string(status) + " (" + m_Url + ")", {}, status, false);
    if (m_Options.check) {
        std::string bad = m_Options.check(sink.data);
        if (!bad.empty()) return Finish(std::move(bad), {}, status, false);
    }
    // Only content that passed the check reaches the cache. A failed write is just logged, since
    // the download itself is still good.
    if (!cacheFile.empty() && !WriteFileAtomically(cacheFile, sink.data))
        Log::Warning("Cannot write the download cache file " + cacheFile.string());
    // The content is moved away last because the cache write above still reads it.
    Finish({}, std::move(sink.data), status, false);
}

}  // namespace Engine
